// The screen: its back end on the screen thread, presentation of what
// changed, back-end events, screenshots and the screen-thread call.
#include "platform/ui/screen.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/win/codepage.h"

#include "platform/gdi/surface_dc.h"
#include "platform/ui/compositor.h"
#include "platform/ui/drop_files.h"
#include "platform/ui/input.h"
#include "platform/ui/input_internal.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// Holds the process's one screen back end and moves pictures out to it and events in from it.
// Drawing code marks areas dirty under StateLock; Present later composes them into one display
// image or sends each native window its own backing. Events polled from the back end reach a sink
// that turns them into activation, posted messages, file drops or input. The back end belongs to
// the thread that opened it, so ScreenBackend answers null elsewhere. Where both locks are held,
// StateLock is taken before SizeLock.
constexpr ULONGLONG kPresentIntervalMs = 16;

struct ScreenState {
  std::unique_ptr<screen::Backend> backend;  // the screen thread's
  // Zero means no screen is open. Other threads read it without a lock, hence atomic.
  std::atomic<DWORD> tid{0};
  SIZE size{1024, 768};  // SizeLock
  RECT work{0, 0, 1024, 768};
  cairo_surface_t* display = nullptr;  // composed back ends
  cairo_surface_t* overlay = nullptr;  // StateLock
  Region dirty;                        // screen coordinates, StateLock
  ULONGLONG lastPresent = 0;           // screen thread
  // Guards idleStep alone, so setting or fetching the step does not involve StateLock.
  std::mutex idleLock;
  std::function<bool()> idleStep;
};

ScreenState& S() {
  // Allocated once and not freed, so it stays usable while other statics are destroyed at exit.
  static auto* s = new ScreenState;
  return *s;
}

// What the desktop screen last got for each native window's opacity and
// shape (StateLock).
struct NativeLook {
  struct Cut {
    DWORD keyed = 0;
    COLORREF key = 0;
    bool perPixel = false;
    bool region = false;
    int rects = 0;
    cairo_rectangle_int_t extents{0, 0, 0, 0};
    bool operator==(const Cut& o) const {
      return keyed == o.keyed && key == o.key && perPixel == o.perPixel && region == o.region &&
             rects == o.rects && extents.x == o.extents.x && extents.y == o.extents.y &&
             extents.width == o.extents.width && extents.height == o.extents.height;
    }
  };
  // Starts opaque, so a window without constant alpha causes no opacity call.
  uint8_t opacity = 255;
  // False until the mask has been worked out once. A plain window's Cut equals the default one, so
  // the comparison alone could not tell that nothing was checked yet.
  bool checked = false;
  Cut cut;
  // Whether the back end holds a cut shape now and so needs a null shape to get the full rectangle
  // back.
  bool shaped = false;
  std::vector<uint8_t> mask;
};

std::unordered_map<HWND, NativeLook>& NativeLooks() {
  static auto* looks = new std::unordered_map<HWND, NativeLook>;
  return *looks;
}

// The id is the handle's value in 32 bits, and HwndOf turns it back. The round trip relies on
// handle values fitting; 0 stands for no window.
screen::NativeId IdOf(const Window& w) {
  return static_cast<screen::NativeId>(reinterpret_cast<uintptr_t>(w.hwnd));
}

