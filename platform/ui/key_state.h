// The 256 key bytes behind GetKeyState and GetKeyboardState: 0x80 while a key
// is down, 0x01 toggled on each press (the lock keys' lights, but every key
// toggles as it does on Windows). The layer keeps one per thread, as of the
// thread's last retrieved key message, and one live for GetAsyncKeyState.
#pragma once

#include "platform/win/types.h"

namespace ui {

class KeyState {
 public:
  // A key went down (also auto-repeat) or up. The generic and the left/right
  // forms of Shift, Ctrl and Alt follow each other: the generic key stays down
  // while either side is. A generic VK_CONTROL or VK_MENU is the right one
  // when extended; a generic VK_SHIFT is the left one (the right Shift has no
  // extended bit), so callers that know the side pass VK_RSHIFT. Mouse
  // button VKs are keys like any other.
  void Apply(UINT vk, bool down, bool extended);

  // High bit (the value is negative) while down, low bit when toggled; 0 for
  // codes outside 0..255.
  SHORT GetKeyState(int vk) const;
  void GetKeyboardState(BYTE keys[256]) const;
  // Keeps only the down and toggle bits of each byte.
  void SetKeyboardState(const BYTE keys[256]);

 private:
  bool IsDown(UINT vk) const { return (keys_[vk] & 0x80) != 0; }
  void SetKey(UINT vk, bool down);

  BYTE keys_[256] = {};
};

}  // namespace ui
