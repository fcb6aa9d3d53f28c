#include "platform/ui/key_state.h"

#include <cstdint>
#include <cstring>

#include "platform/ui/virtual_keys.h"

namespace ui {
namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// The left/right key a generic modifier stands for.
UINT SidedKey(UINT vk, bool extended) {
  switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    default: return vk;
  }
}

// The generic key of a left/right one and its other side; false for other keys.
bool Pair(UINT sided, UINT* generic, UINT* other) {
  switch (sided) {
    case VK_LSHIFT:
      *generic = VK_SHIFT;
      *other = VK_RSHIFT;
      return true;
    case VK_RSHIFT:
      *generic = VK_SHIFT;
      *other = VK_LSHIFT;
      return true;
    case VK_LCONTROL:
      *generic = VK_CONTROL;
      *other = VK_RCONTROL;
      return true;
    case VK_RCONTROL:
      *generic = VK_CONTROL;
      *other = VK_LCONTROL;
      return true;
    case VK_LMENU:
      *generic = VK_MENU;
      *other = VK_RMENU;
      return true;
    case VK_RMENU:
      *generic = VK_MENU;
      *other = VK_LMENU;
      return true;
    default: return false;
  }
}

}  // namespace

void KeyState::SetKey(UINT vk, bool down) {
  // Only a press toggles; auto-repeat leaves the toggle bit alone.
  BYTE toggle = keys_[vk] & kToggled;
  if (down && !IsDown(vk)) toggle ^= kToggled;
  keys_[vk] = static_cast<BYTE>(toggle | (down ? kDown : 0));
}

void KeyState::Apply(UINT vk, bool down, bool extended) {
  if (vk > 0xFF) return;
  const UINT sided = SidedKey(vk, extended);
  UINT generic = 0;
  UINT other = 0;
  if (!Pair(sided, &generic, &other)) {
    SetKey(vk, down);
    return;
  }
  SetKey(sided, down);
  SetKey(generic, down || IsDown(other));
}

SHORT KeyState::GetKeyState(int vk) const {
  if (vk < 0 || vk > 0xFF) return 0;
  // The byte sign-extended: -128/-127 while down, 0/1 while up.
  return static_cast<SHORT>(static_cast<int8_t>(keys_[vk] & (kDown | kToggled)));
}

void KeyState::GetKeyboardState(BYTE keys[256]) const { std::memcpy(keys, keys_, sizeof(keys_)); }

void KeyState::SetKeyboardState(const BYTE keys[256]) {
  for (int i = 0; i < 256; ++i) keys_[i] = keys[i] & (kDown | kToggled);
}

}  // namespace ui
