// Keyboard navigation in dialogs: Tab over WS_TABSTOP controls, arrows inside
// WS_GROUP groups, Enter for the default button, Esc for IDCANCEL, mnemonics;
// each control's WM_GETDLGCODE says which keys it keeps for itself.
#include <cwctype>
#include <string>
#include <vector>

#include "platform/ui/controls/dialog_internal.h"
#include "platform/ui/windows_ui.h"

namespace {

// Takes a snapshot of the direct children in z-order, the order Tab and the arrows follow. Callers
// send messages while walking it, and a change of z-order then can't upset the walk.
std::vector<HWND> Children(HWND dlg) {
  std::vector<HWND> out;
  for (HWND c = ::GetWindow(dlg, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)); }

// Visible and enabled by its own style: a dialog still hidden has usable controls.
bool Usable(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

int IndexOf(const std::vector<HWND>& list, HWND hwnd) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == hwnd) return static_cast<int>(i);
  return -1;
}

// The child of dlg that holds hwnd (hwnd itself or one of its ancestors).
HWND DirectChild(HWND dlg, HWND hwnd) {
  // Climbs from a nested window, such as the edit inside a combo box, to the control the dialog
  // knows. It gives up at a window without WS_CHILD, because GetParent would return that window's
  // owner.
  while (hwnd != nullptr && ::GetParent(hwnd) != dlg) {
    if (!(StyleOf(hwnd) & WS_CHILD)) return nullptr;
    hwnd = ::GetParent(hwnd);
  }
  return hwnd;
}

// With a message the control can answer for that very key; with null it describes itself in
// general.
UINT DlgCode(HWND hwnd, const MSG* msg) {
  return static_cast<UINT>(
      ::SendMessageW(hwnd, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Returns the upper-case letter after the first single '&', or 0 if there is none. "&&" is a
// literal ampersand, so "Save && &Exit" gives 'E'. A trailing '&' meets the terminator and gives 0
// as well.
wchar_t MnemonicOf(HWND hwnd) {
  const int length = ::GetWindowTextLengthW(hwnd);
  if (length <= 0) return 0;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::GetWindowTextW(hwnd, text.data(), length + 1);
  for (size_t i = 0; i + 1 < text.size() && text[i] != L'\0'; ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(text[i + 1])));
  }
  return 0;
}

bool Mnemonic(HWND dlg, wchar_t ch) {
  const wchar_t wanted = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
  // 0 is MnemonicOf's answer for "none", so letting it through would match the first usable
  // control without a mnemonic.
  if (wanted == 0) return false;
  const std::vector<HWND> children = Children(dlg);
  for (size_t i = 0; i < children.size(); ++i) {
    HWND c = children[i];
    if (!Usable(c) || MnemonicOf(c) != wanted) continue;
    const UINT code = DlgCode(c, nullptr);
    if (code & DLGC_STATIC) {
      // A label or group box hands the focus to the next control that takes it.
      for (size_t j = i + 1; j < children.size(); ++j) {
        // Searches only forward from the label and doesn't wrap. The key counts as handled even if
        // no control is found.
        if (Usable(children[j]) && !(DlgCode(children[j], nullptr) & DLGC_STATIC)) {
          ui::SetDialogFocus(dlg, children[j]);
          break;
        }
      }
      return true;
    }
    if (code & DLGC_BUTTON) {
      // A push button is clicked without moving the focus; check boxes and radio buttons receive
      // it first.
      if (!IsPushButton(code)) ui::SetDialogFocus(dlg, c);
      ::SendMessageW(c, BM_CLICK, 0, 0);
      return true;
    }
    ui::SetDialogFocus(dlg, c);
    return true;
  }
  return false;
}

// A focused, enabled push button takes Enter ahead of the dialog's default button.
void PressEnter(HWND dlg, HWND focus, UINT focusCode) {
  int id;
  HWND control;
  if (focus != nullptr && IsPushButton(focusCode) && ::IsWindowEnabled(focus)) {
    id = ::GetDlgCtrlID(focus);
    control = focus;
  } else {
    const LRESULT def = ::SendMessageW(dlg, DM_GETDEFID, 0, 0);
    // Without a default id Enter means IDOK, and the command is sent with a null handle even if no
    // such control exists. A default button that is disabled swallows the key.
    id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    control = ::GetDlgItem(dlg, id);
    if (control != nullptr && !::IsWindowEnabled(control)) return;
  }
  ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

}  // namespace

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  const std::vector<HWND> children = Children(hDlg);
  const int n = static_cast<int>(children.size());
  if (n == 0) return nullptr;
  HWND from = hCtl != nullptr ? DirectChild(hDlg, hCtl) : nullptr;
  int start = IndexOf(children, from);
  // With no starting control, start is set so that the first step lands on child 0 going forward
  // and on child n - 1 going back.
  if (start < 0) start = bPrevious ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative, so n is added: from 0 back by 1 with n = 5,
    // -1 + 5 gives 4. The last step, n, comes back to the starting control itself.
    const int i = ((bPrevious ? start - step : start + step) % n + n) % n;
    if (Usable(children[i]) && (StyleOf(children[i]) & WS_TABSTOP)) return children[i];
  }
  // No tab stop is usable: the caller gets its own starting child back, or null if it had none.
  return from;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious) {
  const std::vector<HWND> children = Children(hDlg);
  const int n = static_cast<int>(children.size());
  if (n == 0) return nullptr;
  const int at = IndexOf(children, DirectChild(hDlg, hCtl));
  // A null or unrelated hCtl yields the first child, whether it is usable or not.
  if (at < 0) return children.front();
  // The group runs from the nearest WS_GROUP at or before the control up to, but not including,
  // the next one. The first and last children close it where no such style is found.
  int first = at;
  while (first > 0 && !(StyleOf(children[first]) & WS_GROUP)) --first;
  int end = at + 1;
  while (end < n && !(StyleOf(children[end]) & WS_GROUP)) ++end;
  const int size = end - first;
  for (int step = 1; step < size; ++step) {
    // Wraps inside the group: for children 3 to 5, moving forward from 5 gives offset (2 + 1) % 3
    // = 0, so child 3.
    const int offset = ((at - first + (bPrevious ? -step : step)) % size + size) % size;
    if (Usable(children[first + offset])) return children[first + offset];
  }
  return children[at];
}