HWND HwndOf(screen::NativeId id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

class Sink final : public screen::EventSink {
 public:
  void OnBackendEvent(const screen::BackendEvent& e) override {
    using Kind = screen::BackendEvent::Kind;
    switch (e.kind) {
      case Kind::FocusGained:
        // The window may have been destroyed between the event and its delivery, so the handle is
        // checked first.
        if (e.window != 0 && IsWindow(HwndOf(e.window))) ActivateFromScreen(HwndOf(e.window));
        break;
      case Kind::FocusLost: {
        // The active window is copied out under the lock, and the activation runs after the lock
        // is released.
        HWND active;
        {
          Lock lock(StateLock());
          active = ActiveWindowLocked();
        }
        // A loss told for a window that is not active changes nothing: if B gained the focus
        // before A's loss arrives, B stays active. A loss naming no window counts for whichever is
        // active.
        if (active != nullptr && (e.window == 0 || HwndOf(e.window) == active)) ActivateFromScreen(nullptr);
        break;
      }
      case Kind::CloseRequest:
        // Posted as the system menu's Close, so the window's own procedure decides what closing
        // means and polling does not wait for it.
        if (e.window != 0) PostMessageW(HwndOf(e.window), WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
      case Kind::Quit: PostQuitMessage(0); break;
      // Paths gather here, one event each, until DropComplete hands them over together.
      case Kind::DropFile: dropped_.push_back(win::FromUtf8(e.text)); break;
      case Kind::DropComplete: DeliverDrop(e.window); break;
      default:
        // Mouse, key and text events go to the input handler; with none set they are dropped.
        if (InputHandler h = GetInputHandler()) h(e);
        break;
    }
  }

 private:
  // The screen tells no drop point: the cursor's, when it lies on the window.
  void DeliverDrop(screen::NativeId window) {
    std::vector<std::wstring> paths;
    // Empties the member before delivery, so files of a later drop start a new list.
    paths.swap(dropped_);
    POINT at{};
    GetCursorPos(&at);
    RECT area{};
    // A cursor outside the window gives way to the window's centre: for an area of 100,50 to
    // 300,150 that is 200,100. Without a window or its rectangle the cursor's position stands.
    if (window != 0 && GetWindowRect(HwndOf(window), &area) && !PtInRect(&area, at)) {
      at = POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    }
    ui::DropFiles(at, paths);
  }

  std::vector<std::wstring> dropped_;
};

// The windows a closed screen left showing come back on a per-window screen
// opened after it, bottom to top, with the window system's focus on the
// active one (a composed screen draws them from the layer's own state).
void ShowNativeWindowsAgain(screen::Backend& b) {
  std::vector<WindowPtr> shown;
  HWND active;
  {
    Lock lock(StateLock());
    const std::vector<HWND>& tops = FindLocked(DesktopHandle())->children;
    // The children are kept topmost first, so the reverse walk shows the lowest window first and
    // the stacking comes out right.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      WindowPtr w = FindLocked(*it);
      if (w != nullptr && !w->messageOnly && w->tid == GetCurrentThreadId() && IsVisibleLocked(*w)) {
        shown.push_back(w);
      }
    }
    active = ActiveWindowLocked();
  }
  for (const WindowPtr& w : shown) {
    // Called with StateLock released, since it takes the lock itself and calls the back end
    // outside it.
    NativeWindowChanged(*w, true, false);
    // The native flag is tested after the call because a minimised window, or one whose creation
    // failed, still has no native window to focus.
    if (w->hwnd == active && w->native) b.SetInputFocus(IdOf(*w));
  }
}

void SetDesktopSizeLocked(SIZE size) {
  if (WindowPtr d = FindLocked(DesktopHandle())) {
    d->rect = RECT{0, 0, size.cx, size.cy};
    d->client = d->rect;
  }
}

}  // namespace

screen::EventSink& ScreenEventSink() {
  // One sink serves every poll, so the paths of a drop split over two polls stay together.
  static Sink sink;
  return sink;
}

bool IsScreenThread() { return S().tid.load() != 0 && S().tid.load() == GetCurrentThreadId(); }

screen::Backend* ScreenBackend() {
  screen::Backend* b = IsScreenThread() ? S().backend.get() : nullptr;
  // A lost back end counts as none, which stops drawing and window calls to it.
  return b != nullptr && !b->Lost() ? b : nullptr;
}

void PollScreenEvents() {
  // Goes to the back end directly, not through ScreenBackend: a lost one still has its Quit to
  // tell.
  if (screen::Backend* b = IsScreenThread() ? S().backend.get() : nullptr) b->PollEvents(ScreenEventSink());
}

