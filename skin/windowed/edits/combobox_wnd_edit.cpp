// The combo box's edit part: focus and the Up and Down keys told to the
// combo box before the edit control's own handling.
#include "skin/windowed/edits/combobox_wnd_edit.h"

#include "skin/windowed/edits/combobox_wnd.h"

CQVSComboBoxEdit::CQVSComboBoxEdit(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSEditCtrl(set, hwnd, skinChildren) {}

CQVSComboBoxEdit::~CQVSComboBoxEdit() = default;

void CQVSComboBoxEdit::OnPxySetFocus(HWND oldWindow, CQVSWndPxy* oldControl) {
  SendCommandNotify(QVS_CBEN_SETFOCUS);
  CQVSEditCtrl::OnPxySetFocus(oldWindow, oldControl);
}

void CQVSComboBoxEdit::OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) {
  SendCommandNotify(QVS_CBEN_KILLFOCUS);
  CQVSEditCtrl::OnPxyKillFocus(newWindow, newControl);
}

BOOL CQVSComboBoxEdit::OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (wParam == VK_UP || wParam == VK_DOWN) {
    SendCommandNotify(wParam == VK_UP ? QVS_CBEN_UP : QVS_CBEN_DOWN);
    return TRUE;
  }
  return CQVSEditCtrl::OnPxyKeyDown(wParam, lParam, result);
}
