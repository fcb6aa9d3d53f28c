#include "platform/ui/screen/sdl/sdl_backend.h"

namespace ui::screen {

SIZE SdlBackend::GetDisplaySize() const {
  const SDL_Rect r = video_->DisplayBounds();
  return SIZE{r.w, r.h};
}

RECT SdlBackend::GetWorkArea() const { return video_->WorkArea(); }

void SdlBackend::PollEvents(EventSink& sink) {
  SDL_Event event;
  while (video_->Poll(&event)) {
    if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window);
    if (const auto translated = TranslateEvent(event, *this)) sink.OnBackendEvent(*translated);
  }
}

void SdlBackend::SetTextInput(bool on, const RECT* caret) {
  if (!on) {
    SDL_StopTextInput();
    return;
  }
  if (caret) {
    // SDL places the input method's window relative to the keyboard focus window.
    int x = 0, y = 0;
    if (SDL_Window* focus = SDL_GetKeyboardFocus()) SDL_GetWindowPosition(focus, &x, &y);
    SDL_Rect r{caret->left - x, caret->top - y, caret->right - caret->left, caret->bottom - caret->top};
    SDL_SetTextInputRect(&r);
  }
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

}  // namespace ui::screen
