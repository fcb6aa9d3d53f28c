// DefWindowProcW: the default behaviours windows rely on (text, erase with
// the class brush, non-client size and hit test, a plain frame, closing,
// activation's focus, position messages).
#include <algorithm>

#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_internal.h"

using namespace ui::internal;

namespace {

// A class brush of COLOR_x + 1 stands for that system colour.
HBRUSH ClassBrush(const Window& w) {
  if (w.cls == nullptr) return nullptr;
  HBRUSH b = w.cls->background;
  const auto v = reinterpret_cast<uintptr_t>(b);
  if (v != 0 && v <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(v - 1));
  return b;
}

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

LRESULT HitTestDefault(HWND hwnd, POINT pt) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hwnd);
  if (w == nullptr) return HTNOWHERE;
  const RECT r = ScreenRectLocked(*w);
  if (!PtInRect(&r, pt)) return HTNOWHERE;
  POINT p{pt.x - r.left, pt.y - r.top};
  if (PtInRect(&w->client, p)) return HTCLIENT;
  const RECT in = NonClientInsets(w->style & ~(WS_VSCROLL | WS_HSCROLL), w->exStyle);
  const RECT inner{in.left, in.top, r.right - r.left - in.right, r.bottom - r.top - in.bottom};
  const int border = in.left;
  if ((w->style & WS_VSCROLL) != 0 && p.x >= w->client.right && p.x < inner.right && p.y >= w->client.top &&
      p.y < w->client.bottom) {
    return HTVSCROLL;
  }
  if ((w->style & WS_HSCROLL) != 0 && p.y >= w->client.bottom && p.y < inner.bottom) return HTHSCROLL;
  if ((w->style & WS_CAPTION) == WS_CAPTION && p.y >= border && p.y < in.top && p.x >= border &&
      p.x < inner.right) {
    return HTCAPTION;
  }
  if ((w->style & WS_THICKFRAME) != 0 && (w->style & WS_MAXIMIZE) == 0) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const bool left = p.x < border;
    const bool right = p.x >= width - border;
    const bool top = p.y < border;
    const bool bottom = p.y >= height - border;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  return HTBORDER;
}

// A plain frame: border lines and a caption bar with the title.
void PaintFrame(HWND hwnd) {
  DWORD style;
  DWORD exStyle;
  bool active;
  std::wstring title;
  RECT r;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(hwnd);
    if (w == nullptr) return;
    style = w->style;
    exStyle = w->exStyle;
    active = w->activeCaption;
    title = w->text;
    r = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  }
  if ((style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) == 0 &&
      (exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) == 0) {
    return;
  }
  HDC dc = GetWindowDC(hwnd);
  if (dc == nullptr) return;
  const RECT in = NonClientInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
  RECT frame = r;
  for (int i = 0; i < in.left && !IsRectEmpty(&frame); ++i) {
    FrameRect(dc, &frame, GetSysColorBrush(i == 0 ? COLOR_WINDOWFRAME : COLOR_BTNFACE));
    InflateRect(&frame, -1, -1);
  }
  if ((style & WS_CAPTION) == WS_CAPTION) {
    RECT cap{frame.left, frame.top, frame.right, r.top + in.top};
    FillRect(dc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    HFONT font = CreateFontIndirectW(&ncm.lfCaptionFont);
    HGDIOBJ old = SelectObject(dc, font);
    cap.left += 4;
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &cap,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
  }
  ReleaseDC(hwnd, dc);
}

}  // namespace

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  switch (Msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
        Lock lock(StateLock());
        if (WindowPtr w = FindLocked(hWnd)) w->text = cs->lpszName;
      }
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      auto* rc = reinterpret_cast<RECT*>(lParam);
      if (rc == nullptr) return 0;
      DWORD style;
      DWORD exStyle;
      {
        Lock lock(StateLock());
        WindowPtr w = FindLocked(hWnd);
        if (w == nullptr) return 0;
        style = w->style;
        exStyle = w->exStyle;
      }
      const RECT in = NonClientInsets(style, exStyle);
      rc->left += in.left;
      rc->top += in.top;
      rc->right = std::max(rc->left, rc->right - in.right);
      rc->bottom = std::max(rc->top, rc->bottom - in.bottom);
      return 0;
    }
    case WM_NCHITTEST: return HitTestDefault(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: PaintFrame(hWnd); return 0;
    case WM_NCACTIVATE: {
      {
        Lock lock(StateLock());
        WindowPtr w = FindLocked(hWnd);
        if (w == nullptr) return TRUE;
        w->activeCaption = wParam != FALSE;
        // Only the frame needs painting again.
        const RECT whole{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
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
        origin = POINT{w->rect.left + client.left, w->rect.top + client.top};
        style = w->style;
      }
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
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) SetFocus(hWnd);
      return 0;
    case WM_MOUSEACTIVATE: return MA_ACTIVATE;
    case WM_SETCURSOR: return FALSE;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: SendMessageW(hWnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hWnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hWnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hWnd, SW_RESTORE); return 0;
        default: return 0;
      }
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
      SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    case WM_GETICON:
    case WM_SETICON: {
      Lock lock(StateLock());
      WindowPtr w = FindLocked(hWnd);
      if (w == nullptr) return 0;
      const size_t which = wParam == 0 ? 0 : 1;  // ICON_SMALL 0, ICON_BIG 1
      HICON old = w->icons[which];
      if (Msg == WM_SETICON) w->icons[which] = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    default: return 0;
  }
}
