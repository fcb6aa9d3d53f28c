// CQVSButton: the engine's own button window ("QVS_BUTTON", control type
// 50): a push button, radio button, check box, group box or link drawn
// wholly from its skin. Its check state is the skin's "buttonstate" (the
// skin draws the checked look from the 0x80 state bit); a press takes the
// panel's capture and the release counts wherever the mouse is; a check box
// cycles, a radio button checks and unchecks the other radio buttons of its
// "group" under the same parent. The parent hears BN_CLICKED and
// BN_DOUBLECLICKED; a link whose parent answers BN_CLICKED with 0 opens its
// "file" when button_wnd_link.h finds its rows safe.
#pragma once

#include <memory>

#include "platform/ui/controls/button.h"
#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSButtonInfo;

class CQVSButton : public CQVSCtrlBase {
 public:
  explicit CQVSButton(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSButton() override;

  // Registers "QVS_BUTTON" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_BUTTON" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_BUTTON"; }
  int GetCtrlType() override { return 50; }

  // --- the skin and the check state (button_wnd.cpp) ---
  void OnInitSkin() override;
  // "buttonstate": the checked look is evaluated again, and a radio button
  // now checked unchecks its group.
  void OnPxyInstPropChanged(const wchar_t* property) override;
  // The base's bits, plus 0x80 while "buttonstate" is "checked".
  void GetPxyStateBits(DWORD* bits) override;
  // The button data of the skin, or null (no skin or another kind).
  CQVSButtonInfo* ButtonInfo() const;
  // The "subtype" (a push button without a button skin).
  int Subtype() const;
  // BM_GETCHECK: 0, 1 or 2; any other stored value gives 0.
  int CheckState() const;

  // --- messages (button_wnd_messages.cpp) ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // 0, 1 and 2 set "buttonstate" through the skin; any other value is logged and ignored.
  void BMSetCheck(WPARAM state);
  // The check state, plus BST_FOCUS with the focus and BST_PUSHED while pressed.
  UINT BMGetState();

  // --- the mouse (button_wnd_input.cpp) ---
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;
  LRESULT OnPxyLButtonDblClk(int x, int y) override;
  int OnPxyGetDlgCode(UINT* code) override;

  BOOL IsPressed() const { return m_bPressed; }
  DWORD GetDlgCode() const { return m_dwDlgCode; }

 private:
  // The release of a press: the check state moves on and the parent hears
  // BN_CLICKED (a link may open). False when the button went away meanwhile.
  bool ClickReleased();
  // Sets "buttonstate" by name; a failure is logged.
  void SetButtonState(const wchar_t* state, const wchar_t* method);

  BOOL m_bPressed = FALSE;
  DWORD m_dwDlgCode = 0;
};
