// The button window's messages: BM_GETCHECK, BM_SETCHECK, BM_GETSTATE,
// BM_SETSTATE and BM_CLICK; everything else is the control base's.
#include "skin/windowed/buttons/button_wnd.h"

#include "platform/ui/input.h"
#include "skin/toolkit/skin_log.h"

// Serves the standard button messages from the state the button already keeps: reads go through
// CheckState and m_bPressed, a check value is turned into a named skin state, and a click is
// replayed as a mouse press and release. Handled messages put their answer in *result and return
// TRUE; the rest go to the base.
BOOL CQVSButton::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case BM_GETCHECK: *result = CheckState(); return TRUE;
    case BM_SETCHECK:
      BMSetCheck(wParam);
      *result = 0;
      return TRUE;
    case BM_GETSTATE: *result = BMGetState(); return TRUE;
    case BM_SETSTATE:
      m_bPressed = wParam != 0;
      *result = 0;
      return TRUE;
    case BM_CLICK: {
      // A click where the mouse is; the release may take the window with it.
      HWND hwnd = m_hWnd;
      POINT cursor{};
      GetCursorPos(&cursor);
      ScreenToClient(hwnd, &cursor);
      // Each coordinate is cut to 16 bits, so a cursor left of or above the button travels as a
      // signed short.
      const LPARAM at = MAKELPARAM(cursor.x, cursor.y);
      SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
      SendMessageW(hwnd, WM_LBUTTONUP, MK_LBUTTON, at);
      *result = 0;
      return TRUE;
    }
    default: return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
  }
}

void CQVSButton::BMSetCheck(WPARAM state) {
  static const wchar_t* const kStates[] = {L"unchecked", L"checked", L"indeterminate"};
  // The state indexes kStates, so 3 or more is refused; WPARAM is unsigned, which makes -1 fail
  // here too.
  if (state > BST_INDETERMINATE) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSButton::BMSetCheck", __LINE__, L"invalid state=%d\n",
                   static_cast<int>(state));
    return;
  }
  SetButtonState(kStates[state], L"CQVSButton::BMSetCheck");
}

UINT CQVSButton::BMGetState() {
  // The flags add to the check value: checked (1), pressed (4) and focused (8) give 13.
  UINT bits = static_cast<UINT>(CheckState());
  if (m_hWnd != nullptr && GetFocus() == m_hWnd) bits |= BST_FOCUS;
  if (m_bPressed) bits |= BST_PUSHED;
  return bits;
}
