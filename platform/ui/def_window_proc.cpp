// DefWindowProcW: the default behaviours windows rely on (text, erase with
// the class brush, non-client size, closing, activation's focus, position
// messages); the frame, its hit codes, the move and size loops, the system
// commands and the cursor are in nonclient_*.cpp.
#include <algorithm>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_internal.h"

using namespace ui::internal;

namespace {

// A class brush of COLOR_x + 1 stands for that system colour.
HBRUSH ClassBrush(const Window& w) {
  if (w.cls == nullptr) return nullptr;
  HBRUSH b = w.cls->background;
  const auto v = reinterpret_cast<uintptr_t>(b);
  // COLOR_WINDOW is 5, so a class brush value of 6 gives GetSysColorBrush(5). Zero is excluded
  // because it means the class has no brush.
  if (v != 0 && v <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(v - 1));
  return b;
}

// Returns 1 only after filling, since a zero result tells the caller that the background still
// needs erasing. The brush is fetched under the lock and the drawing happens after its release.
LRESULT EraseBackground(HWND hwnd, HDC dc) {
  HBRUSH brush;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(hwnd);
    if (w == nullptr) return 0;
    brush = ClassBrush(*w);
  }
  if (brush == nullptr) return 0;
  RECT box;
  if (GetClipBox(dc, &box) == ERROR) return 0;
  FillRect(dc, &box, brush);
  return 1;
}

}  // namespace