// True when the calling thread is the screen thread or has just become it. A screen on another
// thread and a failed opening both end in ERROR_ACCESS_DENIED; the opening's error text is not
// passed on.
bool EnsureScreenForShow() {
  const DWORD tid = S().tid.load();
  if (tid == GetCurrentThreadId()) return true;
  if (tid == 0) {
    std::string error;
    if (ui::OpenScreen("", &error)) return true;
  }
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

// The display size and work area have a lock of their own: they are read
// with and without StateLock held.
std::mutex& SizeLock() {
  static auto* m = new std::mutex;
  return *m;
}

// Gives 1024x768 before the first screen opens, and the last screen's size after it closes.
SIZE DisplaySize() {
  std::lock_guard<std::mutex> lock(SizeLock());
  return S().size;
}

RECT WorkArea() {
  std::lock_guard<std::mutex> lock(SizeLock());
  return S().work;
}

cairo_surface_t* OverlayLocked() {
  ScreenState& s = S();
  // Made on first use at the current display size. OpenScreen drops it, so the next use fits the
  // new screen.
  if (s.overlay == nullptr) {
    const SIZE size = DisplaySize();
    s.overlay = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
  }
  return s.overlay;
}

void ScreenDirtyLocked(const RECT& rc) {
  ScreenState& s = S();
  RECT r;
  const SIZE size = DisplaySize();
  const RECT all{0, 0, size.cx, size.cy};
  // Clips to the display: with 1024x768, the area 1000,700 to 1100,800 adds 1000,700 to 1024,768.
  // An area wholly outside adds nothing.
  if (!IntersectRect(&r, &rc, &all)) return;
  if (s.dirty == nullptr) s.dirty = NewRegion();
  Region add = RectRegion(r);
  cairo_region_union(s.dirty.get(), add.get());
}

// Brings a top-level window's native window in line with its state, creating it at the first
// showing. The state is read under StateLock, but the back end is called without it.
void NativeWindowChanged(Window& top, bool shown, bool activate) {
  screen::Backend* b = ScreenBackend();
  if (b == nullptr || b->GetMode() != screen::Mode::PerWindow || top.messageOnly) return;
  RECT rect;
  screen::NativeWindowDesc desc;
  bool create;
  {
    Lock lock(StateLock());
    // No shell shows minimised windows here: they leave the screen.
    if ((top.style & WS_MINIMIZE) != 0) shown = false;
    rect = top.rect;
    create = shown && !top.native;
    if (create) {
      desc.rect = rect;
      desc.topmost = (top.exStyle & WS_EX_TOPMOST) != 0;
      desc.toolWindow = (top.exStyle & WS_EX_TOOLWINDOW) != 0;
      desc.popupMenu = top.cls != nullptr && top.cls->name == L"#32768";
      desc.tooltip = top.cls != nullptr && top.cls->name == L"tooltips_class32";
      desc.title = win::ToUtf8(top.text);
    }
  }
  if (create) {
    // On failure the native flag stays false, so the next showing tries again.
    if (!b->CreateNative(IdOf(top), desc)) return;
    Lock lock(StateLock());
    top.native = true;
    // The new native window has no picture yet; marking the window dirty makes the next Present
    // send one.
    MarkDirtyLocked(top, nullptr);
  }
  // Hiding a window that never had a native window ends here.
  if (!top.native) return;
  b->MoveNative(IdOf(top), rect);
  b->ShowNative(IdOf(top), shown, activate);
}

// Raises a window and then its visible owned windows, lowest first, so they stay above it in their
// own order.
void RaiseNative(HWND top, bool focus) {
  screen::Backend* b = ScreenBackend();
  if (b == nullptr || b->GetMode() != screen::Mode::PerWindow) return;
  std::vector<screen::NativeId> owned;  // bottom to top
  bool native;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(top);
    if (w == nullptr) return;
    native = w->native;
    const std::vector<HWND>& tops = FindLocked(DesktopHandle())->children;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
      WindowPtr o = FindLocked(*it);
      if (o == nullptr || o == w || !o->native || !IsVisibleLocked(*o)) continue;
      // Follows the whole chain of owners: if D is owned by C and C by the raised window, both C
      // and D are raised.
      for (WindowPtr up = FindLocked(o->owner); up != nullptr; up = FindLocked(up->owner)) {
        if (up == w) {
          owned.push_back(IdOf(*o));
          break;
        }
      }
    }
  }
  const auto id = static_cast<screen::NativeId>(reinterpret_cast<uintptr_t>(top));
  if (native && focus) b->SetInputFocus(id);
  if (native && !focus) b->RaiseNative(id);
  for (screen::NativeId id : owned) b->RaiseNative(id);
}

