// The window handle table: 32-bit handles (index in the low word, a reuse
// counter in the high word), the desktop window, and tree helpers.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// One entry of the table. The counter starts at 1 and skips 0 when it wraps, so the high word of a
// handle is never zero: the first handle for index 1 is 0x00010001.
struct Slot {
  WindowPtr window;
  uint16_t reuse = 1;
};

struct Table {
  std::vector<Slot> slots{Slot{}};  // index 0 is never used
  // Released indexes go in at the front and are taken from the back, so the one that has been free
  // longest is used first. After freeing 5 and then 8, the next window gets 5.
  std::vector<uint16_t> free;
  WindowPtr desktop;
};

// Built on first use, because g_desktop needs it while statics are still being initialized. Never
// deleted, so it outlives statics destroyed at exit.
Table& TheTable() {
  static auto* t = new Table;
  return *t;
}

uint32_t IndexOf(HWND h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h) & 0xFFFF); }
uint32_t ReuseOf(HWND h) { return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(h) >> 16) & 0xFFFF); }
// Index 5 with counter 2 gives 0x00020005; IndexOf and ReuseOf take it apart again.
HWND MakeHandle(uint32_t index, uint32_t reuse) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>((reuse << 16) | index));
}

// Makes the desktop window on the first call. Its client area equals its rectangle, so a top-level
// window's position relative to it is already its screen position.
WindowPtr DesktopLocked() {
  Table& t = TheTable();
  if (t.desktop == nullptr) {
    auto d = std::make_shared<Window>();
    d->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_POPUP;
    // Runs with StateLock held, so DisplaySize must not take that lock itself.
    const SIZE size = DisplaySize();
    d->rect = RECT{0, 0, size.cx, size.cy};
    d->client = RECT{0, 0, size.cx, size.cy};
    d->proc = DefWindowProcW;
    d->text = L"";
    t.desktop = d;
    AllocHandleLocked(d);
  }
  return t.desktop;
}

}  // namespace

// Guards the table and the windows in it. It is not recursive: code that holds it must use the
// ...Locked functions and may not call Get, GetWindow or others that lock it again.
std::mutex& StateLock() {
  static auto* m = new std::mutex;
  return *m;
}

// Runs when the last WindowPtr goes, which may be after the handle was freed. Whoever still holds
// a pointer can thus go on using the backing.
Window::~Window() {
  if (backing != nullptr) cairo_surface_destroy(backing);
}

bool Window::IsTopLevel() const { return parent == DesktopHandle(); }

namespace {

// Made when the library loads, so that callers holding StateLock can ask for it.
const HWND g_desktop = [] {
  Lock lock(StateLock());
  return DesktopLocked()->hwnd;
}();

}  // namespace

// Reads a constant, so it works with or without StateLock held. Until g_desktop has been
// initialized it gives null.
HWND DesktopHandle() { return g_desktop; }

// Gives w a slot and sets w->hwnd. A free slot is used before the table grows; null when all
// indexes from 1 to 0xFFFF are taken, since the index must fit the low word.
HWND AllocHandleLocked(const WindowPtr& w) {
  Table& t = TheTable();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    if (t.slots.size() > 0xFFFF) return nullptr;
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  Slot& s = t.slots[index];
  s.window = w;
  w->hwnd = MakeHandle(index, s.reuse);
  return w->hwnd;
}

// Empties the slot and raises its counter, so old copies of the handle stop matching: after
// 0x00010007 is freed, index 7 comes back as 0x00020007. It goes by the index alone, so hwnd must
// be the slot's current handle.
void FreeHandleLocked(HWND hwnd) {
  Table& t = TheTable();
  const uint32_t index = IndexOf(hwnd);
  if (index == 0 || index >= t.slots.size()) return;
  Slot& s = t.slots[index];
  s.window.reset();
  s.reuse = static_cast<uint16_t>(s.reuse == 0xFFFF ? 1 : s.reuse + 1);
  t.free.insert(t.free.begin(), static_cast<uint16_t>(index));  // reuse the oldest slot last
}