// Window state is read or changed under StateLock, and FindLocked's null result covers a window
// that is already gone. Messages sent from here go out after the lock is released, because their
// handlers can run arbitrary window code.
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // A name that is really an integer resource id is not a string pointer and must not be
      // copied as text.
      if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
        Lock lock(StateLock());
        if (WindowPtr w = FindLocked(hWnd)) w->text = cs->lpszName;
      }
      // FALSE here would make window creation fail.
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      if (rc == nullptr) return 0;
      DWORD style;
      DWORD exStyle;
      bool topLevel;
      {
        Lock lock(StateLock());
        WindowPtr w = FindLocked(hWnd);
        if (w == nullptr) return 0;
        style = w->style;
        exStyle = w->exStyle;
        topLevel = w->IsTopLevel();
      }
      RECT in = NonClientInsets(style, exStyle);
      // Only top-level windows have a menu bar, and its height is asked for the full window width,
      // before the side insets are taken off.
      if (topLevel) in.top += MenuBarHeight(hWnd, rc->right - rc->left);
      rc->left += in.left;
      rc->top += in.top;
      // Clamped so that a window smaller than its frame gets an empty client area, not a negative
      // one: with left at 8 and the right edge computed as 4, right becomes 8.
      rc->right = std::max(rc->left, rc->right - in.right);
      rc->bottom = std::max(rc->top, rc->bottom - in.bottom);
      return 0;
    }
    case WM_NCHITTEST: return NonClientHitTest(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: PaintNonClient(hWnd); return 0;
    case WM_NCLBUTTONDOWN: return NonClientButtonDown(hWnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return NonClientDoubleClick(hWnd, wParam);
    case WM_NCACTIVATE: {
      {
        Lock lock(StateLock());
        WindowPtr w = FindLocked(hWnd);
        if (w == nullptr) return TRUE;
        w->activeCaption = wParam != FALSE;
        // Only the frame needs painting again.
        const RECT whole{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
        // The client rectangle is relative to the window's corner, so when it equals the whole
        // window there is no frame to repaint.
        if (!EqualRect(&whole, &w->client) && IsVisibleLocked(*w)) {
          w->frameNeeded = true;
          WakeThread(w->tid);
        }
      }
      return TRUE;
    }
    case WM_SETTEXT: {
      Lock lock(StateLock());
      WindowPtr w = FindLocked(hWnd);
      if (w == nullptr) return FALSE;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      w->text = text != nullptr ? text : L"";
      // WS_CAPTION is two bits, one of them WS_BORDER, so the full mask is compared; a plain
      // nonzero test would also accept windows with only a border.
      if ((w->style & WS_CAPTION) == WS_CAPTION && IsVisibleLocked(*w)) {
        w->frameNeeded = true;
        WakeThread(w->tid);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buf = reinterpret_cast<LPWSTR>(lParam);
      if (buf == nullptr || wParam == 0) return 0;
      Lock lock(StateLock());
      WindowPtr w = FindLocked(hWnd);
      if (w == nullptr) return 0;
      // wParam counts the terminator too: "Hello" into a buffer of 4 copies 3 characters, ends
      // with a null and returns 3.
      const size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
      wmemcpy(buf, w->text.data(), n);
      buf[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      Lock lock(StateLock());
      WindowPtr w = FindLocked(hWnd);
      return w == nullptr ? 0 : static_cast<LRESULT>(w->text.size());
    }
    case WM_ERASEBKGND: return EraseBackground(hWnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty paint cycle validates the update region; without it WM_PAINT would keep coming
      // back.
      BeginPaint(hWnd, &ps);
      EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_SETREDRAW: {
      Lock lock(StateLock());
      if (WindowPtr w = FindLocked(hWnd)) w->redrawOff = wParam == FALSE;
      return 0;
    }
    // WM_SIZE and WM_MOVE are produced here, so a window procedure that handles this message
    // without passing it on does not get them from this path.
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (wp == nullptr) return 0;
      RECT client;
      POINT origin;
      DWORD style;
      {
        Lock lock(StateLock());
        WindowPtr w = FindLocked(hWnd);
        if (w == nullptr) return 0;
        client = w->client;
        // The client corner in the window rectangle's coordinates: a window at 100 with a client
        // offset of 8 gives 108.
        origin = POINT{w->rect.left + client.left, w->rect.top + client.top};
        style = w->style;
      }
      // A frame change can alter the client area while the window keeps its size, so
      // SWP_FRAMECHANGED sends WM_SIZE even with SWP_NOSIZE.
      if ((wp->flags & SWP_NOSIZE) == 0 || (wp->flags & SWP_FRAMECHANGED) != 0) {
        const WPARAM kind = (style & WS_MAXIMIZE) != 0   ? SIZE_MAXIMIZED
                            : (style & WS_MINIMIZE) != 0 ? SIZE_MINIMIZED
                                                         : SIZE_RESTORED;
        SendMessageW(hWnd, WM_SIZE, kind, MAKELPARAM(client.right - client.left, client.bottom - client.top));
      }
      if ((wp->flags & SWP_NOMOVE) == 0) SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      return 0;
    }
    case WM_ACTIVATE:
      // A nonzero high word means the window is minimized, and then it does not take the focus.
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) SetFocus(hWnd);
      return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETCURSOR: return SetCursorByHitCode(hWnd, wParam, lParam);
    case WM_SYSCOMMAND: return SystemCommand(hWnd, wParam, lParam);
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: return MenuKeyDefault(hWnd, Msg, wParam, lParam);
    // The message climbs one parent at a time until a window handles it or a non-child is reached.
    // The WS_CHILD test matters because GetParent returns the owner for an owned popup.
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
      // Children pass these up to their parent.
      HWND parent = (GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(hWnd) : nullptr;
      return parent != nullptr ? SendMessageW(parent, Msg, wParam, lParam) : 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: {
      auto dc = reinterpret_cast<HDC>(wParam);
      const bool field = Msg == WM_CTLCOLOREDIT || Msg == WM_CTLCOLORLISTBOX;
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      // The text background matches the returned brush, so text does not sit in a box of another
      // colour.
      SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_GETICON:
    case WM_SETICON: {
      Lock lock(StateLock());
      WindowPtr w = FindLocked(hWnd);
      if (w == nullptr) return 0;
      const size_t which = wParam == 0 ? 0 : 1;  // ICON_SMALL 0, ICON_BIG 1
      // The previous handle goes back to the caller for both messages; WM_SETICON replaces it
      // without destroying it.
      HICON old = w->icons[which];
      if (Msg == WM_SETICON) w->icons[which] = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    default: return 0;
  }
}