void NativeWindowGone(Window& top) {
  screen::Backend* b = ScreenBackend();
  if (b == nullptr || !top.native) return;
  b->DestroyNative(IdOf(top));
  top.native = false;
  Lock lock(StateLock());
  // A later window may get the same handle value; a look left behind would make its opacity and
  // shape seem already sent.
  NativeLooks().erase(top.hwnd);
}

namespace {

// Shows a top-level window's dirty area on its native window, the caret
// inverted for the moment of the copy only: the backing stays as painted.
void PresentNativeLocked(screen::Backend* b, Window& w) {
  std::vector<RECT> rects;
  for (int i = 0; i < cairo_region_num_rectangles(w.dirty.get()); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(w.dirty.get(), i, &r);
    // Cairo gives width and height, RECT wants far edges: x 10 and width 20 become left 10, right
    // 30.
    rects.push_back(RECT{r.x, r.y, r.x + r.width, r.y + r.height});
  }
  w.dirty.reset();
  cairo_surface_t* backing = BackingLocked(w);
  const bool caret = InvertCaretLocked(w, backing, POINT{0, 0}, nullptr);
  b->PresentNative(IdOf(w), backing, rects.data(), rects.size());
  // Inverting a second time restores the pixels. StateLock is held throughout, so no painting
  // under that lock falls between the two.
  if (caret) InvertCaretLocked(w, backing, POINT{0, 0}, nullptr);
}

// What the desktop screen last got for each native window's opacity and shape.
// Constant alpha becomes the window's opacity; the window region, colour-key
// pixels and alpha 0 cut its shape (partial alpha shows opaque).
void ApplyNativeLookLocked(screen::Backend* b, Window& w, bool repainted) {
  NativeLook& look = NativeLooks()[w.hwnd];
  const bool layered = (w.exStyle & WS_EX_LAYERED) != 0;
  // Alpha counts only with both the layered style and LWA_ALPHA. Losing either brings 255 back,
  // which the comparison below then sends.
  const uint8_t opacity = layered && (w.layeredFlags & LWA_ALPHA) != 0 ? w.alpha : 255;
  if (opacity != look.opacity) {
    b->SetNativeOpacity(IdOf(w), opacity);
    look.opacity = opacity;
  }
  // The mask is worked out again only when the picture or what cuts it changed.
  NativeLook::Cut cut;
  if (layered) cut = NativeLook::Cut{w.layeredFlags & LWA_COLORKEY, w.colorKey, w.perPixelAlpha};
  if (w.windowRgn != nullptr) {
    cairo_region_get_extents(w.windowRgn.get(), &cut.extents);
    cut.rects = cairo_region_num_rectangles(w.windowRgn.get());
    cut.region = true;
  }
  // A repaint forces the work even with an equal cut, because colour-key and alpha pixels may have
  // moved within the picture.
  if (!repainted && cut == look.cut && look.checked) return;
  look.cut = cut;
  look.checked = true;
  std::vector<uint8_t> mask;
  if (!ShapeMaskLocked(w, &mask)) {
    if (look.shaped) b->SetNativeShape(IdOf(w), nullptr, 0, 0);
    look.shaped = false;
    look.mask.clear();
    return;
  }
  // A repaint that leaves the mask byte for byte the same sends nothing.
  if (!look.shaped || mask != look.mask) {
    b->SetNativeShape(IdOf(w), mask.data(), cairo_image_surface_get_width(w.backing),
                      cairo_image_surface_get_height(w.backing));
  }
  look.shaped = true;
  look.mask = std::move(mask);
}

}  // namespace

