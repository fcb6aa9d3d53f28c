// SDL events to the back-end events of the window layer.
#pragma once

#include <SDL2/SDL_events.h>

#include <optional>

#include "platform/ui/screen/backend.h"

namespace ui::screen {

// Which native window an SDL window shows and where it sits on the screen.
class WindowLocator {
 public:
  virtual ~WindowLocator() = default;
  // False for a window that is not the back end's.
  virtual bool Locate(Uint32 sdlWindowId, NativeId* id, POINT* origin) const = 0;
};

// Nothing for events the layer has no use for (and for pointer events of
// windows the locator does not know). Pointer positions become screen
// coordinates by adding the window's origin.
std::optional<BackendEvent> TranslateEvent(const SDL_Event& event, const WindowLocator& windows);

}  // namespace ui::screen