// Null for a handle that is unknown, out of date or of a dead window. Leaves the last error alone,
// which suits callers for whom a missing window is normal.
WindowPtr FindLocked(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  const uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
  // IndexOf and ReuseOf look at the low 32 bits only. Without this test a larger value, such as
  // HWND_MESSAGE on a 64-bit system, could match a real window.
  if (v > 0xFFFFFFFFu) return nullptr;
  Table& t = TheTable();
  const uint32_t index = IndexOf(hwnd);
  if (index == 0 || index >= t.slots.size()) return nullptr;
  Slot& s = t.slots[index];
  // The counter tells a former window of this slot from the present one. A window marked dead is
  // refused even while its slot is still filled.
  if (s.window == nullptr || s.reuse != ReuseOf(hwnd) || s.window->dead) return nullptr;
  return s.window;
}

// FindLocked for public calls, where a bad handle is the caller's error and has to show in
// GetLastError.
WindowPtr GetLocked(HWND hwnd) {
  WindowPtr w = FindLocked(hwnd);
  if (w == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// The pointer keeps the object alive after the lock is released, but not the window itself. Take
// the lock again before reading or changing its fields.
WindowPtr Get(HWND hwnd) {
  Lock lock(StateLock());
  return GetLocked(hwnd);
}

// Goes in slot order, which is neither creation nor stacking order once slots have been reused.
// The desktop and message-only windows are included.
std::vector<WindowPtr> AllWindowsLocked() {
  std::vector<WindowPtr> out;
  for (const Slot& s : TheTable().slots) {
    if (s.window != nullptr && !s.window->dead) out.push_back(s.window);
  }
  return out;
}

// True only if the window and each ancestor below the desktop have WS_VISIBLE. A parent that can
// no longer be found counts as hidden.
bool IsVisibleLocked(const Window& w) {
  const Window* cur = &w;
  const HWND desktop = DesktopHandle();
  while (cur != nullptr && cur->hwnd != desktop) {
    if ((cur->style & WS_VISIBLE) == 0) return false;
    // A top-level window ends the walk without looking the desktop up: some
    // callers ask on every mouse move.
    if (cur->parent == desktop) return true;
    WindowPtr p = FindLocked(cur->parent);
    if (p == nullptr) return cur->parent == desktop;
    if (p->hwnd == desktop) return true;
    // p ends with this pass of the loop, yet cur stays valid: the table also holds the window, and
    // the caller's lock keeps it there.
    cur = p.get();
  }
  return true;
}

// Looks w up first to get a shared pointer, so the result is null if w is already dead. If a
// parent is missing, the last window reached is returned.
WindowPtr TopLevelLocked(const Window& w) {
  WindowPtr cur = FindLocked(w.hwnd);
  while (cur != nullptr && !cur->IsTopLevel()) {
    WindowPtr p = FindLocked(cur->parent);
    if (p == nullptr) break;
    cur = p;
  }
  return cur;
}

// Adds up the positions on the way to the desktop. A child at (10, 20) in a top-level window at
// (100, 50) whose client area starts at (4, 23) lies at (114, 93). With client set, the window's
// own client offset is added too.
POINT ScreenOriginLocked(const Window& w, bool client) {
  POINT pt{w.rect.left, w.rect.top};
  if (client) {
    pt.x += w.client.left;
    pt.y += w.client.top;
  }
  // A top-level window's origin is already in screen coordinates; skipping
  // the desktop's look-up matters to callers that convert on every mouse move.
  if (w.parent == DesktopHandle()) return pt;
  WindowPtr p = FindLocked(w.parent);
  while (p != nullptr && p->hwnd != DesktopHandle()) {
    pt.x += p->rect.left + p->client.left;
    pt.y += p->rect.top + p->client.top;
    p = FindLocked(p->parent);
  }
  return pt;
}

// The same sum, but relative to the top-level window's corner, whose own position is left out. The
// child in the example above gives (14, 43).
POINT TopOriginLocked(const Window& w, bool client) {
  POINT pt{0, 0};
  if (client) {
    pt.x = w.client.left;
    pt.y = w.client.top;
  }
  const Window* cur = &w;
  while (!cur->IsTopLevel()) {
    pt.x += cur->rect.left;
    pt.y += cur->rect.top;
    WindowPtr p = FindLocked(cur->parent);
    if (p == nullptr) break;
    pt.x += p->client.left;
    pt.y += p->client.top;
    cur = p.get();
  }
  return pt;
}

RECT ScreenRectLocked(const Window& w) {
  const POINT o = ScreenOriginLocked(w, false);
  return RECT{o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
}

Region NewRegion() { return Region(cairo_region_create()); }

// An empty or inverted rectangle gives an empty region, so cairo never gets a negative width or
// height.
Region RectRegion(const RECT& rc) {
  if (rc.right <= rc.left || rc.bottom <= rc.top) return NewRegion();
  cairo_rectangle_int_t r{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
  return Region(cairo_region_create_rectangle(&r));
}

// Null gives an empty region, so the result can go straight to cairo's region functions.
Region CopyRegion(const cairo_region_t* r) {
  return Region(r == nullptr ? cairo_region_create() : cairo_region_copy(r));
}

// Asks for the size first, then reads the data into a buffer of that size. Null means the region
// could not be read, while a region without rectangles gives an empty Region.
Region RegionFromHrgn(HRGN hrgn) {
  const DWORD size = GetRegionData(hrgn, 0, nullptr);
  if (size == 0) return nullptr;
  std::vector<uint8_t> buf(size);
  auto* data = reinterpret_cast<RGNDATA*>(buf.data());
  if (GetRegionData(hrgn, size, data) == 0) return nullptr;
  Region out = NewRegion();
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    cairo_rectangle_int_t r{rects[i].left, rects[i].top, rects[i].right - rects[i].left,
                            rects[i].bottom - rects[i].top};
    cairo_region_union_rectangle(out.get(), &r);
  }
  return out;
}

// Builds the region data by hand, makes a temporary region from it and copies that into hrgn,
// because the caller's handle must stay the same. Null r makes hrgn empty.
bool RegionToHrgn(const cairo_region_t* r, HRGN hrgn) {
  const int n = r == nullptr ? 0 : cairo_region_num_rectangles(r);
  std::vector<uint8_t> buf(sizeof(RGNDATAHEADER) + sizeof(RECT) * static_cast<size_t>(n));
  auto* data = reinterpret_cast<RGNDATA*>(buf.data());
  data->rdh.dwSize = sizeof(RGNDATAHEADER);
  data->rdh.iType = RDH_RECTANGLES;
  data->rdh.nCount = static_cast<DWORD>(n);
  data->rdh.nRgnSize = static_cast<DWORD>(sizeof(RECT) * n);
  RECT* rects = reinterpret_cast<RECT*>(data->Buffer);
  RECT bound{0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(r, i, &c);
    rects[i] = RECT{c.x, c.y, c.x + c.width, c.y + c.height};
    // UnionRect ignores empty rectangles, so the starting (0, 0, 0, 0) does not pull the origin
    // into the bounds.
    UnionRect(&bound, &bound, &rects[i]);
  }
  data->rdh.rcBound = bound;
  HRGN tmp = ExtCreateRegion(nullptr, static_cast<DWORD>(buf.size()), data);
  if (tmp == nullptr) return false;
  const bool ok = CombineRgn(hrgn, tmp, nullptr, RGN_COPY) != ERROR;
  DeleteObject(tmp);
  return ok;
}

}  // namespace ui::internal

HWND GetDesktopWindow() { return ui::internal::DesktopHandle(); }
