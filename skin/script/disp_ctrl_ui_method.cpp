// The deletion by id carried to a control's thread.
#include "skin/script/disp_ctrl_ui_method.h"

#include <cwchar>

#include "platform/win/thread.h"
#include "skin/toolkit/skin_log.h"

namespace {

// The calls a control object runs by name on its thread.
const wchar_t* const kUIMethods[] = {kQvsUIDeleteItem};

}  // namespace

// The result is void, so a deletion that could not be carried shows up in the log alone. On the
// object's own thread `del` gets the id as it came, null included; the carried call stores "" for
// a null id.
void QvsDispDeleteItem(CQVSDispObject* object, const wchar_t* id,
                       const std::function<void(const wchar_t*)>& del) {
  if (object->GetUIThread() == GetCurrentThreadId()) {
    del(id);
    return;
  }
  CQVSDispMethod call(kQvsUIDeleteItem, FALSE);
  call.m_params.emplace_back(QvsDispText(id));
  if (!object->SendUIMethod(object->GetUIThread(), &call))
    CQVMlog::Write(g_pQVMlog, L'E', object, L"QvsDispDeleteItem", __LINE__,
                   L"method=%s not run: thread=%u gone\n", kQvsUIDeleteItem, object->GetUIThread());
}

BOOL QvsDispRunUIMethod(CQVSDispObject* object, const wchar_t* method, CQVSDispMethod* call,
                        const std::function<void(const wchar_t*)>& del) {
  // A call with m_body set is not matched by name; FALSE leaves it to the caller's base class.
  if (call == nullptr || call->m_body) return FALSE;
  CQVMlog::Write(g_pQVMlog, L'D', object, method, __LINE__, L"IN:method=%s\n", call->m_strName.GetString());
  for (const wchar_t* name : kUIMethods) {
    if (wcscasecmp(call->m_strName.GetString(), name) != 0) continue;
    CQVMlog::Write(g_pQVMlog, L'D', object, method, __LINE__, L"execute method=%s\n", name);
    // front() on an empty parameter list would be undefined, so a call without parameters deletes
    // with "".
    del(call->m_params.empty() ? L"" : call->m_params.front().GetString());
    // Marked after `del` has returned, so the mark stands for a finished deletion.
    call->m_bRan = TRUE;
    return TRUE;
  }
  return FALSE;
}
