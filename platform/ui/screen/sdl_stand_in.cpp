// Stand-ins for the SDL back ends so that a build without them links; the
// SDL back ends' own definitions replace these.
#include "platform/ui/screen/backend.h"

namespace ui::screen {

__attribute__((weak)) std::unique_ptr<Backend> CreateSdlDesktopBackend(std::string* error) {
  if (error != nullptr) *error = "the sdl screen is not built in";
  return nullptr;
}

__attribute__((weak)) std::unique_ptr<Backend> CreateSdlComposedBackend(std::string* error) {
  if (error != nullptr) *error = "the sdl-screen screen is not built in";
  return nullptr;
}

}  // namespace ui::screen
