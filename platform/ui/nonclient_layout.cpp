// Where the frame's parts lie and which hit code a point gets. Drawing and
// hit testing share one layout so that a click lands on what is drawn.
#include <algorithm>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"

namespace ui::internal {
namespace {

// The first match wins, so the order matters: WS_CAPTION includes both WS_DLGFRAME and WS_BORDER,
// and a captioned window without a sizing frame must get the dialog width, not the thin one.
int FrameBorder(DWORD style, DWORD exStyle) {
  if ((style & WS_THICKFRAME) != 0) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0)
    return GetSystemMetrics(SM_CXDLGFRAME);
  if ((style & WS_BORDER) != 0) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// An empty rectangle holds no point, so parts the window lacks need no test of their own.
bool Inside(const RECT& r, POINT p) { return PtInRect(&r, p) != FALSE; }

// The menu bar goes below the caption (or the top border).
void AddMenuBar(const Window& w, FrameLayout& f) {
  if (!w.IsTopLevel()) return;
  const int height = MenuBarHeight(w.hwnd, f.size.cx);
  if (height <= 0) return;
  // Reads the caption, so AddMenuBar must run after the caption has been set.
  const LONG top = IsRectEmpty(&f.caption) ? f.border : f.caption.bottom;
  // The max keeps the right side from falling left of the left side in a window narrower than its
  // two borders.
  f.menuBar = RECT{f.border, top, std::max<LONG>(f.border, f.size.cx - f.border), top + height};
}

}  // namespace

HICON CaptionIconLocked(const Window& w) {
  // The class's small icon comes before the window's own icons[1]. The result can be null, and the
  // caption then has no icon.
  if (w.icons[0] != nullptr) return w.icons[0];
  if (w.cls != nullptr && w.cls->iconSmall != nullptr) return w.cls->iconSmall;
  if (w.icons[1] != nullptr) return w.icons[1];
  return w.cls != nullptr ? w.cls->icon : nullptr;
}

// Works on what is left of the caption: buttons are taken from the right, the icon from the left,
// and the remainder becomes the title. The caller holds StateLock.
FrameLayout FrameLayoutLocked(const Window& w) {
  FrameLayout f;
  f.size = SIZE{w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
  f.border = FrameBorder(w.style, w.exStyle);
  f.maximized = (w.style & WS_MAXIMIZE) != 0;
  // A maximised window keeps its border width but gives no sizing codes.
  f.sizable = (w.style & WS_THICKFRAME) != 0 && !f.maximized;
  f.client = w.client;
  // WS_CAPTION is two bits and both must be set; a test against 0 would give a caption to a window
  // with just WS_BORDER.
  if ((w.style & WS_CAPTION) != WS_CAPTION) {
    AddMenuBar(w, f);
    return f;
  }
  const bool tool = (w.exStyle & WS_EX_TOOLWINDOW) != 0;
  const int height = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
  f.caption = RECT{f.border, f.border, std::max<LONG>(f.border, f.size.cx - f.border), f.border + height};
  RECT rest = f.caption;
  rest.left += 2;
  rest.right -= 2;
  if ((w.style & WS_SYSMENU) != 0) {
    const int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE) - 2;
    const int bh = std::max(2, height - 4);
    const LONG top = f.caption.top + 2;
    auto take = [&](RECT* button, LONG gap) {
      // With rest.right at 196 and bw 16, close gets 180 to 196; maximise, after a gap of 2, gets
      // 162 to 178; minimise gets 146 to 162.
      rest.right -= gap;
      *button = RECT{rest.right - bw, top, rest.right, top + bh};
      rest.right -= bw;
    };
    take(&f.close, 0);
    f.closeEnabled = w.cls == nullptr || (w.cls->style & CS_NOCLOSE) == 0;
    // Either style brings both buttons; the one whose style is missing is drawn disabled.
    if (!tool && (w.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0) {
      take(&f.maxButton, 2);
      take(&f.minButton, 0);
      f.maxEnabled = (w.style & WS_MAXIMIZEBOX) != 0;
      f.minEnabled = (w.style & WS_MINIMIZEBOX) != 0;
    }
    rest.right -= 2;
    const bool dialog = (w.exStyle & WS_EX_DLGMODALFRAME) != 0;
    if (!tool && !dialog && CaptionIconLocked(w) != nullptr) {
      const int icon = GetSystemMetrics(SM_CXSMICON);
      // Centres the icon: 16 in a caption of 18 leaves 1 pixel above.
      const LONG iconTop = f.caption.top + (height - icon) / 2;
      f.sysIcon = RECT{rest.left, iconTop, rest.left + icon, iconTop + icon};
      rest.left += icon;
    }
  }
  rest.left += 2;
  // Never negative in width, so DrawCaptionBar can skip the text when there is no room.
  f.title = RECT{rest.left, f.caption.top, std::max(rest.left, rest.right), f.caption.bottom};
  AddMenuBar(w, f);
  return f;
}

LRESULT NonClientHitTest(HWND hwnd, POINT pt) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hwnd);
  if (w == nullptr) return HTNOWHERE;
  const RECT r = ScreenRectLocked(*w);
  if (!PtInRect(&r, pt)) return HTNOWHERE;
  // A minimised window is caption all over, so a double click anywhere on it restores it.
  if ((w->style & WS_MINIMIZE) != 0) return HTCAPTION;
  const POINT p{pt.x - r.left, pt.y - r.top};
  // The client area goes first, so no frame part can take a point from it.
  if (Inside(w->client, p)) return HTCLIENT;
  const FrameLayout f = FrameLayoutLocked(*w);
  if (f.sizable && f.border > 0) {
    // How far a corner reaches along its edges. With a border of 4 and SM_CXSIZE 18 it is 22: the
    // point (10, 2) gives HTTOPLEFT, (40, 2) gives HTTOP. Corners are tested before the plain
    // edges, which would otherwise claim their points.
    const int corner = GetSystemMetrics(SM_CXSIZE) + f.border;
    const bool left = p.x < f.border;
    const bool right = p.x >= f.size.cx - f.border;
    const bool top = p.y < f.border;
    const bool bottom = p.y >= f.size.cy - f.border;
    const bool nearLeft = p.x < corner;
    const bool nearRight = p.x >= f.size.cx - corner;
    const bool nearTop = p.y < corner;
    const bool nearBottom = p.y >= f.size.cy - corner;
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  if (Inside(f.menuBar, p)) return HTMENU;
  if (Inside(f.caption, p)) {
    // The parts lie within the caption, so they come before HTCAPTION. A disabled button still
    // gives its code; TrackSystemButton ignores the press.
    if (Inside(f.close, p)) return HTCLOSE;
    if (Inside(f.maxButton, p)) return HTMAXBUTTON;
    if (Inside(f.minButton, p)) return HTMINBUTTON;
    if (Inside(f.sysIcon, p)) return HTSYSMENU;
    return HTCAPTION;
  }
  const RECT& c = w->client;
  // The scroll bars lie just outside the client area and are as long as its sides. The square
  // where the two meet belongs to neither and falls through to HTBORDER.
  if ((w->style & WS_VSCROLL) != 0 && p.x >= c.right && p.x < c.right + GetSystemMetrics(SM_CXVSCROLL) &&
      p.y >= c.top && p.y < c.bottom) {
    return HTVSCROLL;
  }
  if ((w->style & WS_HSCROLL) != 0 && p.y >= c.bottom && p.y < c.bottom + GetSystemMetrics(SM_CYHSCROLL) &&
      p.x >= c.left && p.x < c.right) {
    return HTHSCROLL;
  }
  // What remains, such as client edges and borders that cannot size; NonClientButtonDown does
  // nothing for this code.
  return HTBORDER;
}

}  // namespace ui::internal
