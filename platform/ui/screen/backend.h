// The screen back ends under the window layer: headless, one SDL window per
// top-level window ("sdl"), or one composed SDL screen ("sdl-screen").
//
// A back end is used only on the screen thread, except Wake, which any thread
// may call. It knows no HWNDs: the layer names each top-level window's screen
// presence by a NativeId of its own choosing and keeps the backing surfaces.
// Composed back ends show one image of the whole display that the layer
// composes (z-order, alpha, minimised caption bars); per-window back ends show
// each top-level window's backing surface in a window of their own.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/geometry.h"

namespace ui::screen {

using NativeId = uint32_t;

enum class Mode { Composed, PerWindow };

// Input and window events in Windows terms; positions are screen coordinates.
struct BackendEvent {
  enum class Kind {
    MouseMove,     // x, y
    MouseDown,     // x, y, button
    MouseUp,       // x, y, button
    Wheel,         // x, y, wheelDelta (multiples of 120, positive away from the user)
    KeyDown,       // vk, scanCode, extended, repeat
    KeyUp,         // vk, scanCode, extended
    Text,          // text: committed UTF-8 text (typed or from an input method)
    FocusGained,   // window: the window system gave this native window the focus
    FocusLost,     // window
    CloseRequest,  // window: the user asked to close it (window manager)
    DropFile,      // window, text: one file dropped on it (UTF-8 path); more may follow
    DropComplete,  // window: the files of one drop are all told
    Quit,          // the window system asks the program to end
  };
  Kind kind = Kind::MouseMove;
  int x = 0;
  int y = 0;
  int button = 0;  // 1 left, 2 middle, 3 right
  int wheelDelta = 0;
  unsigned vk = 0;        // VK_ code
  unsigned scanCode = 0;  // set-1 scan code, as lParam bits 16-23 carry it
  bool extended = false;  // lParam bit 24
  bool repeat = false;    // auto-repeat of a key held down
  bool noText = false;    // a key the screen made while its text input was off: no Text follows it
  NativeId window = 0;
  std::string text;
  uint32_t timeMs = 0;  // the back end's event time, or 0: the layer stamps it
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnBackendEvent(const BackendEvent& event) = 0;
};

// How a top-level window shows on a per-window back end.
struct NativeWindowDesc {
  RECT rect{0, 0, 0, 0};    // screen coordinates
  bool topmost = false;     // WS_EX_TOPMOST
  bool toolWindow = false;  // WS_EX_TOOLWINDOW: not in the task bar
  bool popupMenu = false;   // a menu window
  bool tooltip = false;     // a tool tip window
  std::string title;        // UTF-8
};

// Cursor shapes: the system cursors the layer maps IDC_* to, or an image.
enum class SystemCursor {
  Arrow,
  IBeam,
  Wait,
  Crosshair,
  WaitArrow,
  SizeNWSE,
  SizeNESW,
  SizeWE,
  SizeNS,
  SizeAll,
  No,
  Hand
};

struct CursorImage {
  const uint32_t* pixels = nullptr;  // ARGB32 premultiplied, rows of width
  int width = 0;
  int height = 0;
  POINT hotSpot{0, 0};
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The window system went away (the display's server ended): PollEvents
  // tells it once as Quit, and the layer calls nothing else but Wait and Wake.
  virtual bool Lost() const { return false; }

  virtual Mode GetMode() const = 0;
  virtual const char* Name() const = 0;  // "headless", "sdl", "sdl-screen"
  virtual SIZE GetDisplaySize() const = 0;
  virtual RECT GetWorkArea() const = 0;
  // Headless back ends run on the layer's virtual clock by default.
  virtual bool PrefersVirtualClock() const { return false; }

  // Composed mode: present the dirty rectangles of the layer's image of the
  // whole display (an ARGB32 image surface of the display's size).
  virtual void PresentComposed(cairo_surface_t* display, const RECT* dirty, size_t count) = 0;

  // Per-window mode (composed back ends ignore these). A native window is
  // created hidden; ids are the layer's.
  virtual bool CreateNative(NativeId id, const NativeWindowDesc& desc) {
    (void)id;
    (void)desc;
    return false;
  }
  virtual void DestroyNative(NativeId id) { (void)id; }
  virtual void ShowNative(NativeId id, bool show, bool activate) {
    (void)id;
    (void)show;
    (void)activate;
  }
  virtual void MoveNative(NativeId id, const RECT& rect) {
    (void)id;
    (void)rect;
  }
  virtual void RaiseNative(NativeId id) { (void)id; }
  virtual void SetNativeOpacity(NativeId id, uint8_t alpha) {
    (void)id;
    (void)alpha;
  }
  // Cuts the window to the pixels whose mask byte is non-zero (width x height
  // of the window, row after row); null restores the full rectangle.
  virtual void SetNativeShape(NativeId id, const uint8_t* mask, int width, int height) {
    (void)id;
    (void)mask;
    (void)width;
    (void)height;
  }
  // The backing surface (ARGB32 image of the window's size); dirty rectangles
  // are in window coordinates.
  virtual void PresentNative(NativeId id, cairo_surface_t* backing, const RECT* dirty, size_t count) {
    (void)id;
    (void)backing;
    (void)dirty;
    (void)count;
  }
  virtual void SetInputFocus(NativeId id) { (void)id; }

  // Events: delivers every pending event to the sink without waiting.
  virtual void PollEvents(EventSink& sink) = 0;
  // Sleeps until an event is pending, Wake is called, or timeoutMs pass
  // (negative: no limit). Returns at once when an event is already pending.
  virtual void Wait(int timeoutMs) = 0;
  // Any thread: ends a Wait now or makes the next one return at once.
  virtual void Wake() = 0;

  virtual void SetCursor(SystemCursor cursor) = 0;
  virtual void SetCursorImage(const CursorImage& image) = 0;
  virtual void HideCursor() = 0;
  // Text input (input methods) on or off; the caret rectangle in screen coordinates.
  virtual void SetTextInput(bool on, const RECT* caret) = 0;
  // The pointer position in screen coordinates, as the window system knows it.
  virtual POINT GetPointerPosition() const = 0;
  // The desktop's clipboard text (UTF-8); false where the screen has none.
  virtual bool SetClipboardText(const std::string& utf8) {
    (void)utf8;
    return false;
  }
  virtual bool GetClipboardText(std::string* utf8) {
    (void)utf8;
    return false;
  }
};

// "headless[:WxH]" (default 1024x768), "sdl", "sdl-screen". Null when the
// name is unknown or the back end cannot start (no display); *error says why.
std::unique_ptr<Backend> OpenBackend(const std::string& name, std::string* error);

std::unique_ptr<Backend> CreateHeadlessBackend(SIZE size);
// Null with *error when SDL cannot open its video subsystem.
std::unique_ptr<Backend> CreateSdlDesktopBackend(std::string* error);
std::unique_ptr<Backend> CreateSdlComposedBackend(std::string* error);

}  // namespace ui::screen
