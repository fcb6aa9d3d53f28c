/*
 * Turns one SDL event into at most one back-end event and keeps no state between calls.
 * TranslateEvent chooses by event type; pointer and window events are dropped unless the locator
 * knows their window, while key, text and quit events need no window. Drop events hand over memory
 * that is freed here, so each must be translated exactly once.
 */
#include "platform/ui/screen/sdl/sdl_events.h"

#include "platform/ui/screen/sdl/sdl_keys.h"

namespace ui::screen {
namespace {

using Kind = BackendEvent::Kind;

// A pointer event at x, y in the SDL window; nothing when the window is not ours.
std::optional<BackendEvent> PointerEvent(Kind kind, Uint32 sdlWindowId, int x, int y,
                                         const WindowLocator& windows) {
  BackendEvent e;
  POINT origin{0, 0};
  if (!windows.Locate(sdlWindowId, &e.window, &origin)) return std::nullopt;
  e.kind = kind;
  // With the window's origin at (100, 50), a click at (10, 20) in it becomes (110, 70) on the
  // screen.
  e.x = origin.x + x;
  e.y = origin.y + y;
  return e;
}

std::optional<BackendEvent> ButtonEvent(const SDL_MouseButtonEvent& b, const WindowLocator& windows) {
  // SDL numbers left, middle and right as the layer does; the side buttons have no use.
  if (b.button < SDL_BUTTON_LEFT || b.button > SDL_BUTTON_RIGHT) return std::nullopt;
  auto e = PointerEvent(b.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, b.windowID, b.x, b.y,
                        windows);
  if (e) e->button = b.button;
  return e;
}

std::optional<BackendEvent> WheelEvent(const SDL_MouseWheelEvent& w, const WindowLocator& windows) {
  // A flipped wheel reports the opposite sign, so it is turned back. A flipped y of -2 gives 2
  // steps and a wheelDelta of 240.
  const int steps = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y;
  if (steps == 0) return std::nullopt;  // horizontal only
  auto e = PointerEvent(Kind::Wheel, w.windowID, w.mouseX, w.mouseY, windows);
  if (e) e->wheelDelta = steps * 120;
  return e;
}

std::optional<BackendEvent> KeyEvent(const SDL_KeyboardEvent& k) {
  // Num Lock is read from the event's own modifiers, so a queued key is judged by the state it was
  // recorded with.
  const KeyCode code = TranslateScancode(k.keysym.scancode, (k.keysym.mod & KMOD_NUM) != 0);
  // A key without a virtual-key code is dropped for press and release alike, so no half of a pair
  // gets through.
  if (code.vk == 0) return std::nullopt;
  BackendEvent e;
  e.kind = k.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
  e.vk = code.vk;
  e.scanCode = code.scanCode;
  e.extended = code.extended;
  e.repeat = k.repeat != 0;
  // SDL makes text for a key as it reads it, only while text input is on.
  e.noText = SDL_IsTextInputActive() == SDL_FALSE;
  return e;
}

std::optional<BackendEvent> WindowEvent(const SDL_WindowEvent& w, const WindowLocator& windows) {
  BackendEvent e;
  POINT origin;
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: e.kind = Kind::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: e.kind = Kind::FocusLost; break;
    case SDL_WINDOWEVENT_CLOSE: e.kind = Kind::CloseRequest; break;
    default: return std::nullopt;
  }
  // Only the window's id is wanted here; Locate fills origin as well, and it goes unused.
  if (!windows.Locate(w.windowID, &e.window, &origin)) return std::nullopt;
  return e;
}

}  // namespace

std::optional<BackendEvent> TranslateEvent(const SDL_Event& event, const WindowLocator& windows) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return PointerEvent(Kind::MouseMove, event.motion.windowID, event.motion.x, event.motion.y, windows);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return ButtonEvent(event.button, windows);
    case SDL_MOUSEWHEEL: return WheelEvent(event.wheel, windows);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return KeyEvent(event.key);
    case SDL_TEXTINPUT: {
      BackendEvent e;
      e.kind = Kind::Text;
      e.text = event.text.text;
      return e;
    }
    case SDL_WINDOWEVENT: return WindowEvent(event.window, windows);
    case SDL_DROPFILE:
    case SDL_DROPCOMPLETE: {
      BackendEvent e;
      e.kind = event.type == SDL_DROPFILE ? Kind::DropFile : Kind::DropComplete;
      // SDL_DROPCOMPLETE carries no file name, so its text is left as constructed.
      if (event.drop.file != nullptr) {
        e.text = event.drop.file;
        SDL_free(event.drop.file);  // the event's copy is ours to free
      }
      POINT origin;
      // Unlike a pointer event, a drop on an unknown window is still delivered, with window 0, so
      // the file name is not lost.
      if (!windows.Locate(event.drop.windowID, &e.window, &origin)) e.window = 0;
      return e;
    }
    case SDL_QUIT: {
      BackendEvent e;
      e.kind = Kind::Quit;
      return e;
    }
    default: return std::nullopt;
  }
}

}  // namespace ui::screen
