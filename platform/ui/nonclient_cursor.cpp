// WM_SETCURSOR's default: a child asks its parent first; the cursor follows
// the hit code (the class cursor in the client area, size arrows on the
// sizing borders, the arrow elsewhere); a press where the window answered
// HTERROR beeps.
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "platform/ui/nonclient.h"

namespace ui::internal {
namespace {

bool IsButtonDown(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCXBUTTONDOWN: return true;
    default: return false;
  }
}

LPCWSTR SizeCursor(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
    default: return nullptr;
  }
}

}  // namespace

LRESULT SetCursorByHitCode(HWND hwnd, WPARAM cursorWindow, LPARAM lParam) {
  HWND parent = nullptr;
  HCURSOR classCursor = nullptr;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(hwnd);
    if (w == nullptr) return FALSE;
    if ((w->style & WS_CHILD) != 0 && !w->IsTopLevel()) parent = w->parent;
    classCursor = w->cls != nullptr ? w->cls->cursor : nullptr;
  }
  if (parent != nullptr && SendMessageW(parent, WM_SETCURSOR, cursorWindow, lParam) != FALSE) return TRUE;
  // A parent asked on a child's behalf leaves the child's cursor to the child.
  if (reinterpret_cast<HWND>(cursorWindow) != hwnd) return FALSE;
  const int hit = static_cast<SHORT>(LOWORD(lParam));
  if (hit == HTERROR) {
    if (IsButtonDown(HIWORD(lParam))) MessageBeep(0);
    return FALSE;
  }
  if (hit == HTCLIENT) {
    if (classCursor == nullptr) return FALSE;
    SetCursor(classCursor);
    return TRUE;
  }
  LPCWSTR shape = SizeCursor(hit);
  SetCursor(LoadCursorW(nullptr, shape != nullptr ? shape : IDC_ARROW));
  return TRUE;
}

}  // namespace ui::internal
