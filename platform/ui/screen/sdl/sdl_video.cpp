#include "platform/ui/screen/sdl/sdl_video.h"
#include "platform/ui/screen/sdl/sdl_x11.h"

#include <chrono>
#include <cstring>

namespace ui::screen {
namespace {

void SetHints(const char* driver) {
  // The program decides when it ends: closing its last window is not a quit,
  // and SIGINT/SIGTERM keep the program's own handling.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A click on an inactive window is a click, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Opening a window does not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The kiosk screen stays up when another program takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (driver)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

std::unique_ptr<SdlVideo> SdlVideo::Open(const char* driver, std::string* error) {
  SetHints(driver);
  // Installed before SDL opens its display too, so that the handler SDL finds,
  // chains to and puts back when it closes is the filter itself.
  x11::IgnoreLostWakeUps();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("SDL cannot open its video subsystem: ") + SDL_GetError();
    return nullptr;
  }
  const Uint32 wakeType = SDL_RegisterEvents(1);
  if (wakeType == static_cast<Uint32>(-1)) {
    if (error) *error = "SDL has no user event type left for the wake-up";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const char* current = SDL_GetCurrentVideoDriver();
  const bool x11 = current && std::strcmp(current, "x11") == 0;
  // X11 draws window surfaces itself. SDL's default there is a renderer
  // texture, for which it recreates a shown window on its first surface: a new
  // X window that takes the input focus (no window manager) and loses its shape.
  // Other drivers (KMS/DRM) have only the texture way.
  if (x11) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    x11::IgnoreLostWakeUps();
    x11::ReceiveXEvents();
  } else {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  return std::unique_ptr<SdlVideo>(new SdlVideo(wakeType, x11));
}

SdlVideo::~SdlVideo() {
  // Closing SDL's connections to a display that is gone would end the process.
  if (Lost()) return;
  x11::ForgetDisplay();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Rect SdlVideo::DisplayBounds() const {
  SDL_Rect r{0, 0, 0, 0};
  SDL_GetDisplayBounds(0, &r);
  return r;
}

RECT SdlVideo::WorkArea() const {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) r = DisplayBounds();
  return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

POINT SdlVideo::PointerPosition() const {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return POINT{x, y};
}

bool SdlVideo::Poll(SDL_Event* event) {
  for (;;) {
    if (held_) {
      *event = *held_;
      held_.reset();
      return true;
    }
    if (lost_) return false;
    if (Lost() || !SDL_PollEvent(event)) {
      if (!Lost()) return false;
      // The program ends as when asked to quit.
      lost_ = true;
      SDL_zerop(event);
      event->type = SDL_QUIT;
      return true;
    }
    if (event->type != wakeType_) return true;
    wakeQueued_ = false;
    wakeTaken_ = true;
  }
}

void SdlVideo::Wait(int timeoutMs) {
  if (held_ || wakeTaken_) {
    wakeTaken_ = false;
    return;
  }
  if (Lost()) {
    // SDL would answer at once, every time: the wait is the layer's own.
    std::unique_lock<std::mutex> lock(lostLock_);
    const auto woken = [this] { return lostWoken_; };
    if (timeoutMs < 0)
      lostWake_.wait(lock, woken);
    else
      lostWake_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
    lostWoken_ = false;
    return;
  }
  // SDL counts whole milliseconds from a truncated start and may end a wait
  // up to one early: wait again for what is left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  SDL_Event event;
  for (int wait = timeoutMs < 0 ? -1 : timeoutMs;;) {
    if (SDL_WaitEventTimeout(&event, wait)) break;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (wait < 0 || left <= std::chrono::steady_clock::duration::zero()) return;
    wait = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
  }
  if (event.type == wakeType_)
    wakeQueued_ = false;
  else
    held_ = event;
}

void SdlVideo::Wake() {
  // Any thread: the screen thread alone asks the connection.
  if (x11_ && x11::DisplayLossNoted()) {
    {
      std::lock_guard<std::mutex> lock(lostLock_);
      lostWoken_ = true;
    }
    lostWake_.notify_one();
    return;
  }
  if (wakeQueued_.exchange(true)) return;
  SDL_Event event;
  SDL_zero(event);
  event.type = wakeType_;
  // Not queued (a full queue): let the next Wake try again.
  if (SDL_PushEvent(&event) != 1) wakeQueued_ = false;
}

}  // namespace ui::screen
