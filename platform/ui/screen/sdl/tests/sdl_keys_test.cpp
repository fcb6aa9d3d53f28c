// The key table alone: no X needed.
#include "platform/ui/screen/sdl/sdl_keys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/ui/virtual_keys.h"

namespace ui::screen {
namespace {

TEST(SdlKeysTest, ScancodesGiveUsVirtualKeysScanCodesAndExtendedBits) {
  struct Case {
    SDL_Scancode sc;
    bool numLock;
    unsigned vk, scan;
    bool extended;
  };
  const Case cases[] = {
      // Letters and digits: the row order of set 1, not the alphabet's; 0 after 9.
      {SDL_SCANCODE_A, false, 'A', 0x1E, false},
      {SDL_SCANCODE_M, false, 'M', 0x32, false},
      {SDL_SCANCODE_Z, false, 'Z', 0x2C, false},
      {SDL_SCANCODE_1, false, '1', 0x02, false},
      {SDL_SCANCODE_9, false, '9', 0x0A, false},
      {SDL_SCANCODE_0, false, '0', 0x0B, false},
      {SDL_SCANCODE_F1, false, VK_F1, 0x3B, false},
      {SDL_SCANCODE_F10, false, VK_F10, 0x44, false},
      {SDL_SCANCODE_F11, false, VK_F11, 0x57, false},
      {SDL_SCANCODE_RETURN, false, VK_RETURN, 0x1C, false},
      {SDL_SCANCODE_SLASH, false, VK_OEM_2, 0x35, false},
      // Modifiers: one code for both sides, told apart by scan code and extended bit.
      {SDL_SCANCODE_LSHIFT, false, VK_SHIFT, 0x2A, false},
      {SDL_SCANCODE_RSHIFT, false, VK_SHIFT, 0x36, false},
      {SDL_SCANCODE_LCTRL, false, VK_CONTROL, 0x1D, false},
      {SDL_SCANCODE_RCTRL, false, VK_CONTROL, 0x1D, true},
      {SDL_SCANCODE_LALT, false, VK_MENU, 0x38, false},
      {SDL_SCANCODE_RALT, false, VK_MENU, 0x38, true},
      // The navigation block is extended; the keypad's copies of it are not.
      {SDL_SCANCODE_LEFT, false, VK_LEFT, 0x4B, true},
      {SDL_SCANCODE_DELETE, true, VK_DELETE, 0x53, true},
      {SDL_SCANCODE_PAGEDOWN, false, VK_NEXT, 0x51, true},
      {SDL_SCANCODE_KP_4, false, VK_LEFT, 0x4B, false},
      {SDL_SCANCODE_KP_4, true, VK_NUMPAD4, 0x4B, false},
      {SDL_SCANCODE_KP_5, false, VK_CLEAR, 0x4C, false},
      {SDL_SCANCODE_KP_0, false, VK_INSERT, 0x52, false},
      {SDL_SCANCODE_KP_0, true, VK_NUMPAD0, 0x52, false},
      {SDL_SCANCODE_KP_PERIOD, false, VK_DELETE, 0x53, false},
      {SDL_SCANCODE_KP_PERIOD, true, VK_DECIMAL, 0x53, false},
      // Keypad Enter and '/' share codes with the main keys and differ by the extended bit.
      {SDL_SCANCODE_KP_ENTER, true, VK_RETURN, 0x1C, true},
      {SDL_SCANCODE_KP_DIVIDE, false, VK_DIVIDE, 0x35, true},
      {SDL_SCANCODE_KP_MULTIPLY, false, VK_MULTIPLY, 0x37, false},
      // Pause and Num Lock share 0x45.
      {SDL_SCANCODE_PAUSE, false, VK_PAUSE, 0x45, false},
      {SDL_SCANCODE_NUMLOCKCLEAR, false, VK_NUMLOCK, 0x45, true},
      // Keys without a virtual-key code are dropped.
      {SDL_SCANCODE_AUDIOPLAY, false, 0, 0, false},
      {SDL_SCANCODE_UNKNOWN, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << SDL_GetScancodeName(c.sc) << " num lock " << c.numLock);
    const KeyCode k = TranslateScancode(c.sc, c.numLock);
    EXPECT_EQ(k.vk, c.vk);
    EXPECT_EQ(k.scanCode, c.scan);
    EXPECT_EQ(k.extended, c.extended);
  }
}

}  // namespace
}  // namespace ui::screen
