// Internal: the window object, the per-thread state of the layer, and the
// seams the input router, message boxes and window marks build on.
//
// One lock (StateLock) guards every window, class and thread-state field.
// It is never held while a window procedure, hook or timer procedure runs.
#pragma once

#include <cairo.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/hooks.h"
#include "platform/ui/screen/backend.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"
#include "platform/win/message.h"
#include "platform/win/thread.h"

namespace ui {
class WindowMark;
}  // namespace ui

namespace ui::internal {

std::mutex& StateLock();
using Lock = std::unique_lock<std::mutex>;

struct RegionDeleter {
  void operator()(cairo_region_t* r) const { cairo_region_destroy(r); }
};
using Region = std::unique_ptr<cairo_region_t, RegionDeleter>;
Region NewRegion();
Region RectRegion(const RECT& rc);
Region CopyRegion(const cairo_region_t* r);
// Reads an HRGN into a cairo region (null when the handle is bad).
Region RegionFromHrgn(HRGN hrgn);
// Copies a cairo region into an existing HRGN.
bool RegionToHrgn(const cairo_region_t* r, HRGN hrgn);

struct WindowClass {
  std::wstring name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int clsExtra = 0;
  int wndExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON iconSmall = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCWSTR menuName = nullptr;
  std::vector<uint8_t> extra;
  int windows = 0;
};

// Classes: by name or atom (MAKEINTATOM); null when unknown. A standard class
// (ui::AddSystemClass) is made on its first look-up by name.
std::shared_ptr<WindowClass> FindClassLocked(LPCWSTR nameOrAtom);
// The standard class of that name (case ignored), else null.
const WNDCLASSEXW* FindSystemClass(LPCWSTR name);

inline constexpr uint64_t kNotSeenYet = UINT64_MAX;

struct Window {
  HWND hwnd = nullptr;
  DWORD tid = 0;  // 0: the desktop window, which answers on any thread
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // the desktop window for top-level windows
  HWND owner = nullptr;
  HWND lastActivePopup = nullptr;  // root owners: the last window of theirs activated
  bool messageOnly = false;
  std::vector<HWND> children;  // z-order, top first
  RECT rect{};                 // in the parent's client coordinates (screen for top-level)
  RECT client{};               // in window coordinates
  std::wstring text;
  UINT_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  HICON icons[2] = {nullptr, nullptr};
  std::vector<uint8_t> extra;
  std::vector<std::pair<std::wstring, HANDLE>> props;

  // Painting (window coordinates).
  Region update;  // null: nothing to paint
  bool eraseNeeded = false;
  bool frameNeeded = false;
  bool internalPaint = false;
  bool redrawOff = false;  // WM_SETREDRAW FALSE
  bool activeCaption = false;
  Region windowRgn;   // SetWindowRgn; null: the whole window
  RECT normalRect{};  // before maximise or minimise

  // Layered windows.
  BYTE alpha = 255;
  COLORREF colorKey = 0;
  DWORD layeredFlags = 0;
  bool perPixelAlpha = false;  // UpdateLayeredWindow with AC_SRC_ALPHA; else the backing shows opaque

  // Top-level windows: the backing surface and its dirty area (window coordinates).
  cairo_surface_t* backing = nullptr;
  Region dirty;
  bool native = false;  // shown through a per-window back end

  // Top-level windows of the program's classes: found by other processes.
  std::shared_ptr<WindowMark> mark;

  // When the window last went from hidden to shown: the layer clock and the
  // number of input events that had come by then; and that number when the
  // screen next presented it (kNotSeenYet until then).
  ULONGLONG shownAt = 0;
  uint64_t inputBeforeShown = 0;
  uint64_t inputBeforeSeen = 0;

  bool destroying = false;
  bool dead = false;  // past WM_NCDESTROY

