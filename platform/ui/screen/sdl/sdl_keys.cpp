/*
 * Maps SDL's physical key positions to Windows virtual-key codes, set-1 scan codes and the
 * extended bit. TranslateScancode asks FixedKey first, for keys that ignore Num Lock, then
 * KeypadKey, for the keypad digits and the decimal point. The two cover different keys, and each
 * writes its result only when it returns true. A key that neither knows comes back with vk 0.
 */
#include "platform/ui/screen/sdl/sdl_keys.h"

#include "platform/ui/virtual_keys.h"

namespace ui::screen {
namespace {

// Keys that are the same whatever Num Lock says.
bool FixedKey(SDL_Scancode sc, KeyCode* out) {
  // The range tests here and below rely on SDL numbering these keys consecutively.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    // Set-1 codes follow the rows of the keyboard, not the alphabet.
    static constexpr unsigned kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    // For S, i is 18, which gives 'S' and kLetters[18] = 0x1F. The virtual-key code of a letter is
    // its capital, whether or not Shift is down.
    const int i = sc - SDL_SCANCODE_A;
    *out = {static_cast<unsigned>('A' + i), kLetters[i], false};
    return true;
  }
  // 0 comes last, with i = 9 and scan code 0x0B. It needs its own case for the character, as '1' +
  // 9 would be ':'.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
    // SDL orders 1..9, 0 as the keyboard does; so do the scan codes 0x02..0x0B.
    const int i = sc - SDL_SCANCODE_1;
    *out = {static_cast<unsigned>(sc == SDL_SCANCODE_0 ? '0' : '1' + i), 0x02u + i, false};
    return true;
  }
  // The scan codes run on from 0x3B to 0x44 for F10. F11 and F12 do not continue the row, so the
  // switch below handles them.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    const int i = sc - SDL_SCANCODE_F1;
    *out = {VK_F1 + static_cast<unsigned>(i), 0x3Bu + i, false};
    return true;
  }
  switch (sc) {
    case SDL_SCANCODE_F11: *out = {VK_F11, 0x57, false}; return true;
    case SDL_SCANCODE_F12: *out = {VK_F12, 0x58, false}; return true;
    case SDL_SCANCODE_RETURN: *out = {VK_RETURN, 0x1C, false}; return true;
    case SDL_SCANCODE_ESCAPE: *out = {VK_ESCAPE, 0x01, false}; return true;
    case SDL_SCANCODE_BACKSPACE: *out = {VK_BACK, 0x0E, false}; return true;
    case SDL_SCANCODE_TAB: *out = {VK_TAB, 0x0F, false}; return true;
    case SDL_SCANCODE_SPACE: *out = {VK_SPACE, 0x39, false}; return true;
    // Punctuation is named by where the key sits on a US keyboard, whatever layout the user has.
    // The characters typed arrive separately, as text events.
    case SDL_SCANCODE_MINUS: *out = {VK_OEM_MINUS, 0x0C, false}; return true;
    case SDL_SCANCODE_EQUALS: *out = {VK_OEM_PLUS, 0x0D, false}; return true;
    case SDL_SCANCODE_LEFTBRACKET: *out = {VK_OEM_4, 0x1A, false}; return true;
    case SDL_SCANCODE_RIGHTBRACKET: *out = {VK_OEM_6, 0x1B, false}; return true;
    case SDL_SCANCODE_BACKSLASH: *out = {VK_OEM_5, 0x2B, false}; return true;
    // The extra key of non-US keyboards gives the same result as the backslash key, so the layer
    // cannot tell the two apart.
    case SDL_SCANCODE_NONUSHASH: *out = {VK_OEM_5, 0x2B, false}; return true;
    case SDL_SCANCODE_SEMICOLON: *out = {VK_OEM_1, 0x27, false}; return true;
    case SDL_SCANCODE_APOSTROPHE: *out = {VK_OEM_7, 0x28, false}; return true;
    case SDL_SCANCODE_GRAVE: *out = {VK_OEM_3, 0x29, false}; return true;
    case SDL_SCANCODE_COMMA: *out = {VK_OEM_COMMA, 0x33, false}; return true;
    case SDL_SCANCODE_PERIOD: *out = {VK_OEM_PERIOD, 0x34, false}; return true;
    case SDL_SCANCODE_SLASH: *out = {VK_OEM_2, 0x35, false}; return true;
    case SDL_SCANCODE_NONUSBACKSLASH: *out = {VK_OEM_102, 0x56, false}; return true;
    case SDL_SCANCODE_CAPSLOCK: *out = {VK_CAPITAL, 0x3A, false}; return true;
    case SDL_SCANCODE_SCROLLLOCK: *out = {VK_SCROLL, 0x46, false}; return true;
    // Pause and Num Lock share 0x45; Num Lock carries the extended bit.
    case SDL_SCANCODE_PAUSE: *out = {VK_PAUSE, 0x45, false}; return true;
    case SDL_SCANCODE_NUMLOCKCLEAR: *out = {VK_NUMLOCK, 0x45, true}; return true;
    // Print Screen shares 0x37 with the keypad's multiply key; the extended bit separates them.
    case SDL_SCANCODE_PRINTSCREEN: *out = {VK_SNAPSHOT, 0x37, true}; return true;
    // From here to Down the scan codes are those of the keypad keys in kPad. The extended bit
    // marks the separate keys: Home is 0x47 with it, keypad 7 is 0x47 without.
    case SDL_SCANCODE_INSERT: *out = {VK_INSERT, 0x52, true}; return true;
    case SDL_SCANCODE_DELETE: *out = {VK_DELETE, 0x53, true}; return true;
    case SDL_SCANCODE_HOME: *out = {VK_HOME, 0x47, true}; return true;
    case SDL_SCANCODE_END: *out = {VK_END, 0x4F, true}; return true;
    case SDL_SCANCODE_PAGEUP: *out = {VK_PRIOR, 0x49, true}; return true;
    case SDL_SCANCODE_PAGEDOWN: *out = {VK_NEXT, 0x51, true}; return true;
    case SDL_SCANCODE_LEFT: *out = {VK_LEFT, 0x4B, true}; return true;
    case SDL_SCANCODE_RIGHT: *out = {VK_RIGHT, 0x4D, true}; return true;
    case SDL_SCANCODE_UP: *out = {VK_UP, 0x48, true}; return true;
    case SDL_SCANCODE_DOWN: *out = {VK_DOWN, 0x50, true}; return true;
    // Keypad keys that mean the same with Num Lock on or off belong here, not in kPad. Divide and
    // Enter share their scan codes with the main slash and Return keys and differ by the extended
    // bit.
    case SDL_SCANCODE_KP_DIVIDE: *out = {VK_DIVIDE, 0x35, true}; return true;
    case SDL_SCANCODE_KP_MULTIPLY: *out = {VK_MULTIPLY, 0x37, false}; return true;
    case SDL_SCANCODE_KP_MINUS: *out = {VK_SUBTRACT, 0x4A, false}; return true;
    case SDL_SCANCODE_KP_PLUS: *out = {VK_ADD, 0x4E, false}; return true;
    case SDL_SCANCODE_KP_ENTER: *out = {VK_RETURN, 0x1C, true}; return true;
    // Both sides give the generic code; the scan code and extended bit tell them apart.
    case SDL_SCANCODE_LSHIFT: *out = {VK_SHIFT, 0x2A, false}; return true;
    case SDL_SCANCODE_RSHIFT: *out = {VK_SHIFT, 0x36, false}; return true;
    // The Shift keys above differ in scan code and both lack the extended bit. The Ctrl and Alt
    // pairs share a scan code and differ in the bit alone.
    case SDL_SCANCODE_LCTRL: *out = {VK_CONTROL, 0x1D, false}; return true;
    case SDL_SCANCODE_RCTRL: *out = {VK_CONTROL, 0x1D, true}; return true;
    case SDL_SCANCODE_LALT: *out = {VK_MENU, 0x38, false}; return true;
    case SDL_SCANCODE_RALT: *out = {VK_MENU, 0x38, true}; return true;
    // The Windows keys, unlike the other modifiers, have a virtual-key code for each side.
    case SDL_SCANCODE_LGUI: *out = {VK_LWIN, 0x5B, true}; return true;
    case SDL_SCANCODE_RGUI: *out = {VK_RWIN, 0x5C, true}; return true;
    case SDL_SCANCODE_APPLICATION: *out = {VK_APPS, 0x5D, true}; return true;
    // Not a fixed key: out is untouched, and the caller goes on to the keypad table.
    default: return false;
  }
}

