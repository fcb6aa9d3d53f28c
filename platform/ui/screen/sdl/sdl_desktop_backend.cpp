// The desktop screen ("sdl"): one borderless SDL window per top-level window,
// on SDL's X11 driver (XWayland under Wayland, which gives clients no window
// positions).
#include <algorithm>
#include <unordered_map>

#include "platform/ui/screen/sdl/sdl_backend.h"
#include "platform/ui/screen/sdl/sdl_present.h"
#include "platform/ui/screen/sdl/sdl_x11.h"

namespace ui::screen {
namespace {

Uint32 WindowFlags(const NativeWindowDesc& desc) {
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (desc.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (desc.toolWindow) flags |= SDL_WINDOW_SKIP_TASKBAR;
  if (desc.popupMenu) flags |= SDL_WINDOW_POPUP_MENU;
  if (desc.tooltip) flags |= SDL_WINDOW_TOOLTIP;
  return flags;
}

// SDL has no empty windows; the layer hides those it does not want seen.
int Extent(LONG from, LONG to) { return std::max<int>(to - from, 1); }

class SdlDesktopBackend final : public SdlBackend {
 public:
  explicit SdlDesktopBackend(std::unique_ptr<SdlVideo> video) : SdlBackend(std::move(video)) {}
  ~SdlDesktopBackend() override {
    // SDL hides a window before destroying it, which waits forever on a lost display.
    if (video().Lost()) return;
    for (auto& [id, native] : windows_) SDL_DestroyWindow(native.window);
  }

  Mode GetMode() const override { return Mode::PerWindow; }
  const char* Name() const override { return "sdl"; }
  void PresentComposed(cairo_surface_t*, const RECT*, size_t) override {}

  bool CreateNative(NativeId id, const NativeWindowDesc& desc) override {
    if (windows_.count(id)) return false;
    const RECT& r = desc.rect;
    SDL_Window* window = SDL_CreateWindow(desc.title.c_str(), r.left, r.top, Extent(r.left, r.right),
                                          Extent(r.top, r.bottom), WindowFlags(desc));
    if (!window) return false;
    x11::KeepRunningOnDisplayLoss(window);
    windows_[id].window = window;
    bySdlId_[SDL_GetWindowID(window)] = id;
    return true;
  }

  void DestroyNative(NativeId id) override {
    const auto it = windows_.find(id);
    if (it == windows_.end()) return;
    bySdlId_.erase(SDL_GetWindowID(it->second.window));
    SDL_DestroyWindow(it->second.window);
    windows_.erase(it);
  }

  void ShowNative(NativeId id, bool show, bool activate) override {
    SDL_Window* window = Find(id);
    if (!window) return;
    if (!show) {
      SDL_HideWindow(window);
    } else if (activate) {
      SDL_ShowWindow(window);
      SDL_RaiseWindow(window);
    } else if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) && !x11::ShowWithoutActivation(window)) {
      SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
      SDL_ShowWindow(window);
      SDL_ResetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN);
    }
  }

  void MoveNative(NativeId id, const RECT& rect) override {
    const auto it = windows_.find(id);
    if (it == windows_.end()) return;
    SDL_Window* window = it->second.window;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w != Extent(rect.left, rect.right) || h != Extent(rect.top, rect.bottom)) {
      SDL_SetWindowSize(window, Extent(rect.left, rect.right), Extent(rect.top, rect.bottom));
      it->second.presenter.Invalidate();
    }
    SDL_SetWindowPosition(window, rect.left, rect.top);
  }

  void RaiseNative(NativeId id) override {
    SDL_Window* window = Find(id);
    if (window && !x11::Raise(window)) SDL_RaiseWindow(window);
  }

  void SetNativeOpacity(NativeId id, uint8_t alpha) override {
    if (SDL_Window* window = Find(id)) SDL_SetWindowOpacity(window, alpha / 255.0f);
  }

  void SetNativeShape(NativeId id, const uint8_t* mask, int width, int height) override {
    if (SDL_Window* window = Find(id)) x11::SetShape(window, mask, width, height);
  }

  void PresentNative(NativeId id, cairo_surface_t* backing, const RECT* dirty, size_t count) override {
    const auto it = windows_.find(id);
    if (it != windows_.end()) it->second.presenter.Present(it->second.window, backing, dirty, count);
  }

  void SetInputFocus(NativeId id) override {
    SDL_Window* window = Find(id);
    if (!window) return;
    SDL_RaiseWindow(window);
    // A window manager gives the focus on the raise; without one nobody does.
    if (video().IsX11() && !x11::HasWindowManager(window)) SDL_SetWindowInputFocus(window);
  }

 protected:
  bool Locate(Uint32 sdlWindowId, NativeId* id, POINT* origin) const override {
    const auto it = bySdlId_.find(sdlWindowId);
    if (it == bySdlId_.end()) return false;
    int x = 0, y = 0;
    SDL_GetWindowPosition(windows_.at(it->second).window, &x, &y);
    *id = it->second;
    *origin = POINT{x, y};
    return true;
  }

  void OnWindowEvent(const SDL_WindowEvent& event) override {
    const auto it = bySdlId_.find(event.windowID);
    if (it == bySdlId_.end()) return;
    Native& native = windows_.at(it->second);
    if (event.event == SDL_WINDOWEVENT_EXPOSED) native.presenter.Refresh(native.window);
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) native.presenter.Invalidate();
  }

  // A focus report comes after the layer may have asked for the focus again
  // elsewhere; the report that request makes follows. Acting on the old one
  // would activate a window the focus has left.
  bool Outdated(const SDL_WindowEvent& event) const override {
    const bool gained = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (!gained && event.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    unsigned long focus = 0;
    if (window == nullptr || !x11::FocusedXWindow(window, &focus)) return false;
    const unsigned long self = x11::XWindowOf(window);
    if (!gained) return focus == self;
    if (focus == self) return false;
    // Only another window of ours says the report is old: a window manager
    // may keep the focus on its frame around the window.
    for (const auto& [id, native] : windows_) {
      if (native.window != window && x11::XWindowOf(native.window) == focus) return true;
    }
    return false;
  }

 private:
  struct Native {
    SDL_Window* window = nullptr;
    SurfacePresenter presenter;
  };

  SDL_Window* Find(NativeId id) const {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.window;
  }

  std::unordered_map<NativeId, Native> windows_;
  std::unordered_map<Uint32, NativeId> bySdlId_;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlDesktopBackend(std::string* error) {
  // Window positions need X11: ask for its driver even in a Wayland session.
  auto video = SdlVideo::Open("x11", error);
  if (!video) return nullptr;
  return std::make_unique<SdlDesktopBackend>(std::move(video));
}

}  // namespace ui::screen
