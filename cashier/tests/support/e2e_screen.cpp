/*
 * Looks at the till from outside and compares it with its skin. The first functions ask the X
 * server which top-level windows are shown or focused. SkinLayout loads a skin into a window of
 * its own and reports where elements lie and how a panel looks. The remaining helpers turn those
 * positions into screen points and compare or measure pictures.
 */
#include "cashier/tests/support/e2e_screen.h"

#include <algorithm>
#include <map>

#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

// Last: its macros (Bool, Status, None) would clash with the layer's headers.
#include <X11/Xlib.h>

namespace cashier::e2etest {

namespace {

// A window of the till may go between the listing and the question about it.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::vector<RECT> ShownTopWindows(_XDisplay* display) {
  std::vector<RECT> shown;
  // Errors of earlier requests are brought in before the handler is swapped, so they still reach
  // the previous one.
  XSync(display, False);
  const XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) count = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    // A window that has gone since the listing makes the call fail and is skipped, as is one that
    // is not mapped and viewable.
    if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable) continue;
    // The parent is the root window, so x and y are already screen coordinates.
    shown.push_back(RECT{a.x, a.y, a.x + a.width, a.y + a.height});
  }
  if (children) XFree(children);
  // X reports errors late. Without this sync, one caused by the calls above could arrive after the
  // previous handler is back, and Xlib's default handler ends the process.
  XSync(display, False);
  XSetErrorHandler(previous);
  return shown;
}

std::optional<RECT> FocusedTopWindow(_XDisplay* display) {
  XSync(display, False);
  const XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  std::optional<RECT> found;
  // Up from the focus window to the root's child: the top-level window.
  const Window rootWindow = DefaultRootWindow(display);
  // The focus may be none or PointerRoot, which are not windows to climb from; the result is then
  // empty. For a focused child of a top-level window, the first pass moves to that window and the
  // second finds the root as its parent and takes its rectangle.
  for (Window w = focus; w != 0 && w != PointerRoot && w != rootWindow;) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &count)) break;
    // The list of children is not needed here, but XQueryTree allocates it and the caller has to
    // free it.
    if (children) XFree(children);
    if (parent == rootWindow) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable)
        found = RECT{a.x, a.y, a.x + a.width, a.y + a.height};
      break;
    }
    w = parent;
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  return found;
}

std::optional<RECT> ShownWindowOfSize(_XDisplay* display, int width, int height) {
  for (const RECT& r : ShownTopWindows(display))
    if (r.right - r.left == width && r.bottom - r.top == height) return r;
  return std::nullopt;
}

std::optional<RECT> LargestShownWindow(_XDisplay* display) {
  std::optional<RECT> largest;
  // Widened to long before multiplying. The strict comparison below keeps the first of two windows
  // of equal area.
  auto area = [](const RECT& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); };
  for (const RECT& r : ShownTopWindows(display))
    if (!largest || area(r) > area(*largest)) largest = r;
  return largest;
}

SkinLayout::SkinLayout(void* skin, const skin_ids::SkinWindowIds& ids)
    : window_(std::make_unique<skin_tests::SkinnedWindow>(skin, ids)) {
  // A skin window that reported an error is not placed.
  if (window_->code() != QVS_OK) return;
  window_->Place(RECT{});
  pelk::testing::Pump();
}

SkinLayout::~SkinLayout() = default;

SIZE SkinLayout::Size() const {
  RECT r{};
  GetWindowRect(window_->hwnd(), &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void SkinLayout::Resize(SIZE size) {
  // SWP_NOMOVE makes the two zeros meaningless: the window keeps its position. The pump lets it
  // handle the new size before elements are asked for.
  SetWindowPos(window_->hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  pelk::testing::Pump();
}

std::optional<RECT> SkinLayout::Element(const wchar_t* path, const wchar_t* panel) const {
  const HWND hwnd = window_->hwnd();
  const bool wasShown = panel == nullptr || qvsIsElementVisible(hwnd, nullptr, panel, nullptr) != 0;
  // An element in a hidden panel is measured with the panel shown for a moment. It is hidden again
  // before the early return below, so a path that was not found leaves the skin as it was.
  if (!wasShown) qvsSetElementVisible(hwnd, nullptr, panel, 1, nullptr, 1);
  pelk::testing::Pump();
  RECT r{};
  const bool found = qvsGetElementClientPos(hwnd, nullptr, path, &r, nullptr, 0) == QVS_OK;
  if (!wasShown) qvsSetElementVisible(hwnd, nullptr, panel, 0, nullptr, 1);
  if (!found || IsRectEmpty(&r)) return std::nullopt;
  // Client to window coordinates.
  RECT window{};
  GetWindowRect(hwnd, &window);
  // With the window at (100,50) and its client area at (104,80), an element at client (10,10) goes
  // to screen (114,90) and then to (14,40) in the window.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  OffsetRect(&r, -window.left, -window.top);
  return r;
}

pelk::testing::ScreenImage SkinLayout::Face(const wchar_t* shown,
                                            const std::vector<const wchar_t*>& hidden) const {
  const HWND hwnd = window_->hwnd();
  // The states are all noted before the first change, so a path given twice still gets its
  // original state back.
  std::vector<std::pair<const wchar_t*, int>> was;
  for (const wchar_t* path : hidden)
    was.emplace_back(path, qvsIsElementVisible(hwnd, nullptr, path, nullptr));
  was.emplace_back(shown, qvsIsElementVisible(hwnd, nullptr, shown, nullptr));
  for (const wchar_t* path : hidden) qvsSetElementVisible(hwnd, nullptr, path, 0, nullptr, 1);
  // Shown after the others are hidden, so a path that is also in `hidden` is visible in the
  // picture.
  qvsSetElementVisible(hwnd, nullptr, shown, 1, nullptr, 1);
  pelk::testing::Pump();
  pelk::testing::ScreenImage face = pelk::testing::CaptureWindowImage(hwnd);
  for (const auto& [path, visible] : was) qvsSetElementVisible(hwnd, nullptr, path, visible, nullptr, 1);
  pelk::testing::Pump();
  return face;
}

// The share of pixels that are exactly equal: 3 of 4 gives 0.75. Different sizes or an empty
// picture give 0, which also avoids dividing by zero.
double Likeness(const pelk::testing::ScreenImage& a, const pelk::testing::ScreenImage& b) {
  if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 0;
  size_t same = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) same += a.rgb[i] == b.rgb[i];
  return static_cast<double>(same) / static_cast<double>(a.rgb.size());
}

// `rect` is relative to the corner of `origin`, as SkinLayout::Element returns it: (14,40)-(34,50)
// in a window at (100,50) gives (124,95).
POINT CentreOn(const RECT& origin, const RECT& rect) {
  return POINT{origin.left + (rect.left + rect.right) / 2, origin.top + (rect.top + rect.bottom) / 2};
}

pelk::testing::ScreenImage Crop(const pelk::testing::ScreenImage& screen, const RECT& r) {
  return screen.Crop(r.left, r.top, r.right, r.bottom);
}

// Takes the most frequent colour as the background and counts the rest: 100 pixels with 90 of one
// colour give 10, while a plain or empty area gives 0.
int InkIn(const pelk::testing::ScreenImage& screen, const RECT& area) {
  const pelk::testing::ScreenImage part = Crop(screen, area);
  std::map<uint32_t, int> counts;
  for (uint32_t p : part.rgb) ++counts[p];
  int most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  return static_cast<int>(part.rgb.size()) - most;
}

}  // namespace cashier::e2etest
