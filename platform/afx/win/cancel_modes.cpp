#include "platform/afx/win/cancel_modes.h"

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "platform/ui/window_messages.h"

void AfxCancelModes(HWND hWndRcvr) {
  HWND capture = ::GetCapture();
  if (capture != nullptr && capture != hWndRcvr) {
    ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
    // A window that ignores the message still loses the mouse to the menu.
    if (::GetCapture() == capture) ::ReleaseCapture();
  }
  HWND focus = ::GetFocus();
  if (focus != nullptr && focus != hWndRcvr && focus != capture) ::SendMessageW(focus, WM_CANCELMODE, 0, 0);
}
