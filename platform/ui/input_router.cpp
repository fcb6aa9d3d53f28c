// Installs the input router in the window layer: the screen's events and
// SendInput's join the input stream and are routed through RouteInput, and TranslateMessage and the queue's
// retrieval notice reach the keyboard state.
#include "platform/ui/input_internal.h"

namespace ui::internal {
namespace {

void FromBackend(const screen::BackendEvent& event) {
  InputEvent input;
  input.event = event;
  QueueInput(input);
}

[[maybe_unused]] const bool kInstalled = [] {
  SetInputHandler(&FromBackend);
  SetRouteQueuedHandler(&RouteQueuedInput);
  SetTranslateHandler(&Translate);
  SetRetrievedHandler(&OnMessageRetrieved);
  return true;
}();

}  // namespace

void RouteInput(const InputEvent& input) {
  using Kind = screen::BackendEvent::Kind;
  switch (input.event.kind) {
    case Kind::MouseMove:
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::Wheel: RouteMouse(input); break;
    case Kind::KeyDown:
    case Kind::KeyUp: RouteKey(input); break;
    case Kind::Text: RouteText(input); break;
    default: break;
  }
}

}  // namespace ui::internal
