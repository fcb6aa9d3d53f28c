#include "platform/ui/screen/sdl/sdl_backend.h"

#include <SDL2/SDL_syswm.h>

#include "platform/ui/screen/sdl/sdl_x11.h"

namespace ui::screen {

namespace {

bool IsPointerEvent(BackendEvent::Kind kind) {
  using Kind = BackendEvent::Kind;
  return kind == Kind::MouseMove || kind == Kind::MouseDown || kind == Kind::MouseUp || kind == Kind::Wheel;
}

}  // namespace

SIZE SdlBackend::GetDisplaySize() const {
  const SDL_Rect r = video_->DisplayBounds();
  return SIZE{r.w, r.h};
}

RECT SdlBackend::GetWorkArea() const { return video_->WorkArea(); }

void SdlBackend::PollEvents(EventSink& sink) {
  SDL_Event event;
  while (video_->Poll(&event)) {
    if (event.type == SDL_SYSWMEVENT) {
      int x = 0, y = 0;
      if (event.syswm.msg != nullptr && x11::PointerRootPosition(*event.syswm.msg, &x, &y)) {
        xPointer_ = POINT{x, y};
      } else {
        xPointer_.reset();
      }
      continue;
    }
    if (event.type == SDL_WINDOWEVENT) {
      OnWindowEvent(event.window);
      if (Outdated(event.window)) continue;
    }
    auto translated = TranslateEvent(event, *this);
    // SDL gives the position it last saw, in the window it last saw the
    // pointer in. A window that goes away under a still pointer leaves both
    // behind: the window below would get the clicks at the gone window's
    // coordinates. The X event says where the pointer really was; its root
    // coordinates are the layer's screen ones on both screens (a window's
    // origin is where it sits on the root).
    if (translated && xPointer_ && IsPointerEvent(translated->kind)) {
      translated->x = xPointer_->x;
      translated->y = xPointer_->y;
    }
    if (translated) sink.OnBackendEvent(*translated);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE)
      PointerLeft(event.window, sink);
  }
}

void SdlBackend::PointerLeft(const SDL_WindowEvent& event, EventSink& sink) {
  // SDL's last motion before it leaves a window stops at the window's edge; the
  // pointer may have gone where no window of ours is, so no motion follows.
  // Say where it is now, so the layer sees it leave.
  NativeId id = 0;
  POINT origin{0, 0};
  if (!Locate(event.windowID, &id, &origin)) return;
  const POINT at = video_->PointerPosition();
  BackendEvent move;
  move.kind = BackendEvent::Kind::MouseMove;
  move.x = at.x;
  move.y = at.y;
  sink.OnBackendEvent(move);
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

bool SdlBackend::SetClipboardText(const std::string& utf8) { return SDL_SetClipboardText(utf8.c_str()) == 0; }

bool SdlBackend::GetClipboardText(std::string* utf8) {
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return false;
  utf8->assign(text);
  SDL_free(text);
  return true;
}

}  // namespace ui::screen
