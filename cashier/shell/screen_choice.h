// Where the till shows itself: the screen PELK_SCREEN names; else an SDL
// window on the desktop when DISPLAY or WAYLAND_DISPLAY says there is one and
// it opens; else the headless screen, after saying on stderr that nothing can
// be seen there and how to see the till.
#pragma once

#include <functional>
#include <ostream>
#include <string>

struct TillScreenEnv {
  const char* pelkScreen = nullptr;  // PELK_SCREEN
  const char* display = nullptr;     // DISPLAY
  const char* waylandDisplay = nullptr;
  static TillScreenEnv FromProcess();
};

// Opens a screen by name; false with the reason when it cannot.
using ScreenOpener = std::function<bool(const std::string& name, std::string* why)>;

// Opens the till's screen with `open`; tells on `err` what the user must
// know. Returns the name of the screen opened, or empty when the screen that
// PELK_SCREEN names cannot be opened (the user asked for that one).
std::string OpenTillScreen(const TillScreenEnv& env, std::ostream& err, const ScreenOpener& open);

// The layer's opener for a real run: the clock is the real one, also on the
// headless screen (whose default is the tests' virtual clock).
bool OpenRealScreen(const std::string& name, std::string* why);
