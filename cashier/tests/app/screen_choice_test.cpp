// Which screen the till opens and what it tells the user.
#include "cashier/shell/screen_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

namespace {

// One environment with its expected outcome. In the table below env is filled with the PELK_SCREEN
// value, the X display and the Wayland display, in that order; nullptr stands for a variable that
// is not set.
struct ScreenCase {
  const char* name;
  TillScreenEnv env;
  std::set<std::string> opening;  // the screens that open here
  std::string chosen;
  std::vector<std::string> tried;
  std::vector<std::string> told;  // parts of what goes to stderr; empty: nothing
};

TEST(ScreenChoiceTest, DesktopWhenThereIsOneElseHeadlessWithANotice) {
  const ScreenCase cases[] = {
      {"PELK_SCREEN names it",
       {"headless:800x600", ":0", nullptr},
       {"headless:800x600", "sdl"},
       "headless:800x600",
       {"headless:800x600"},
       {}},
      {"PELK_SCREEN cannot open: no other screen",
       {"sdl", nullptr, nullptr},
       {"headless"},
       "",
       {"sdl"},
       {"\"sdl\"", "PELK_SCREEN", "no such screen"}},
      {"X display", {nullptr, ":0", nullptr}, {"sdl", "headless"}, "sdl", {"sdl"}, {}},
      {"Wayland display", {nullptr, nullptr, "wayland-0"}, {"sdl", "headless"}, "sdl", {"sdl"}, {}},
      {"display that does not open",
       {nullptr, ":9", nullptr},
       {"headless"},
       "headless",
       {"sdl", "headless"},
       {"cannot be opened", "no such screen", "nothing of it can be seen", "desktop", "xvfb-run"}},
      {"no display",
       {nullptr, nullptr, nullptr},
       {"sdl", "headless"},
       "headless",
       {"headless"},
       {"no display", "nothing of it can be seen", "desktop", "xvfb-run"}},
      {"empty names count as none",
       {"", "", ""},
       {"sdl", "headless"},
       "headless",
       {"headless"},
       {"no display"}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> tried;
    std::ostringstream err;
    // The callback stands in for really opening a screen: it notes each name in the order asked
    // and succeeds just for those in c.opening. With display ":9" and only "headless" opening,
    // "sdl" is refused first and "headless" accepted next, so tried ends as both names.
    const std::string chosen = OpenTillScreen(c.env, err, [&](const std::string& name, std::string* why) {
      tried.push_back(name);
      if (c.opening.count(name) != 0) return true;
      *why = "no such screen";
      return false;
    });
    // An empty name means no screen at all: a PELK_SCREEN of "sdl" that is refused must not fall
    // back, though "headless" would open.
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(tried, c.tried);
    // The loop below checks nothing for an empty list, so silence needs this check of its own.
    if (c.told.empty()) {
      EXPECT_EQ(err.str(), "");
    }
    for (const std::string& part : c.told) {
      EXPECT_NE(err.str().find(part), std::string::npos) << err.str();
    }
  }
}

}  // namespace