// FALSE means the message isn't for this dialog and the caller must dispatch it. On TRUE it has
// been consumed or dispatched here, so dispatching it again would deliver it twice.
BOOL IsDialogMessageW(HWND hDlg, LPMSG lpMsg) {
  if (lpMsg == nullptr || !::IsWindow(hDlg)) return FALSE;
  if (lpMsg->hwnd != hDlg && !::IsChild(hDlg, lpMsg->hwnd)) return FALSE;
  HWND target = lpMsg->hwnd;
  switch (lpMsg->message) {
    case WM_KEYDOWN: {
      const UINT code = DlgCode(target, lpMsg);
      // A control that wants the key gets it through the ordinary translate and dispatch at the
      // end.
      if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
      const auto vk = static_cast<UINT>(lpMsg->wParam);
      switch (vk) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          ::SendMessageW(hDlg, WM_NEXTDLGCTL, (::GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          HWND next = ::GetNextDlgGroupItem(hDlg, target, vk == VK_LEFT || vk == VK_UP);
          // The group lookup returns the target itself when nothing else is usable; the key is
          // then eaten without any change.
          if (next != nullptr && next != target) {
            ui::SetDialogFocus(hDlg, next);
            // An automatic radio button is chosen as the arrows reach it.
            const UINT nextCode = DlgCode(next, nullptr);
            if ((nextCode & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
              ::SendMessageW(next, BM_CLICK, 0, 0);
          }
          return TRUE;
        }
        case VK_RETURN: PressEnter(hDlg, target != hDlg ? target : nullptr, code); return TRUE;
        case VK_ESCAPE: {
          HWND cancel = ::GetDlgItem(hDlg, IDCANCEL);
          // A disabled Cancel button blocks Esc, but a missing one doesn't: the command is still
          // sent, with a null control.
          if (cancel != nullptr && !::IsWindowEnabled(cancel)) return TRUE;
          ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
          return TRUE;
        }
        default: break;
      }
      break;
    }
    case WM_CHAR: {
      const UINT code = DlgCode(target, lpMsg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
      // Tab, Enter and Esc were handled as keys.
      if (lpMsg->wParam == L'\t' || lpMsg->wParam == L'\r' || lpMsg->wParam == 0x1B) return TRUE;
      // A plain letter works as a mnemonic only because the focused control has just declined
      // characters.
      if (Mnemonic(hDlg, static_cast<wchar_t>(lpMsg->wParam))) return TRUE;
      break;
    }
    case WM_SYSCHAR:
      // With Alt held no control is asked first, so mnemonics work from inside an edit control
      // too.
      if (Mnemonic(hDlg, static_cast<wchar_t>(lpMsg->wParam))) return TRUE;
      break;
    default: break;
  }
  ::TranslateMessage(lpMsg);
  ::DispatchMessageW(lpMsg);
  return TRUE;
}

namespace ui {

// Selects the control's text if it has any to select, moves the default-button look, records the
// focus and then sets it.
void SetDialogFocus(HWND dlg, HWND control) {
  const UINT code = DlgCode(control, nullptr);
  if (code & DLGC_HASSETSEL) ::SendMessageW(control, EM_SETSEL, 0, -1);
  // A push button with the focus shows as the default; elsewhere the dialog's own default does.
  const LRESULT def = ::SendMessageW(dlg, DM_GETDEFID, 0, 0);
  HWND defButton = HIWORD(def) == DC_HASDEFID ? ::GetDlgItem(dlg, LOWORD(def)) : nullptr;
  // Null when the control is no push button and the dialog has no default; the loop then takes the
  // default look off every push button.
  HWND shown = IsPushButton(code) ? control : defButton;
  for (HWND c : Children(dlg)) {
    const UINT cCode = DlgCode(c, nullptr);
    if (!IsPushButton(cCode)) continue;
    const bool isDefault = (cCode & DLGC_DEFPUSHBUTTON) != 0;
    // Only buttons whose look must change are restyled, which spares the others a redraw.
    if (c == shown && !isDefault) ::SendMessageW(c, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    if (c != shown && isDefault) ::SendMessageW(c, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  }
  // Recorded before SetFocus, whose messages can run program code that relies on the state.
  if (internal::DialogState* state = internal::FindDialogState(dlg)) state->focus = control;
  ::SetFocus(control);
}

}  // namespace ui
