/*
 * Tries screens in a fixed order and stops at the first that opens, writing each setback to the
 * given stream. The environment and the opener are passed in, so the choice itself reads no
 * variables and opens nothing on its own. FromProcess and OpenRealScreen supply the real ones.
 */
#include "cashier/shell/screen_choice.h"

#include <cstdlib>

#include "platform/ui/screen.h"

namespace {

// A variable set to the empty string counts as unset: with PELK_SCREEN="" the choice goes on to
// the display check.
bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

void TellHeadless(std::ostream& err, const std::string& why) {
  err << "pelkcashier: " << why << ".\n"
      << "The till runs on the headless screen: it works, but nothing of it can be seen.\n"
      << "To see it, run it on a desktop, or under a virtual X server with xvfb-run\n"
      << "(for example: xvfb-run -a -s '-screen 0 1366x768x24' make run).\n"
      << "Stop it with Ctrl+C.\n";
}

}  // namespace

TillScreenEnv TillScreenEnv::FromProcess() {
  // The pointers belong to the process environment and are not copied, so use them before anything
  // changes it.
  return TillScreenEnv{std::getenv("PELK_SCREEN"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")};
}

std::string OpenTillScreen(const TillScreenEnv& env, std::ostream& err, const ScreenOpener& open) {
  std::string why;
  if (IsSet(env.pelkScreen)) {
    if (open(env.pelkScreen, &why)) return env.pelkScreen;
    err << "pelkcashier: the screen \"" << env.pelkScreen
        << "\" that PELK_SCREEN names cannot be opened: " << why << "\n";
    return std::string();
  }
  if (IsSet(env.display) || IsSet(env.waylandDisplay)) {
    if (open("sdl", &why)) return "sdl";
    // The reason goes into the message before the headless attempt below reuses why.
    TellHeadless(err, "the display cannot be opened (" + why + ")");
  } else {
    TellHeadless(err, "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  if (open("headless", &why)) return "headless";
  err << "pelkcashier: the headless screen cannot be opened: " << why << "\n";
  return std::string();
}

bool OpenRealScreen(const std::string& name, std::string* why) {
  ui::UseVirtualClock(false);
  return ui::OpenScreen(name, why);
}
