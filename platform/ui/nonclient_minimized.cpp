// Minimised top-level windows on the composed and headless screens: with no
// shell to show them, the layer draws each as a small caption bar (icon and
// title) at the bottom left of the work area, side by side in the order they
// were minimised, on the desktop below the windows. A click on a bar restores
// its window, so a minimised main window comes back on a kiosk. Per-window
// screens hide minimised windows instead.
#include <algorithm>

#include "platform/gdi/surface_dc.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"

namespace ui::internal {
namespace {

struct Bar {
  HWND hwnd = nullptr;
  RECT rect{};
  std::wstring title;
  HICON icon = nullptr;
  bool operator==(const Bar& o) const {
    return hwnd == o.hwnd && EqualRect(&rect, &o.rect) && title == o.title && icon == o.icon;
  }
};

// Guarded by StateLock.
struct BarState {
  std::vector<HWND> order;  // by the time they were first seen minimised
  std::vector<Bar> shown;   // as last presented
  HWND pressed = nullptr;   // the bar the left button went down on
};

BarState& Bars() {
  static auto* s = new BarState;
  return *s;
}

bool ShowsBarsLocked() {
  screen::Backend* b = ScreenBackend();
  return b == nullptr || b->GetMode() == screen::Mode::Composed;
}

bool IsShownMinimized(const Window& w) {
  return !w.messageOnly && w.IsTopLevel() &&
         (w.style & (WS_VISIBLE | WS_MINIMIZE)) == (WS_VISIBLE | WS_MINIMIZE);
}

std::vector<Bar> LayoutLocked() {
  BarState& s = Bars();
  // Bars keep the order their windows went in; windows shown minimised from
  // the start come after, in z-order.
  std::erase_if(s.order, [](HWND h) {
    WindowPtr w = FindLocked(h);
    return w == nullptr || !IsShownMinimized(*w);
  });
  for (HWND h : FindLocked(DesktopHandle())->children) {
    WindowPtr w = FindLocked(h);
    if (w != nullptr && IsShownMinimized(*w) &&
        std::find(s.order.begin(), s.order.end(), h) == s.order.end()) {
      s.order.push_back(h);
    }
  }
  const RECT work = WorkArea();
  const int width = GetSystemMetrics(SM_CXMINIMIZED);
  const int height = GetSystemMetrics(SM_CYMINIMIZED);
  const int perRow = std::max(1, static_cast<int>(work.right - work.left) / std::max(1, width));
  std::vector<Bar> bars;
  for (size_t i = 0; i < s.order.size(); ++i) {
    WindowPtr w = FindLocked(s.order[i]);
    const int col = static_cast<int>(i) % perRow;
    const int row = static_cast<int>(i) / perRow;
    const LONG left = work.left + col * width;
    const LONG bottom = work.bottom - row * height;
    bars.push_back(
        Bar{w->hwnd, RECT{left, bottom - height, left + width, bottom}, w->text, CaptionIconLocked(*w)});
  }
  return bars;
}

void DrawBar(cairo_surface_t* display, const Bar& bar, const cairo_region_t* area) {
  Region visible = RectRegion(bar.rect);
  if (area != nullptr) cairo_region_intersect(visible.get(), area);
  if (cairo_region_is_empty(visible.get())) return;
  gdi::SurfaceDcOptions o;
  o.dpiX = o.dpiY = GetScreenDpi();
  o.size = DisplaySize();
  o.visible = visible.get();
  o.target = bar.hwnd;
  HDC dc = gdi::CreateSurfaceDC(display, o);
  if (dc == nullptr) return;
  const RECT& r = bar.rect;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const RECT outer[] = {{r.left, r.top, r.right, r.top + 1}, {r.left, r.top, r.left + 1, r.bottom}};
  const RECT inner[] = {{r.left, r.bottom - 1, r.right, r.bottom}, {r.right - 1, r.top, r.right, r.bottom}};
  for (const RECT& e : outer) FillRect(dc, &e, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  for (const RECT& e : inner) FillRect(dc, &e, GetSysColorBrush(COLOR_3DDKSHADOW));
  RECT caption = r;
  InflateRect(&caption, -2, -2);
  const int icon = GetSystemMetrics(SM_CXSMICON);
  const LONG iconTop = caption.top + (caption.bottom - caption.top - icon) / 2;
  const RECT iconRect =
      bar.icon != nullptr ? RECT{caption.left + 2, iconTop, caption.left + 2 + icon, iconTop + icon} : RECT{};
  RECT title = caption;
  title.left = bar.icon != nullptr ? iconRect.right + 2 : caption.left + 4;
  title.right -= 2;
  DrawCaptionBar(dc, caption, iconRect, bar.icon, title, bar.title, false);
  DeleteDC(dc);
}

}  // namespace

void DrawMinimizedBarsLocked(cairo_surface_t* display, const cairo_region_t* area) {
  if (!ShowsBarsLocked()) return;
  for (const Bar& bar : LayoutLocked()) DrawBar(display, bar, area);
}

void CheckMinimizedBarsLocked() {
  if (!ShowsBarsLocked()) return;
  std::vector<Bar> now = LayoutLocked();
  std::vector<Bar>& before = Bars().shown;
  if (now == before) return;
  for (const Bar& b : before) ScreenDirtyLocked(b.rect);
  for (const Bar& b : now) ScreenDirtyLocked(b.rect);
  before = std::move(now);
}

void NoteMinimizedLocked(HWND hwnd) {
  std::vector<HWND>& order = Bars().order;
  std::erase(order, hwnd);
  order.push_back(hwnd);
}

HWND MinimizedBarAtLocked(POINT pt) {
  if (!ShowsBarsLocked()) return nullptr;
  for (const Bar& bar : LayoutLocked()) {
    if (PtInRect(&bar.rect, pt)) return bar.hwnd;
  }
  return nullptr;
}

void MinimizedBarMouse(bool down, int button, POINT pt, bool onDesktop) {
  if (button != 1) return;
  HWND restore = nullptr;
  {
    Lock lock(StateLock());
    HWND under = onDesktop ? MinimizedBarAtLocked(pt) : nullptr;
    if (down) {
      Bars().pressed = under;
      return;
    }
    if (under != nullptr && under == Bars().pressed) restore = under;
    Bars().pressed = nullptr;
  }
  if (restore != nullptr) PostMessageW(restore, WM_SYSCOMMAND, SC_RESTORE, 0);
}

}  // namespace ui::internal
