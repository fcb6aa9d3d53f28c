// SDL's video subsystem for one back end: started on the thread that creates
// the back end (the screen thread) with the layer's hints, and its event queue
// with a wake-up that any thread may send.
#pragma once

#include <SDL2/SDL.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ui/screen/sdl/sdl_x11.h"
#include "platform/win/geometry.h"

namespace ui::screen {

class SdlVideo {
 public:
  // driver: the SDL video driver to ask for, or null for SDL's own choice (the
  // SDL_VIDEODRIVER environment variable wins over both). Null with *error
  // when SDL cannot open video, for instance without a display.
  static std::unique_ptr<SdlVideo> Open(const char* driver, std::string* error);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool IsX11() const { return x11_; }
  // The display went away: no SDL call is made for the windows any more.
  bool Lost() const { return lost_ || (x11_ && x11::DisplayLost()); }
  // The first display, in screen coordinates.
  SDL_Rect DisplayBounds() const;
  // The first display less the panels and docks the desktop reserves.
  RECT WorkArea() const;
  POINT PointerPosition() const;

  // The next event without waiting; wake-ups are taken here and never returned.
  // A lost display is told once as SDL_QUIT; SDL is not asked again after it.
  bool Poll(SDL_Event* event);
  // See Backend::Wait and Backend::Wake.
  void Wait(int timeoutMs);
  void Wake();

 private:
  SdlVideo(Uint32 wakeType, bool x11) : wakeType_(wakeType), x11_(x11) {}

  const Uint32 wakeType_;
  const bool x11_;
  // One wake-up in the queue at a time, so a burst of Wake calls ends one Wait.
  std::atomic<bool> wakeQueued_{false};
  // A wake-up that Poll took: the next Wait returns at once.
  bool wakeTaken_ = false;
  // The event that ended a Wait, handed out by the next Poll.
  std::optional<SDL_Event> held_;
  // The display is gone (screen thread): waits and wake-ups no longer pass SDL.
  bool lost_ = false;
  std::mutex lostLock_;
  std::condition_variable lostWake_;
  bool lostWoken_ = false;  // guarded by lostLock_
};

}  // namespace ui::screen
