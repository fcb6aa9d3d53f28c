#include "skin/window/cmd_ui.h"

#include <algorithm>

#include "platform/afx/win/frame_wnd.h"
#include "platform/afx/win/wnd.h"

namespace {
constexpr DWORD kDisabled = 0x1;
constexpr DWORD kChecked = 0x2;
}  // namespace

CQVSCmdUI::CQVSCmdUI(tagQVSCMDUI* record) : m_pRecord(record) {
  if (record != nullptr) m_nID = record->nID;
}

void CQVSCmdUI::Enable(BOOL bOn) {
  m_bEnableChanged = TRUE;
  if (m_pRecord == nullptr) return;
  if (bOn)
    m_pRecord->dwFlags &= ~kDisabled;
  else
    m_pRecord->dwFlags |= kDisabled;
}

void CQVSCmdUI::SetCheck(int nCheck) {
  if (m_pRecord == nullptr) return;
  m_pRecord->dwFlags &= ~kChecked;
  if (nCheck == 1) m_pRecord->dwFlags |= kChecked;
}

void CQVSCmdUI::SetText(LPCWSTR lpszText) {
  if (m_pRecord == nullptr || lpszText == nullptr) return;
  // The buffer keeps its terminator, so a longer text is cut one short of it.
  const size_t length = std::min(wcslen(lpszText), static_cast<size_t>(QVS_CMDUI_TEXT_LEN - 1));
  std::copy_n(lpszText, length, m_pRecord->szText);
  m_pRecord->szText[length] = L'\0';
}

void QvsRouteCmdUI(CWnd* handler, CCmdTarget* target, tagQVSCMDUI* record) {
  if (record == nullptr) return;
  // On entry bit 0 is the caller's disable-if-no-handler choice: a command
  // without a handler is disabled only when the caller asked for it.
  const BOOL disableIfNoHandler = (record->dwFlags & kDisabled) != 0;
  CQVSCmdUI state(record);
  if (handler != nullptr) {
    if (handler->OnCmdMsg(0, static_cast<int>(QVS_CMDUI_ANY), &state, nullptr)) return;
    if (handler->OnCmdMsg(record->nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr)) return;
  }
  state.DoUpdate(target, disableIfNoHandler);
}

void qvsDoUpdateCmdUI(CWnd* handler, CFrameWnd* frame, tagQVSCMDUI* record) {
  QvsRouteCmdUI(handler, frame, record);
}

void qvsHandleUpdateCmdUI(CWnd* handler, CFrameWnd* frame, UINT /*wParam*/, LPARAM lParam) {
  qvsDoUpdateCmdUI(handler, frame, reinterpret_cast<tagQVSCMDUI*>(lParam));
}