  ~Window();
  bool IsTopLevel() const;
};

using WindowPtr = std::shared_ptr<Window>;

HWND DesktopHandle();
// The live window behind hwnd, or null (no error set).
WindowPtr FindLocked(HWND hwnd);
// As FindLocked, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
WindowPtr GetLocked(HWND hwnd);
WindowPtr Get(HWND hwnd);
// The thread that owns the window; 0 when there is none (no error set).
DWORD ThreadOfWindow(HWND hwnd);
// Allocates a handle for w (sets w->hwnd); frees it at WM_NCDESTROY.
HWND AllocHandleLocked(const WindowPtr& w);
void FreeHandleLocked(HWND hwnd);
// Every live window, in handle order.
std::vector<WindowPtr> AllWindowsLocked();

// Tree helpers (lock held).
bool IsVisibleLocked(const Window& w);  // own and every ancestor's WS_VISIBLE
WindowPtr TopLevelLocked(const Window& w);
// The window's origin (or its client origin) in screen coordinates.
POINT ScreenOriginLocked(const Window& w, bool client);
// The window's origin (or its client origin) in its top-level window's coordinates.
POINT TopOriginLocked(const Window& w, bool client);
RECT ScreenRectLocked(const Window& w);

// Messages.
struct SentMessage {
  HWND hwnd = nullptr;
  UINT msg = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<LRESULT()> call;  // runs instead of a window message
  LRESULT result = 0;
  bool done = false;
  bool replied = false;
  bool notify = false;  // nobody waits for the answer
  DWORD senderTid = 0;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

struct HookEntry {
  HHOOK handle = nullptr;
  int type = 0;
  HOOKPROC proc = nullptr;
};

class ThreadState;
using ThreadPtr = std::shared_ptr<ThreadState>;

// The calling thread's state; created (and installed in the queue) on first use.
ThreadState& CurrentThread();
ThreadPtr FindThreadLocked(DWORD tid);

class ThreadState final : public win::QueueExtension {
 public:
  explicit ThreadState(DWORD tid) : tid(tid) {}

  // win::QueueExtension.
  void RunSent() override;
  void BeforeLook() override;
  bool TakeGenerated(MSG* msg, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove) override;
  void OnRetrieved(MSG* msg, bool removed) override;
  DWORD PendingBits() override;
  int NextDueMs() override;
  bool BeforeSleep() override;
  bool ReplacesSleep() const override;
  void Sleep(int timeoutMs) override;
  void Wake() override;
  void OnThreadEnd() override;

