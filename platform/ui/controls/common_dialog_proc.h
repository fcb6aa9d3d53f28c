// The message handling the common dialogs share: their state rides in
// DWLP_USER from WM_INITDIALOG on, and only WM_COMMAND is answered after it.
#pragma once

#include "platform/ui/windows_ui.h"

namespace ui {

// `onInit(dlg, state)` returns what WM_INITDIALOG answers (FALSE when it set
// the focus itself); `onCommand(dlg, state, id, code)` handles WM_COMMAND.
template <class State, class Init, class Command>
INT_PTR CommonDialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam, Init onInit, Command onCommand) {
  if (msg == WM_INITDIALOG) {
    auto* state = reinterpret_cast<State*>(lParam);
    ::SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    return onInit(dlg, *state);
  }
  auto* state = reinterpret_cast<State*>(::GetWindowLongPtrW(dlg, DWLP_USER));
  if (state == nullptr) return FALSE;
  if (msg == WM_COMMAND) {
    onCommand(dlg, *state, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace ui
