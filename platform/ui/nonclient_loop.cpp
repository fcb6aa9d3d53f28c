// DefWindowProcW's frame actions: a press on the caption or a sizing border
// starts the move or size loop (through WM_SYSCOMMAND, so that windows can
// take it over), a press on a system button tracks it until the release, a
// double click on the caption maximises or restores, and the SC_ commands.
//
// The loops run the thread's messages themselves, taking the mouse and the
// keys for their own; the layer draws every screen's frame, so this is how
// windows move on all of them.
#include <algorithm>
#include <functional>

#include "platform/ui/controls/scroll_nonclient.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"

namespace ui::internal {
namespace {

constexpr int kKeyStep = 8;  // pixels per arrow key

bool IsMouseMessage(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSDEADCHAR; }

enum class Step { Continue, Accept, Cancel };

// Runs the thread's messages while hwnd holds the capture; mouse and key
// messages go to onInput instead of their windows. The left button let go
// (its release taken by someone else) accepts; WM_QUIT cancels and is posted
// again for the outer loop; losing the capture accepts where things are.
Step TrackLoop(HWND hwnd, bool byMouse, const std::function<Step(const MSG&)>& onInput) {
  for (;;) {
    if (GetCapture() != hwnd) return Step::Accept;
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (byMouse && GetAsyncKeyState(VK_LBUTTON) >= 0) return Step::Accept;
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return Step::Cancel;
    }
    if (IsMouseMessage(msg.message) || IsKeyMessage(msg.message)) {
      const Step s = onInput(msg);
      if (s != Step::Continue) return s;
      continue;
    }
    DispatchMessageW(&msg);
  }
}

bool IsRelease(UINT m) { return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP; }

// Enter accepts and Esc cancels in every loop.
Step KeyVerdict(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Step::Continue;
  if (msg.wParam == VK_ESCAPE) return Step::Cancel;
  if (msg.wParam == VK_RETURN) return Step::Accept;
  return Step::Continue;
}

// Screen rectangle to the window's place (its parent's client coordinates).
void Place(HWND hwnd, RECT r, bool size) {
  HWND parent = GetAncestor(hwnd, GA_PARENT);
  if (parent != nullptr && parent != GetDesktopWindow())
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (size ? 0 : SWP_NOSIZE));
}

