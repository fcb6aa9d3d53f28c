// Picks the back end a screen name asks for.
#include <cstdio>

#include "platform/ui/screen/backend.h"

namespace ui::screen {

std::unique_ptr<Backend> OpenBackend(const std::string& spec, std::string* error) {
  std::string why;
  std::unique_ptr<Backend> b;
  if (spec == "headless") {
    b = CreateHeadlessBackend(SIZE{1024, 768});
  } else if (spec.rfind("headless:", 0) == 0) {
    int w = 0;
    int h = 0;
    char tail = 0;
    if (std::sscanf(spec.c_str() + 9, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= 16384 &&
        h <= 16384) {
      b = CreateHeadlessBackend(SIZE{w, h});
    } else {
      why = "bad headless size in \"" + spec + "\" (want headless:WxH)";
    }
  } else if (spec == "sdl") {
    b = CreateSdlDesktopBackend(&why);
  } else if (spec == "sdl-screen") {
    b = CreateSdlComposedBackend(&why);
  } else {
    why = "unknown screen \"" + spec + "\" (headless[:WxH], sdl, sdl-screen)";
  }
  if (b == nullptr && error != nullptr)
    *error = why.empty() ? "the screen \"" + spec + "\" cannot start" : why;
  return b;
}

}  // namespace ui::screen
