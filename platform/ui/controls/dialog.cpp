// The dialog class "#32770" and the default dialog procedure.
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/dialog_internal.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

// The dialog procedure of the window being created on this thread.
thread_local DLGPROC pendingProc = nullptr;

// Messages whose dialog-procedure answer is the result itself, not a flag.
bool AnswersDirectly(UINT msg) {
  // The WM_CTLCOLOR messages form one unbroken run of numbers, 0x0132 to 0x0138, and their answer
  // is a brush handle.
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM ||
         msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON || msg == WM_INITDIALOG;
}

bool IsOwnChild(HWND dlg, HWND child) { return child != nullptr && ::IsChild(dlg, child); }

HWND DefaultButton(HWND dlg, const DialogState& state) {
  return state.defId != 0 ? ::GetDlgItem(dlg, state.defId) : nullptr;
}

// Runs when there is no dialog procedure or it did not handle the message. The state can be null,
// so each case that uses it checks first.
LRESULT DefaultHandling(HWND dlg, DialogState* state, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND: {
      auto dc = reinterpret_cast<HDC>(wParam);
      // Sent to the dialog itself, so its procedure can choose the background brush; the button
      // face colour is used if none comes back.
      auto brush = reinterpret_cast<HBRUSH>(
          ::SendMessageW(dlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dlg)));
      if (brush == nullptr) brush = ::GetSysColorBrush(COLOR_BTNFACE);
      RECT client;
      ::GetClientRect(dlg, &client);
      ::FillRect(dc, &client, brush);
      return 1;
    }
    case WM_SETFONT:
      if (state != nullptr) state->font = reinterpret_cast<HFONT>(wParam);
      if (lParam != 0) ::InvalidateRect(dlg, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return state != nullptr ? reinterpret_cast<LRESULT>(state->font) : 0;
    case WM_ACTIVATE:
      // Remembers the focused control on deactivation, for WM_SETFOCUS to restore when the dialog
      // is activated again.
      if (state != nullptr && LOWORD(wParam) == WA_INACTIVE && IsOwnChild(dlg, ::GetFocus()))
        state->focus = ::GetFocus();
      break;
    case WM_SETFOCUS: {
      if (state == nullptr) break;
      // The remembered control may have been destroyed meanwhile, so it is checked again; failing
      // that, the first tab stop gets the focus.
      HWND target = IsOwnChild(dlg, state->focus) ? state->focus : ::GetNextDlgTabItem(dlg, nullptr, FALSE);
      if (target != nullptr) ui::SetDialogFocus(dlg, target);
      return 0;
    }
    case WM_CLOSE: {
      HWND cancel = ::GetDlgItem(dlg, IDCANCEL);
      // Closing acts as a press of Cancel and leaves it to the dialog procedure to end the dialog.
      // A disabled Cancel button blocks it; with no such button the command is still posted, with
      // a null handle.
      if (cancel == nullptr || ::IsWindowEnabled(cancel))
        ::PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID:
      if (state == nullptr || state->defId == 0) return 0;
      // The id goes in the low word and the marker in the high word: id 1 gives 0x534B0001.
      return MAKELRESULT(state->defId, DC_HASDEFID);
    case DM_SETDEFID: {
      if (state == nullptr) return FALSE;
      // Looked up before defId is overwritten, as the old button is found through it.
      HWND old = DefaultButton(dlg, *state);
      state->defId = static_cast<int>(wParam);
      HWND now = DefaultButton(dlg, *state);
      if (old != nullptr && old != now) ::SendMessageW(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (now != nullptr) ::SendMessageW(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND target;
      // A non-zero low word of lParam means wParam is the control itself; otherwise wParam gives
      // the direction, non-zero for the previous tab stop.
      if (LOWORD(lParam) != 0)
        target = reinterpret_cast<HWND>(wParam);
      else
        target = ::GetNextDlgTabItem(dlg, ::GetFocus(), wParam != 0);
      if (target != nullptr) ui::SetDialogFocus(dlg, target);
      return 0;
    }
    case WM_NCDESTROY: {
      // The default handling runs while the state still exists; its result is kept and returned
      // after the state is freed.
      const LRESULT result = ::DefWindowProcW(dlg, msg, wParam, lParam);
      if (state != nullptr) {
        // Only the template's font: a font given later with WM_SETFONT (a
        // skin's, shared by many windows) belongs to whoever gave it.
        if (state->ownedFont != nullptr) ::DeleteObject(state->ownedFont);
        delete state;
        ::RemovePropW(dlg, kDialogStateProp);
      }
      return result;
    }
    default: break;
  }
  return ::DefWindowProcW(dlg, msg, wParam, lParam);
}

WNDCLASSEXW DialogClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = &DefDlgProcW;
  // The extra bytes hold the DWLP_MSGRESULT and DWLP_DLGPROC slots that DefDlgProcW uses.
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = PELK_DIALOG_CLASS;
  return wc;
}

}  // namespace