// The keypad block: the digit with Num Lock on, the navigation key without.
bool KeypadKey(SDL_Scancode sc, bool numLock, KeyCode* out) {
  struct Pad {
    SDL_Scancode sc;
    unsigned digit;
    unsigned navigation;
    unsigned scanCode;
  };
  // Num Lock changes the virtual-key code but not the scan code: keypad 7 is VK_NUMPAD7 or
  // VK_HOME, with 0x47 both times. Keypad 5 has no arrow and gives VK_CLEAR.
  static constexpr Pad kPad[] = {
      {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT, 0x52},      {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END, 0x4F},
      {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN, 0x50},        {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT, 0x51},
      {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT, 0x4B},        {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR, 0x4C},
      {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT, 0x4D},       {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME, 0x47},
      {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP, 0x48},          {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR, 0x49},
      {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE, 0x53},
  };
  for (const Pad& p : kPad) {
    if (p.sc == sc) {
      *out = {numLock ? p.digit : p.navigation, p.scanCode, false};
      return true;
    }
  }
  return false;
}

}  // namespace

KeyCode TranslateScancode(SDL_Scancode scancode, bool numLock) {
  KeyCode key;
  // A key in neither set, such as F13, yields an empty KeyCode, whose vk of 0 makes KeyEvent drop
  // it.
  if (!FixedKey(scancode, &key) && !KeypadKey(scancode, numLock, &key)) return {};
  return key;
}

}  // namespace ui::screen
