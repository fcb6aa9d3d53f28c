// Picks the back end a screen name asks for.
#include <cstdio>

#include "platform/ui/screen/backend.h"

namespace ui::screen {

std::unique_ptr<Backend> OpenBackend(const std::string& name, std::string* error) {
  std::string why;
  std::unique_ptr<Backend> b;
  if (name == "headless") {
    b = CreateHeadlessBackend(SIZE{1024, 768});
  } else if (name.rfind("headless:", 0) == 0) {
    int w = 0;
    int h = 0;
    char tail = 0;
    // The + 9 skips "headless:". The trailing %c catches leftovers: "800x600" fills two fields and
    // passes, "800x600x" fills three and "800x" one, so both are refused.
    if (std::sscanf(name.c_str() + 9, "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0 && w <= 16384 &&
        h <= 16384) {
      b = CreateHeadlessBackend(SIZE{w, h});
    } else {
      why = "bad headless size in \"" + name + "\" (want headless:WxH)";
    }
  } else if (name == "sdl") {
    b = CreateSdlDesktopBackend(&why);
  } else if (name == "sdl-screen") {
    b = CreateSdlComposedBackend(&why);
  } else {
    why = "unknown screen \"" + name + "\" (headless[:WxH], sdl, sdl-screen)";
  }
  // Callers get a reason for each failure, a generic one when the factory gave none. On success
  // *error is left untouched.
  if (b == nullptr && error != nullptr)
    *error = why.empty() ? "the screen \"" + name + "\" cannot start" : why;
  return b;
}

}  // namespace ui::screen
