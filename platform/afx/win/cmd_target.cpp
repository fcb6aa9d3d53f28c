#include "platform/afx/win/cmd_target.h"

#include "platform/ui/window_messages.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

bool Matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id) {
  if (entry.nMessage != message) return false;
  if (message != WM_COMMAND && message != WM_NOTIFY && message != WM_REFLECT_BASE + WM_NOTIFY) return true;
  return entry.nCode == code && id >= entry.nID && id <= entry.nLastID;
}

}  // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
      if (Matches(*entry, message, code, id)) return entry;
    }
  }
  return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::CallEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT* result) {
  LRESULT answer = 0;
  const BOOL handled = entry->pfn(this, message, wParam, lParam, &answer);
  if (result != nullptr) *result = answer;
  return handled;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  (void)pHandlerInfo;
  const AFX_MSGMAP_ENTRY* entry =
      AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (entry == nullptr) return FALSE;
  const WPARAM wParam = MAKEWPARAM(nID, static_cast<WORD>(nCode));
  return CallEntry(entry, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(pExtra), nullptr);
}
