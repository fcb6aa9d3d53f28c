/*
 * Feeds hand-written key events into a ui::KeyState and compares what it reports with fixed
 * expectations. The step tables run in order against one object, so a row's expected values depend
 * on the rows before it. Between them the tests cover generic and sided modifiers, the toggle bit
 * with out-of-range codes, and the 256-byte keyboard state copied in and out.
 */
#include "platform/ui/key_state.h"

#include <gtest/gtest.h>

#include "platform/ui/virtual_keys.h"

namespace {

// The down flag is the top bit of the SHORT, so a held key reads as negative whether or not its
// toggle bit is set.
bool Down(const ui::KeyState& keys, int vk) { return keys.GetKeyState(vk) < 0; }

// A sequence of key events and the generic, left and right state after each.
TEST(KeyState, LeftAndRightModifiersFollowTheGenericKey) {
  struct Step {
    UINT vk;
    bool down;
    bool extended;
    int generic, left, right;  // the keys checked
    bool genericDown, leftDown, rightDown;
  };
  // For a generic key the extended flag picks the side: VK_CONTROL with it presses the right key,
  // the same event without it adds the left, and the extended release leaves only the left held.
  const Step steps[] = {
      {VK_LSHIFT, true, false, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, true, true, false},
      {VK_RSHIFT, true, false, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, true, true, true},
      {VK_LSHIFT, false, false, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, true, false, true},  // right still held
      {VK_RSHIFT, false, false, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, false, false, false},
      {VK_SHIFT, true, false, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, true, true, false},
      {VK_SHIFT, false, false, VK_SHIFT, VK_LSHIFT, VK_RSHIFT, false, false, false},
      {VK_CONTROL, true, true, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, true, false, true},
      {VK_CONTROL, true, false, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, true, true, true},
      {VK_CONTROL, false, true, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, true, true, false},
      {VK_LCONTROL, false, false, VK_CONTROL, VK_LCONTROL, VK_RCONTROL, false, false, false},
      {VK_MENU, true, true, VK_MENU, VK_LMENU, VK_RMENU, true, false, true},
      {VK_RMENU, false, false, VK_MENU, VK_LMENU, VK_RMENU, false, false, false},
  };
  ui::KeyState keys;
  int i = 0;
  for (const Step& s : steps) {
    keys.Apply(s.vk, s.down, s.extended);
    EXPECT_EQ(Down(keys, s.generic), s.genericDown) << "step " << i;
    EXPECT_EQ(Down(keys, s.left), s.leftDown) << "step " << i;
    EXPECT_EQ(Down(keys, s.right), s.rightDown) << "step " << i;
    ++i;
  }
}

TEST(KeyState, PressesToggleAndRepeatsDoNot) {
  ui::KeyState keys;
  struct Step {
    bool down;
    SHORT expected;  // GetKeyState's value
  };
  // Only a press from the up state flips the toggle: the first press sets it, the release leaves
  // 1, and the second press clears it, giving 0xFF80 (-128) and then 0.
  const Step steps[] = {
      {true, -127},  // down and toggled: 0xFF81
      {true, -127},  // auto-repeat leaves the toggle
      {false, 1},   {true, -128}, {false, 0},
  };
  for (const Step& s : steps) {
    keys.Apply(VK_CAPITAL, s.down, false);
    EXPECT_EQ(keys.GetKeyState(VK_CAPITAL), s.expected);
  }
  keys.Apply(VK_LBUTTON, true, false);
  EXPECT_TRUE(Down(keys, VK_LBUTTON));
  EXPECT_EQ(keys.GetKeyState(-1), 0);
  EXPECT_EQ(keys.GetKeyState(256), 0);
  keys.Apply(0x1FF, true, false);  // out of range: ignored
}

TEST(KeyState, KeyboardStateRoundTripKeepsDownAndToggleBits) {
  const int keyA = 'A', keyB = 'B';  // key codes index the state arrays as ints
  BYTE in[256] = {};
  in[keyA] = 0x80;
  in[VK_NUMLOCK] = 0x01;
  in[VK_RETURN] = 0xFF;
  ui::KeyState keys;
  keys.SetKeyboardState(in);
  BYTE out[256];
  keys.GetKeyboardState(out);
  EXPECT_EQ(out[keyA], 0x80);
  EXPECT_EQ(out[VK_NUMLOCK], 0x01);
  EXPECT_EQ(out[VK_RETURN], 0x81);
  EXPECT_EQ(out[keyB], 0);
  EXPECT_EQ(keys.GetKeyState(VK_NUMLOCK), 1);
}

}  // namespace
