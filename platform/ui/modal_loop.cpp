// The modal loop of message boxes, dialogs and menus.
#include "platform/ui/screen.h"
#include "platform/ui/window_internal.h"

namespace ui {

bool RunModalLoop(HWND owner, const std::function<bool()>& done, const std::function<void()>& idle) {
  // Remembers whether this call disabled the owner. A nested loop whose owner is already disabled
  // leaves it so, and the outer loop enables it again.
  const bool disable = owner != nullptr && IsWindowEnabled(owner);
  if (disable) EnableWindow(owner, FALSE);
  bool quit = false;
  WPARAM code = 0;
  while (!done()) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        code = msg.wParam;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    if (idle) idle();
    // Tested again because idle may have finished the work; WaitMessage would then block with
    // nothing left to wake it.
    if (done()) break;
    WaitMessage();
  }
  if (disable && IsWindow(owner)) EnableWindow(owner, TRUE);
  // The outer loop ends too.
  if (quit) PostQuitMessage(static_cast<int>(code));
  return quit;
}

}  // namespace ui
