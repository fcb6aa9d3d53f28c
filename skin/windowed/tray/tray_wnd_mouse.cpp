// Clicks on the icon: the shell's callback message carries the mouse message,
// which reaches the host as -404 .. -409 with the current task's record.
#include "skin/window/wnd_mang.h"
#include "skin/windowed/tray/tray_wnd.h"

BOOL CQVSTrayCtrl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (QVS_MSG_SYSTRAYNOTIFY == 0 || message != QVS_MSG_SYSTRAYNOTIFY)
    return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
  // Moves are not passed on; the buttons' downs, ups and double clicks are.
  if (lParam >= WM_LBUTTONDOWN && lParam <= WM_RBUTTONDBLCLK)
    OnIconMouse(QVS_TRAYN_LBUTTONDOWN - static_cast<int>(lParam - WM_LBUTTONDOWN));
  if (result != nullptr) *result = 0;
  return TRUE;
}

void CQVSTrayCtrl::OnIconMouse(int code) {
  const DWORD id = m_dwCurrent;
  const Task* task = Find(id);
  if (id == 0 || task == nullptr) return;
  QVSNMTRAYCTRL record;
  const int answer = Notify(code, *task, &record);
  if (answer != kGone) ApplyAnswer(id, answer, record);
}
