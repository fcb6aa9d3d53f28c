// The composed screen ("sdl-screen"): one SDL window covering the first
// display, showing the image the layer composes. A kiosk on KMS/DRM allows
// SDL one window only.
#include "platform/ui/screen/sdl/sdl_backend.h"
#include "platform/ui/screen/sdl/sdl_present.h"
#include "platform/ui/screen/sdl/sdl_x11.h"

namespace ui::screen {
namespace {

class SdlComposedBackend final : public SdlBackend {
 public:
  SdlComposedBackend(std::unique_ptr<SdlVideo> video, SDL_Window* window)
      : SdlBackend(std::move(video)), window_(window) {}
  ~SdlComposedBackend() override {
    // SDL hides a window before destroying it, which waits forever on a lost display.
    if (!video().Lost()) SDL_DestroyWindow(window_);
  }

  Mode GetMode() const override { return Mode::Composed; }
  const char* Name() const override { return "sdl-screen"; }

  void PresentComposed(cairo_surface_t* display, const RECT* dirty, size_t count) override {
    presenter_.Present(window_, display, dirty, count);
  }

 protected:
  bool Locate(Uint32 sdlWindowId, NativeId* id, POINT* origin) const override {
    if (sdlWindowId != SDL_GetWindowID(window_)) return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    *id = 0;
    *origin = POINT{x, y};
    return true;
  }

  void OnWindowEvent(const SDL_WindowEvent& event) override {
    if (event.windowID != SDL_GetWindowID(window_)) return;
    if (event.event == SDL_WINDOWEVENT_EXPOSED) presenter_.Refresh(window_);
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter_.Invalidate();
  }

 private:
  SDL_Window* const window_;
  SurfacePresenter presenter_;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlComposedBackend(std::string* error) {
  auto video = SdlVideo::Open(nullptr, error);
  if (!video) return nullptr;
  const SDL_Rect bounds = video->DisplayBounds();
  // Under X without a window manager a full-screen-desktop window stays black;
  // a borderless window of the display's size shows.
  SDL_Window* window =
      video->IsX11()
          ? SDL_CreateWindow("", bounds.x, bounds.y, bounds.w, bounds.h, SDL_WINDOW_BORDERLESS)
          : SDL_CreateWindow("", bounds.x, bounds.y, bounds.w, bounds.h, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!window) {
    if (error) *error = std::string("SDL cannot open the screen window: ") + SDL_GetError();
    return nullptr;
  }
  x11::KeepRunningOnDisplayLoss(window);
  return std::make_unique<SdlComposedBackend>(std::move(video), window);
}

}  // namespace ui::screen
