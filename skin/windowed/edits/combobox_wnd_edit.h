// CQVSComboBoxEdit: the edit part of the engine's combo box, an edit control
// that also tells the combo box (its parent) when it gains or loses the
// engine's focus and when Up or Down is pressed.
#pragma once

#include "skin/windowed/edits/edit_wnd.h"

class CQVSComboBoxEdit : public CQVSEditCtrl {
 public:
  explicit CQVSComboBoxEdit(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSComboBoxEdit() override;

  void OnPxySetFocus(HWND oldWindow, CQVSWndPxy* oldControl) override;
  void OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
