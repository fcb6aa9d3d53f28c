#include "platform/ui/screen/sdl/sdl_x11.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/extensions/shape.h>
// clang-format on

#include <poll.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace ui::screen::x11 {
namespace {

struct XWindow {
  Display* display = nullptr;
  Window window = 0;
};

bool Find(SDL_Window* sdlWindow, XWindow* out) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  out->display = info.info.x11.display;
  out->window = info.info.x11.window;
  return true;
}

// One rectangle per run of set bytes, rows with the same runs merged into one
// band: the y-x banded order the SHAPE extension takes fastest.
std::vector<XRectangle> MaskRectangles(const uint8_t* mask, int width, int height) {
  std::vector<XRectangle> rects;
  size_t bandStart = 0;  // first rectangle of the previous row's band
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = mask + static_cast<size_t>(y) * width;
    const size_t rowStart = rects.size();
    for (int x = 0; x < width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && row[x]) ++x;
      rects.push_back(XRectangle{static_cast<short>(start), static_cast<short>(y),
                                 static_cast<unsigned short>(x - start), 1});
    }
    // Same runs as the band above, which ends on the row before: grow it instead.
    const size_t bandSize = rowStart - bandStart;
    bool same = bandSize == rects.size() - rowStart && bandSize > 0 &&
                rects[bandStart].y + rects[bandStart].height == y;
    for (size_t i = 0; same && i < bandSize; ++i) {
      same = rects[bandStart + i].x == rects[rowStart + i].x &&
             rects[bandStart + i].width == rects[rowStart + i].width;
    }
    if (same) {
      for (size_t i = 0; i < bandSize; ++i) ++rects[bandStart + i].height;
      rects.resize(rowStart);
    } else {
      bandStart = rowStart;
    }
  }
  return rects;
}

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  XWindow x;
  if (!Find(window, &x)) return false;
  const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(x.display, DefaultRootWindow(x.display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &items, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found;
}

bool SetShape(SDL_Window* window, const uint8_t* mask, int width, int height) {
  XWindow x;
  int eventBase = 0, errorBase = 0;
  if (!Find(window, &x) || !XShapeQueryExtension(x.display, &eventBase, &errorBase)) return false;
  if (!mask || width <= 0 || height <= 0) {
    XShapeCombineMask(x.display, x.window, ShapeBounding, 0, 0, 0 /* None */, ShapeSet);
  } else {
    std::vector<XRectangle> rects = MaskRectangles(mask, width, height);
    XShapeCombineRectangles(x.display, x.window, ShapeBounding, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, YXBanded);
  }
  XFlush(x.display);
  return true;
}

bool Raise(SDL_Window* window) {
  XWindow x;
  if (!Find(window, &x)) return false;
  XRaiseWindow(x.display, x.window);
  XFlush(x.display);
  return true;
}

bool FocusedXWindow(SDL_Window* any, unsigned long* focus) {
  XWindow x;
  if (!Find(any, &x)) return false;
  Window window = 0;
  int revertTo = 0;
  XGetInputFocus(x.display, &window, &revertTo);
  // None and PointerRoot are no window.
  *focus = window == PointerRoot ? 0 : window;
  return true;
}

unsigned long XWindowOf(SDL_Window* window) {
  XWindow x;
  return Find(window, &x) ? x.window : 0;
}

bool ShowWithoutActivation(SDL_Window* window) {
  XWindow x;
  if (!Find(window, &x)) return false;
  if (HasWindowManager(window)) {
    // A user time of 0 asks the window manager not to focus the window on map.
    const Atom userTime = XInternAtom(x.display, "_NET_WM_USER_TIME", False);
    const long zero = 0;
    XChangeProperty(x.display, x.window, userTime, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&zero), 1);
    SDL_ShowWindow(window);
    return true;
  }
  XMapRaised(x.display, x.window);
  // SDL learns of the map from its MapNotify; take it now so that a hide
  // right after finds the window shown.
  XSync(x.display, False);
  SDL_PumpEvents();
  return true;
}

namespace {

std::mutex g_handlerLock;
XErrorHandler g_previousHandler = nullptr;

int FilterErrors(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return g_previousHandler != nullptr ? g_previousHandler(display, error) : 0;
}

}  // namespace

void IgnoreLostWakeUps() {
  // Called before SDL opens its display and again after. SDL chains its own
  // handler to the one it found (the filter, when installed first) and puts
  // that back when its video subsystem closes, so lost wake-ups stay filtered
  // at every moment, also while SDL opens and closes. The filter chains only
  // to the handler the process had before it (never to SDL's, which chains
  // back to the filter).
  std::lock_guard<std::mutex> lock(g_handlerLock);
  static bool chained = false;
  const XErrorHandler previous = XSetErrorHandler(&FilterErrors);
  if (!chained && previous != &FilterErrors) {
    g_previousHandler = previous;
    chained = true;
  }
}

namespace {

std::atomic<bool> g_displayLost{false};
std::atomic<Display*> g_display{nullptr};  // the windows' connection

// Xlib calls it when a connection breaks, then the connection's exit handler.
int NoteDisplayLoss(Display*) {
  g_displayLost = true;
  return 0;
}

// Returning marks the connection dead: every later call on it fails at once.
void KeepRunning(Display*, void*) {}

}  // namespace

void KeepRunningOnDisplayLoss(SDL_Window* window) {
  XWindow x;
  if (!Find(window, &x)) return;
  XSetIOErrorHandler(&NoteDisplayLoss);
  XSetIOErrorExitHandler(x.display, &KeepRunning, nullptr);
  g_display = x.display;
}

bool DisplayLost() {
  if (g_displayLost) return true;
  Display* display = g_display;
  if (display == nullptr) return false;
  pollfd hangUp{ConnectionNumber(display), POLLRDHUP, 0};
  if (poll(&hangUp, 1, 0) == 1 && (hangUp.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0)
    g_displayLost = true;
  return g_displayLost;
}

bool DisplayLossNoted() { return g_displayLost; }

void ForgetDisplay() { g_display = nullptr; }

void ReceiveXEvents() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool PointerRootPosition(const SDL_SysWMmsg& message, int* x, int* y) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.msg.x11.event;
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
      *x = event.xbutton.x_root;
      *y = event.xbutton.y_root;
      return true;
    case MotionNotify:
      *x = event.xmotion.x_root;
      *y = event.xmotion.y_root;
      return true;
    case EnterNotify:
    case LeaveNotify:
      *x = event.xcrossing.x_root;
      *y = event.xcrossing.y_root;
      return true;
    default: return false;
  }
}

}  // namespace ui::screen::x11
