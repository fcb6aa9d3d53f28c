// The script objects' base: the member "type", the live list, handlers and
// their firing, and carrying members to the thread that owns a window.
#include "skin/script/disp_object.h"

#include <algorithm>

#include "platform/ui/window.h"
#include "platform/ui/window_thread.h"
#include "platform/win/message.h"
#include "platform/win/thread.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_types.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/toolkit/qv_id_registry.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"

namespace {

// The live objects by id (ids only grow, so their order is the order of
// making). Objects are made and freed on the windows' threads, but a
// script's worker may drop the last reference of a closed one: the registry
// has its own lock.
CQVIdRegistry<CQVSDispObject>& Live() {
  static CQVIdRegistry<CQVSDispObject> live;
  return live;
}

}  // namespace

QV_BEGIN_DISPATCH_MAP(CQVSDispObject, CQVDispatchTarget)
QV_DISP_PROPERTY_EX(CQVSDispObject, L"type", JSGetType, JSSetType, VT_BSTR)
QV_END_DISPATCH_MAP()

BSTR QvsDispString(const wchar_t* text) { return SysAllocString(text ? text : L""); }

IDispatch* QvsDispObjectRef(CQVSDispObject* object) { return object ? object->GetIDispatch(TRUE) : nullptr; }

// The new handler's reference is taken before the old one's goes.
void CQVSScriptHandler::Set(IDispatch* handler) { m_pHandler = QvRefPtr<IDispatch>(handler); }

IDispatch* CQVSScriptHandler::Get() const {
  if (m_pHandler) m_pHandler->AddRef();
  return m_pHandler.Get();
}

CQVSDispMethod::CQVSDispMethod(const wchar_t* name, BOOL deleteAfterRun) : m_bDelete(deleteAfterRun) {
  m_strName.Assign(name);
}

CQVSDispObject::CQVSDispObject() : m_dwUIThread(GetCurrentThreadId()) { m_nDispId = Live().Add(this); }

CQVSDispObject::~CQVSDispObject() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSDispObject::~CQVSDispObject", __LINE__, L"IN: this=%p,ref=%d\n",
                 this, static_cast<int>(m_dwRef.load()));
  Live().Remove(m_nDispId);
}

BSTR CQVSDispObject::JSGetType() { return QvsDispString(GetTypeName()); }

void CQVSDispObject::JSSetType(BSTR) {}

void CQVSDispObject::Close() {
  // From now on the last reference frees the object.
  m_bAutoDelete = TRUE;
  if (--m_dwRef < 1) delete this;  // it counts its own references: the owner's was the last
}

int CQVSDispObject::ExecuteUIMethod(CQVSDispMethod* method) {
  if (method != nullptr && method->m_body) {
    method->m_body();
    method->m_bRan = TRUE;
    return QVS_OK;
  }
  CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSDispObject::ExecuteUIMethod", __LINE__, L"IN:method=%s\n",
                 method ? method->m_strName.GetString() : L"");
  return QVS_E_NOTSUPPORTED;
}

void CQVSDispObject::FireDispatch(const wchar_t* name, const CQVSScriptHandler& handler) {
  IDispatch* function = handler.Get();
  HRESULT hr = E_INVALIDARG;
  if (function != nullptr) {
    CQVDispatchDriver driver(function);
    try {
      hr = driver.Invoke(DISPID_VALUE, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_DISPATCH, GetIDispatch(FALSE));
    } catch (...) {
      hr = E_FAIL;
    }
  }
  if (FAILED(hr)) {
    CQVSScriptEngine* engine = CQVSScriptEngine::Get();
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispObject::FireDispatch", __LINE__,
                   L"invoke %s failed:dispatch=%p,ret=%08x,scripterror=%s\n", name ? name : L"", function,
                   static_cast<unsigned>(hr), engine ? engine->GetScriptError() : L"");
  }
  if (function != nullptr) function->Release();
}

CQVSDispObject* CQVSDispObject::FindObject(UINT id) { return Live().Find(id); }

void CQVSDispObject::FreeAllObjects() {
  std::vector<CQVSDispObject*> all = Live().Snapshot();
  std::sort(all.begin(), all.end(),
            [](const CQVSDispObject* a, const CQVSDispObject* b) { return a->m_nDispId < b->m_nDispId; });
  for (CQVSDispObject* object : all) {
    CQVMlog::Write(g_pQVMlog, L'I', object, L"CQVSDispObject::FreeAllObjects", __LINE__,
                   L"delete disp object: pDisp=%p,name=%s,ref=%d\n", object, object->GetObjectName(),
                   static_cast<int>(object->m_dwRef.load()));
    delete object;  // the engine stops: scripts' references no longer count
  }
}

size_t CQVSDispObject::GetLiveCount() { return Live().Count(); }

BOOL CQVSDispObject::SendUIMethod(DWORD threadId, CQVSDispMethod* method) {
  if (method == nullptr) return FALSE;
  method->m_bDelete = FALSE;
  method->m_bRan = FALSE;
  const UINT id = m_nDispId;
  // The object is looked up again there: it may have been freed meanwhile.
  ui::RunOnThread(threadId, [id, method]() -> LRESULT {
    if (CQVSDispObject* object = FindObject(id)) object->ExecuteUIMethod(method);
    return 0;
  });
  return method->m_bRan;
}

BOOL CQVSDispObject::RunOnUIThread(const wchar_t* name, const std::function<void()>& work) {
  if (m_dwUIThread == GetCurrentThreadId()) {
    work();
    return TRUE;
  }
  CQVSDispMethod method(name, FALSE);
  method.m_body = work;
  const BOOL ran = SendUIMethod(m_dwUIThread, &method);
  if (!ran)
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSDispObject::RunOnUIThread", __LINE__,
                   L"method=%s not run: thread=%u gone\n", name ? name : L"", m_dwUIThread);
  return ran;
}
