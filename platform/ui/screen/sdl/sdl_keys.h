// SDL scancodes to the virtual-key codes, scan codes and extended bits a
// US keyboard gives on Windows.
#pragma once

#include <SDL2/SDL_scancode.h>

namespace ui::screen {

struct KeyCode {
  unsigned vk = 0;        // 0: a key with no virtual-key code
  unsigned scanCode = 0;  // set-1 make code
  bool extended = false;  // the E0 prefix: lParam bit 24
};

// Keypad digits and the decimal point are navigation keys unless Num Lock is on.
KeyCode TranslateScancode(SDL_Scancode scancode, bool numLock);

}  // namespace ui::screen