// Moves the edges the size loop drags by (dx, dy), keeping the track limits
// with the opposite edges fixed.
RECT Sized(const RECT& start, int edge, int dx, int dy, const MINMAXINFO& mmi) {
  RECT r = start;
  const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  auto limit = [](LONG size, LONG lo, LONG hi) { return std::clamp(size, lo, std::max(lo, hi)); };
  if (left) r.left = r.right - limit(r.right - (r.left + dx), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (right) r.right = r.left + limit(r.right + dx - r.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  if (top) r.top = r.bottom - limit(r.bottom - (r.top + dy), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  if (bottom) r.bottom = r.top + limit(r.bottom + dy - r.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  return r;
}

int EdgeForKey(WPARAM vk) {
  switch (vk) {
    case VK_LEFT: return WMSZ_LEFT;
    case VK_RIGHT: return WMSZ_RIGHT;
    case VK_UP: return WMSZ_TOP;
    case VK_DOWN: return WMSZ_BOTTOM;
    default: return 0;
  }
}

// SC_MOVE and SC_SIZE. The low bits name how it started: HTCAPTION for a
// move by the mouse, the WMSZ_ edge for a size by the mouse, 0 from the
// keyboard (arrows move by kKeyStep, a size's first arrow picks its edge).
void MoveSizeLoop(HWND hwnd, WPARAM command) {
  const bool sizing = (command & 0xFFF0) == SC_SIZE;
  int edge = sizing ? static_cast<int>(command & 0xF) : 0;
  const bool byMouse = sizing ? edge != 0 : (command & 0xF) == HTCAPTION;
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if ((style & WS_VISIBLE) == 0 || (style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) return;
  if (sizing && ((style & WS_THICKFRAME) == 0 || edge > WMSZ_BOTTOMRIGHT)) return;
  RECT start;
  if (!GetWindowRect(hwnd, &start)) return;
  POINT anchor;
  GetCursorPos(&anchor);
  MINMAXINFO mmi{};
  const SIZE display{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  mmi.ptMaxSize = POINT{display.cx, display.cy};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  if (sizing) SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  SetCapture(hwnd);
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  RECT current = start;
  POINT mouse = anchor;
  POINT keys{0, 0};
  auto follow = [&] {
    const int dx = mouse.x - anchor.x + keys.x;
    const int dy = mouse.y - anchor.y + keys.y;
    RECT r = start;
    if (sizing) {
      if (edge == 0) return;
      r = Sized(start, edge, dx, dy, mmi);
      SendMessageW(hwnd, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
    } else {
      OffsetRect(&r, dx, dy);
      SendMessageW(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    }
    if (EqualRect(&r, &current)) return;
    current = r;
    Place(hwnd, r, sizing);
  };
  const Step end = TrackLoop(hwnd, byMouse, [&](const MSG& msg) {
    if (IsMouseMessage(msg.message)) {
      if (msg.pt.x != mouse.x || msg.pt.y != mouse.y) {
        mouse = msg.pt;
        follow();
      }
      if (IsRelease(msg.message) || (!byMouse && msg.message == WM_LBUTTONDOWN)) return Step::Accept;
      return Step::Continue;
    }
    const Step verdict = KeyVerdict(msg);
    if (verdict != Step::Continue) return verdict;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      const int picked = EdgeForKey(msg.wParam);
      if (picked == 0) return Step::Continue;
      if (sizing && edge == 0) {
        edge = picked;
        return Step::Continue;
      }
      keys.x += picked == WMSZ_LEFT ? -kKeyStep : picked == WMSZ_RIGHT ? kKeyStep : 0;
      keys.y += picked == WMSZ_TOP ? -kKeyStep : picked == WMSZ_BOTTOM ? kKeyStep : 0;
      follow();
    }
    return Step::Continue;
  });
  if (end == Step::Cancel && !EqualRect(&current, &start)) Place(hwnd, start, sizing);
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

bool ButtonEnabled(HWND hwnd, LONG hit) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hwnd);
  if (w == nullptr) return false;
  const FrameLayout f = FrameLayoutLocked(*w);
  return hit == HTCLOSE ? f.closeEnabled : hit == HTMAXBUTTON ? f.maxEnabled : f.minEnabled;
}

LONG HitAt(HWND hwnd, POINT pt) {
  return static_cast<LONG>(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
}

void ShowPressed(HWND hwnd, LONG hit) {
  SetPressedButton(hwnd, hit);
  SendMessageW(hwnd, WM_NCPAINT, 1, 0);
}

// Tracks a system button from its press: drawn pressed while the mouse is on
// it; a release on it sends the command.
void TrackSystemButton(HWND hwnd, LONG hit, POINT pressedAt) {
  if (!ButtonEnabled(hwnd, hit)) return;
  SetCapture(hwnd);
  ShowPressed(hwnd, hit);
  bool over = true;
  POINT last = pressedAt;
  const Step end = TrackLoop(hwnd, true, [&](const MSG& msg) {
    if (!IsMouseMessage(msg.message)) return KeyVerdict(msg) == Step::Cancel ? Step::Cancel : Step::Continue;
    last = msg.pt;
    const bool now = HitAt(hwnd, msg.pt) == hit;
    if (now != over) {
      over = now;
      ShowPressed(hwnd, over ? hit : HTNOWHERE);
    }
    return IsRelease(msg.message) ? Step::Accept : Step::Continue;
  });
  const bool wasOver = over;
  if (over) ShowPressed(hwnd, HTNOWHERE);
  SetPressedButton(nullptr, HTNOWHERE);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (end != Step::Accept || !wasOver) return;
  WPARAM command = SC_CLOSE;
  if (hit == HTMAXBUTTON) command = IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
  if (hit == HTMINBUTTON) command = SC_MINIMIZE;
  SendMessageW(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(last.x, last.y));
}

}  // namespace

LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (hit) {
    case HTCAPTION:
      if (!IsIconic(hwnd)) SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
      SendMessageW(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
      return 0;
    case HTCLOSE:
    case HTMAXBUTTON:
    case HTMINBUTTON: TrackSystemButton(hwnd, static_cast<LONG>(hit), pt); return 0;
    case HTHSCROLL:
    case HTVSCROLL: TrackNonClientScrollBar(hwnd, hit, pt); return 0;
    default: return 0;
  }
}

LRESULT NonClientDoubleClick(HWND hwnd, WPARAM hit) {
  if (hit == HTHSCROLL || hit == HTVSCROLL) {
    // A quick second press on a scroll bar acts as a press.
    const DWORD at = GetMessagePos();
    TrackNonClientScrollBar(hwnd, hit, POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)});
    return 0;
  }
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  if (hit == HTCAPTION && (style & WS_MINIMIZE) != 0) {
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (hit == HTCAPTION && (style & WS_MAXIMIZEBOX) != 0) {
    SendMessageW(hwnd, WM_SYSCOMMAND, (style & WS_MAXIMIZE) != 0 ? SC_RESTORE : SC_MAXIMIZE, 0);
  } else if (hit == HTSYSMENU && (style & WS_SYSMENU) != 0) {
    SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  return 0;
}

LRESULT SystemCommand(HWND hwnd, WPARAM command, LPARAM) {
  switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_MOVE:
    case SC_SIZE: MoveSizeLoop(hwnd, command); return 0;
    default: return 0;
  }
}

}  // namespace ui::internal