DialogState* FindDialogState(HWND hwnd) {
  if (!::IsWindow(hwnd)) return nullptr;
  return static_cast<DialogState*>(::GetPropW(hwnd, kDialogStateProp));
}

HWND CreateDialogWindow(DWORD exStyle, const std::wstring& className, LPCWSTR title, DWORD style, RECT rect,
                        HWND parent, HINSTANCE instance, DLGPROC proc, LPVOID createParam) {
  // WM_NCCREATE arrives inside CreateWindowExW, before a handle is returned, so the procedure
  // travels through the thread variable. Restoring the former value supports nested creation and
  // leaves nothing behind when creation fails early.
  const DLGPROC saved = pendingProc;
  pendingProc = proc;
  HWND dlg = ::CreateWindowExW(exStyle, className.empty() ? PELK_DIALOG_CLASS : className.c_str(), title,
                               style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                               parent, nullptr, instance, createParam);
  pendingProc = saved;
  return dlg;
}

SIZE FontBaseUnits(HFONT font) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
  static const wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{0, 0};
  ::GetTextExtentPoint32W(dc, kAlphabet, 52, &extent);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // Dividing the width of 52 letters by 26 gives twice the average; adding 1 and halving rounds
  // it. A width of 362 gives 13, then 14 / 2 = 7.
  SIZE units{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
  // A failed measurement leaves zeros, and (0 + 1) / 2 is 0 too, so each unit is raised to at
  // least 1.
  if (units.cx <= 0) units.cx = 1;
  if (units.cy <= 0) units.cy = 1;
  return units;
}

}  // namespace ui::internal

PELK_SYSTEM_CLASS(dialog, ui::internal::DialogClass)

using ui::internal::DialogState;
using ui::internal::kDialogStateProp;

// Offers each message to the dialog procedure first and falls back to DefaultHandling when it
// returns 0.
LRESULT DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (Msg == WM_NCCREATE) {
    if (ui::internal::pendingProc != nullptr) {
      ::SetWindowLongPtrW(hDlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(ui::internal::pendingProc));
      // Cleared at once, so another dialog window created while this one is being built does not
      // pick up its procedure.
      ui::internal::pendingProc = nullptr;
    }
    if (::GetPropW(hDlg, kDialogStateProp) == nullptr) {
      auto* state = new DialogState;
      state->font = ui::controls::DefaultControlFont();
      ::SetPropW(hDlg, kDialogStateProp, state);
    }
  }
  DialogState* state = ui::internal::FindDialogState(hDlg);
  auto proc = reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(hDlg, DWLP_DLGPROC));
  if (proc != nullptr) {
    ::SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
    // Returned even when 0, because here 0 is itself an answer: the procedure has set the focus
    // itself.
    if (Msg == WM_INITDIALOG) return handled;
    // WM_NCDESTROY goes on to DefaultHandling whatever the procedure answers, as the state is
    // freed there.
    if (handled != 0 && Msg != WM_NCDESTROY) {
      if (ui::internal::AnswersDirectly(Msg)) return handled;
      // The procedure may have destroyed the dialog, and its result slot with it.
      return ::IsWindow(hDlg) ? ::GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) : 0;
    }
    // Looked up again, since the procedure may have destroyed the dialog and the earlier pointer
    // would then refer to freed state.
    state = ui::internal::FindDialogState(hDlg);
  }
  return ui::internal::DefaultHandling(hDlg, state, Msg, wParam, lParam);
}

// Records the result and hides the dialog without destroying the window.
BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  DialogState* state = ui::internal::FindDialogState(hDlg);
  if (state == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  state->ended = true;
  state->result = nResult;
  // The owner comes back before the dialog hides, so activation returns to it.
  if (state->modal && state->owner != nullptr && ::IsWindow(state->owner)) ::EnableWindow(state->owner, TRUE);
  ::ShowWindow(hDlg, SW_HIDE);
  return TRUE;
}