  const DWORD tid;
  // Guarded by StateLock.
  std::deque<std::shared_ptr<SentMessage>> sent;
  std::condition_variable cv;  // a sender waits here for its answer or a message sent to it
  std::vector<Timer> timers;
  std::vector<HookEntry> hooks;  // newest first
  std::deque<MSG> input;         // input messages routed to this thread
  bool ended = false;
  // The calling thread only.
  std::vector<std::shared_ptr<SentMessage>> receiving;  // sent messages being handled
  DWORD lastPos = 0;
  LONG lastTime = 0;
  // The screen thread sleeps in its back end; set while a screen is open.
  std::atomic<screen::Backend*> sleepBackend{nullptr};
};

// Calls the window procedure on the calling thread (the window's own), with
// the WH_CALLWNDPROC(RET) hooks. fromOtherThread fills CWPSTRUCT's wParam.
LRESULT CallProcedure(const WindowPtr& w, UINT msg, WPARAM wParam, LPARAM lParam, bool fromOtherThread);
// Runs fn on the window's thread (at once on it) as a sent message; 0 when
// the window or its thread goes first.
LRESULT RunOnWindowThread(HWND hwnd, const std::function<LRESULT()>& fn);
// Queues fn for thread tid as a sent message and returns at once.
void PostCallToThread(DWORD tid, const std::function<LRESULT()>& fn);
// Runs fn on thread tid (which must use the layer) as a sent message.
LRESULT RunOnThread(DWORD tid, const std::function<LRESULT()>& fn);
// Wakes the thread so it looks at paint, timers and sent messages again.
void WakeThread(DWORD tid);

// Hooks of the calling thread.
void CallMessageHooks(int type, WPARAM wParam, LPARAM lParam);

// Timers (timers.cpp): the calling thread's next due WM_TIMER, removed from
// the filter's view when remove; the time of the earliest timer.
bool TakeTimerMessage(ThreadState& t, MSG* msg, HWND hwnd, bool remove);
bool NextTimerDueLocked(const ThreadState& t, DWORD* due);
void KillWindowTimersLocked(DWORD tid, HWND hwnd);
// A WM_TIMER whose lParam names a live TIMERPROC of this thread.
bool IsTimerProcLocked(const ThreadState& t, HWND hwnd, UINT_PTR id, TIMERPROC proc);

// Painting (paint.cpp).
bool TakePaintMessage(ThreadState& t, MSG* msg, HWND hwnd, bool remove);
bool NeedsPaintLocked(DWORD tid);
// Adds rgn (window coordinates; null: the whole window) to the update region
// with the RDW_ flags' meaning, children included as RedrawWindow does.
void InvalidateLocked(Window& w, const cairo_region_t* rgn, UINT flags);
// Marks an area of a top-level's backing as changed (top-level coordinates; null: all).
void MarkDirtyLocked(Window& top, const cairo_region_t* rgn);
// The area of the window a DC may draw on, in top-level coordinates.
Region VisibleRegionLocked(const Window& w, bool windowArea, bool clipChildren, bool clipSiblings);
// Ensures the top-level's backing surface has the window's size.
cairo_surface_t* BackingLocked(Window& top);

// Activation and focus (activation.cpp), process-wide.
HWND ActiveWindowLocked();
HWND FocusWindowLocked();
// The window system gave hwnd's native window the focus (null: took it from
// all of them): activates it without asking the window system again.
void ActivateFromScreen(HWND hwnd);
// After a window is hidden or destroyed: hands activation and focus on.
void WindowGoneFromView(HWND hwnd);
// Modal rules: a disabled top-level window answers through the topmost
// enabled window it owns, directly or through other owned windows (a modal
// dialog, a message box, a dialog over a dialog); null when there is none.
// shownOnly: only a visible one.
HWND EnabledPopupLocked(HWND owner, bool shownOnly);
// A click or a key came to the disabled top-level window `top`: its enabled
// owned window, when one shows, becomes active and comes to the top. The
// window answering, or null.
HWND BringUpEnabledPopup(HWND top);

// Geometry (geometry.cpp).
// Moves w within its parent's z-order (HWND_ values or a sibling); true when
// its place changed. No messages.
bool ZOrderLocked(Window& w, HWND after);
// The frame sizes WM_NCCALCSIZE takes off for these styles.
RECT NonClientInsets(DWORD style, DWORD exStyle);
// Deepest visible, enabled window under pt by WM_NCHITTEST (HTTRANSPARENT
// passes to the window below); *hit gets the hit code.
HWND HitTest(POINT screenPt, int* hit);

// The layer clock (layer_clock.cpp); Now64 does not wrap.
DWORD Now();
ULONGLONG Now64();
void DefaultClockForScreen(bool preferVirtual);
// Wakes every thread of the layer (the clock moved).
void WakeAllThreads();

// Seams for the input router.
// Queues an input message for the thread (the input stage of its queue).
bool PostInputMessage(DWORD tid, const MSG& msg);
// The screen's input events (mouse, keys, text) go here; null ignores them.
using InputHandler = void (*)(const screen::BackendEvent& event);
void SetInputHandler(InputHandler handler);
InputHandler GetInputHandler();
// Routes the input that waits in the screen thread's stream once the messages
// routed before it are taken; true when it routed any.
using RouteQueuedHandler = bool (*)();
void SetRouteQueuedHandler(RouteQueuedHandler handler);
// TranslateMessage's work; null answers FALSE.
using TranslateHandler = BOOL (*)(const MSG* msg);
void SetTranslateHandler(TranslateHandler handler);
// Every message a thread takes out of its queue, before the hooks see it
// (the key state follows the key messages); null ignores them.
using RetrievedHandler = void (*)(const MSG& msg);
void SetRetrievedHandler(RetrievedHandler handler);
// The cursor position GetMessagePos reports.
void SetCursorPosition(POINT pt);
POINT CursorPosition();

// Window marks (window_mark_glue.cpp): a top-level window of the program's
// classes gets its mark once created and renames it with its text; a window
// of another process found through its mark answers IsWindow while it lives.
void MarkWindow(HWND hwnd);
void RenameWindowMark(HWND hwnd);
bool IsLiveForeignWindow(HWND hwnd);

// Seam for window marks: FindWindowW's fallback when no window of the
// process matches (null: none).
using FindWindowFallback = HWND (*)(LPCWSTR className, LPCWSTR title);
void SetFindWindowFallback(FindWindowFallback fallback);

// The screen (screen.cpp).
bool IsScreenThread();
screen::EventSink& ScreenEventSink();
// The test's idle step; true when it did something.
bool RunIdleStep();
screen::Backend* ScreenBackend();  // screen thread only; null without a screen or once it is lost
// The screen's events, a lost screen's Quit included (screen thread only).
void PollScreenEvents();
// Opens the screen from PELK_SCREEN on the calling thread when none is open;
// false with ERROR_ACCESS_DENIED when another thread owns it.
bool EnsureScreenForShow();
// Native windows of per-window back ends follow their top-level window.
void NativeWindowChanged(Window& top, bool shown, bool activate);
void NativeWindowGone(Window& top);
// Per-window back ends: raises the top-level window's native window, with
// the window system's input focus when focus, and the native windows it owns
// above it, as the layer's z-order keeps them.
void RaiseNative(HWND top, bool focus);
inline void RaiseOnScreen(HWND top) { RaiseNative(top, true); }
// Screen coordinates that need composing again.
void ScreenDirtyLocked(const RECT& rc);
// Presents what changed (screen thread); force ignores the 16 ms pacing.
void Present(bool force);
SIZE DisplaySize();
RECT WorkArea();
// The overlay GetDC(NULL) draws on (display size), created on first use.
cairo_surface_t* OverlayLocked();

}  // namespace ui::internal