void Present(bool force) {
  ScreenState& s = S();
  screen::Backend* b = ScreenBackend();
  if (b == nullptr) return;
  const ULONGLONG now = GetTickCount64();
  // Drops unforced calls that come too soon: after a present at 1000, one at 1010 returns and one
  // at 1016 goes on. The dirty regions stay for a later call.
  if (!force && now - s.lastPresent < kPresentIntervalMs) return;
  // Input made before the windows shown since the last time come on screen
  // is older than they are: what the window system holds joins the stream first.
  const bool unseen = AnyWindowUnseen();
  // Polled before StateLock is taken, since the sink takes that lock itself.
  if (unseen) PollScreenEvents();
  Lock lock(StateLock());
  if (unseen) NoteWindowsSeenLocked();
  if (b->GetMode() == screen::Mode::Composed) {
    CheckMinimizedBarsLocked();
    // Leaves lastPresent alone, so the first change after a quiet spell is not held back.
    if (s.dirty == nullptr || cairo_region_is_empty(s.dirty.get())) return;
    // Kept from one present to the next, as only the dirty part is composed again. CloseScreen
    // destroys it, so a new screen gets one of its own size.
    if (s.display == nullptr) {
      const SIZE size = DisplaySize();
      s.display = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    }
    ComposeLocked(s.display, s.dirty.get(), s.overlay);
    std::vector<RECT> rects;
    for (int i = 0; i < cairo_region_num_rectangles(s.dirty.get()); ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(s.dirty.get(), i, &r);
      rects.push_back(RECT{r.x, r.y, r.x + r.width, r.y + r.height});
    }
    s.dirty.reset();
    // The screen-wide region drives composed mode; the windows' own regions are emptied with it so
    // they do not keep growing.
    for (HWND h : FindLocked(DesktopHandle())->children) {
      if (WindowPtr w = FindLocked(h)) w->dirty.reset();
    }
    b->PresentComposed(s.display, rects.data(), rects.size());
  } else {
    s.dirty.reset();
    for (HWND h : FindLocked(DesktopHandle())->children) {
      WindowPtr w = FindLocked(h);
      if (w == nullptr || !w->native) continue;
      // Read before PresentNativeLocked clears the region, because the look needs to know about
      // the repaint too.
      const bool changed = w->dirty != nullptr;
      if (changed) PresentNativeLocked(b, *w);
      // Runs for unpainted windows as well: opacity or the window region can change without a
      // repaint.
      ApplyNativeLookLocked(b, *w, changed);
    }
  }
  s.lastPresent = now;
}

bool RunIdleStep() {
  std::function<bool()> step;
  {
    std::lock_guard<std::mutex> lock(S().idleLock);
    // A copy is run after the lock is released, so the step may itself call SetIdleStep.
    step = S().idleStep;
  }
  return step ? step() : false;
}

}  // namespace ui::internal

namespace ui {

using namespace internal;

bool OpenScreen(const std::string& name, std::string* error) {
  ScreenState& s = S();
  if (s.tid.load() != 0) {
    if (error != nullptr) *error = "a screen is open already";
    return false;
  }
  std::string chosen = name;
  if (chosen.empty()) {
    const char* env = std::getenv("PELK_SCREEN");
    // A variable that is set but empty counts as unset.
    chosen = env != nullptr && env[0] != '\0' ? env : "headless";
  }
  std::string why;
  // Held in a local until everything is ready; a failed start leaves the screen state untouched.
  std::unique_ptr<screen::Backend> b = screen::OpenBackend(chosen, &why);
  if (b == nullptr) {
    if (error != nullptr) *error = why;
    return false;
  }
  ThreadState& t = CurrentThread();
  const SIZE size = b->GetDisplaySize();
  {
    Lock lock(StateLock());
    {
      std::lock_guard<std::mutex> sizeLock(SizeLock());
      s.size = size;
      s.work = b->GetWorkArea();
    }
    SetDesktopSizeLocked(size);
    if (s.overlay != nullptr) {
      cairo_surface_destroy(s.overlay);
      s.overlay = nullptr;
    }
    // The whole display starts dirty, so the first composed present draws all of it.
    s.dirty = RectRegion(RECT{0, 0, size.cx, size.cy});
  }
  gdi::SetDefaultDeviceMetrics(size, GetScreenDpi());
  DefaultClockForScreen(b->PrefersVirtualClock());
  s.backend = std::move(b);
  t.sleepBackend.store(s.backend.get());
  // Stored after the back end is in place, since a non-zero id tells other threads a screen is
  // open. It must also precede the call below, which reaches the back end through ScreenBackend.
  s.tid.store(t.tid);
  if (s.backend->GetMode() == screen::Mode::PerWindow) ShowNativeWindowsAgain(*s.backend);
  return true;
}

void CloseScreen() {
  ScreenState& s = S();
  if (!IsScreenThread()) return;
  ThreadState& t = CurrentThread();
  // Cleared before the back end is destroyed; otherwise another thread posting a message could
  // wake an object already gone.
  t.sleepBackend.store(nullptr);
  win::SetQueueExtension(&t);  // waits out a poster waking the old back end
  {
    Lock lock(StateLock());
    // With the flags cleared, a later per-window screen creates its native windows anew.
    for (const WindowPtr& w : AllWindowsLocked()) w->native = false;
    if (s.display != nullptr) cairo_surface_destroy(s.display);
    s.display = nullptr;
    s.dirty.reset();
  }
  s.backend.reset();
  // Reset last, so no other thread can open a new screen while the old back end is being
  // destroyed.
  s.tid.store(0);
}

bool IsScreenOpen() { return S().tid.load() != 0; }
DWORD GetScreenThreadId() { return S().tid.load(); }

std::string GetScreenName() {
  // Other threads may not touch the back end, so they learn just that a screen is open.
  if (!IsScreenThread()) return IsScreenOpen() ? "open" : "";
  return S().backend != nullptr ? S().backend->Name() : "";
}

LRESULT RunOnScreenThread(const std::function<LRESULT()>& fn) {
  const DWORD tid = S().tid.load();
  // A direct call on the screen thread keeps it from waiting for itself.
  if (tid == 0 || tid == GetCurrentThreadId()) return fn();
  return RunOnThread(tid, fn);
}

void SetIdleStep(std::function<bool()> step) {
  std::lock_guard<std::mutex> lock(S().idleLock);
  S().idleStep = std::move(step);
}

namespace {

// Copies a rectangle starting at x0, y0 into straight-alpha pixels. Parts outside the source stay
// 0, that is transparent.
void CopyOut(cairo_surface_t* src, int x0, int y0, int width, int height, Image* out) {
  // Finishes pending cairo drawing before the pixels are read straight from memory.
  cairo_surface_flush(src);
  out->width = width;
  out->height = height;
  out->pixels.assign(static_cast<size_t>(width) * height, 0);
  const int sw = cairo_image_surface_get_width(src);
  const int sh = cairo_image_surface_get_height(src);
  const int stride = cairo_image_surface_get_stride(src);
  const unsigned char* data = cairo_image_surface_get_data(src);
  for (int y = 0; y < height; ++y) {
    if (y + y0 < 0 || y + y0 >= sh) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y + y0) * stride);
    for (int x = 0; x < width; ++x) {
      if (x + x0 < 0 || x + x0 >= sw) continue;
      // Unpremultiply: cairo keeps premultiplied alpha.
      const uint32_t p = row[x + x0];
      const uint32_t a = p >> 24;
      // Fully opaque and fully transparent pixels need no conversion, and alpha 0 would divide by
      // zero below.
      if (a == 0 || a == 255) {
        out->pixels[static_cast<size_t>(y) * width + x] = p;
        continue;
      }
      // Divides by alpha with rounding: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
      // cap keeps a colour larger than its alpha from spilling into the next channel.
      auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      out->pixels[static_cast<size_t>(y) * width + x] =
          (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
    }
  }
}

}  // namespace

bool CaptureScreen(Image* out) {
  if (out == nullptr) return false;
  const SIZE size = DisplaySize();
  Lock lock(StateLock());
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
  // Composed afresh into its own image, so the capture includes changes not yet presented and
  // leaves the dirty region for Present.
  ComposeLocked(img, nullptr, S().overlay);
  CopyOut(img, 0, 0, size.cx, size.cy, out);
  cairo_surface_destroy(img);
  return true;
}

bool CaptureWindow(HWND hwnd, Image* out) {
  if (out == nullptr) return false;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr) return false;
  WindowPtr top = TopLevelLocked(*w);
  const POINT o = TopOriginLocked(*w, false);
  // A child's pixels are read from its top-level window's backing: one at 20,30 sized 100x50 takes
  // columns 20 to 119 and rows 30 to 79.
  CopyOut(BackingLocked(*top), o.x, o.y, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, out);
  return true;
}

}  // namespace ui
