/*
 * Checks the US-style key tables by value: virtual key to character, to control character and to
 * scan code and back, then MapVirtualKeyW and the packing of a key message's LPARAM. Most tests
 * walk a table of cases and print the failing inputs. The scan code table covers chosen keys in
 * both directions, and a sweep over the key codes backs it up by looking for collisions the table
 * would miss.
 */
#include "platform/ui/keyboard_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyboardTables, CharactersWithShiftAndCapsLock) {
  struct Case {
    UINT vk;
    bool shift;
    bool caps;
    WCHAR expected;
  };
  // Caps Lock acts on letters alone and cancels Shift there: 'Z' with both gives 'z', while '1'
  // with Caps Lock stays '1'. Keys that type nothing give 0, and so does VK_RETURN, whose
  // character comes from ControlCharFromVirtualKey.
  const Case cases[] = {
      {'A', false, false, L'a'},        {'A', true, false, L'A'},          {'A', false, true, L'A'},
      {'Z', true, true, L'z'},          {'1', false, false, L'1'},         {'1', true, false, L'!'},
      {'1', false, true, L'1'},         {'0', true, false, L')'},          {'2', true, false, L'@'},
      {'9', true, false, L'('},         {VK_OEM_1, false, false, L';'},    {VK_OEM_1, true, false, L':'},
      {VK_OEM_7, true, false, L'"'},    {VK_OEM_3, true, false, L'~'},     {VK_OEM_5, false, true, L'\\'},
      {VK_OEM_4, true, false, L'{'},    {VK_OEM_102, true, false, L'|'},   {VK_OEM_PERIOD, true, true, L'>'},
      {VK_SPACE, true, false, L' '},    {VK_NUMPAD0, false, false, L'0'},  {VK_NUMPAD9, true, true, L'9'},
      {VK_DECIMAL, false, false, L'.'}, {VK_DIVIDE, false, false, L'/'},   {VK_MULTIPLY, true, false, L'*'},
      {VK_ADD, false, false, L'+'},     {VK_SUBTRACT, false, false, L'-'}, {VK_RETURN, false, false, 0},
      {VK_F1, false, false, 0},         {VK_SHIFT, true, false, 0},        {VK_LEFT, false, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::CharFromVirtualKey(c.vk, c.shift, c.caps), c.expected)
        << "vk " << c.vk << " shift " << c.shift << " caps " << c.caps;
  }
}

TEST(KeyboardTables, ControlCharacters) {
  struct Case {
    UINT vk;
    bool ctrl;
    bool shift;
    WCHAR expected;
  };
  // With Ctrl a letter gives its ASCII code minus 0x40, so 'A' (0x41) becomes 0x01 and 'Z' (0x5A)
  // becomes 0x1A, with or without Shift. Ctrl+Shift+6 follows the same sum from '^' (0x5E) to
  // 0x1E. Return, Backspace, Tab and Escape also answer without Ctrl; 'A' without it is no control
  // character and gives 0.
  const Case cases[] = {
      {VK_RETURN, false, false, L'\r'}, {VK_RETURN, false, true, L'\r'},
      {VK_RETURN, true, false, L'\n'},  {VK_RETURN, true, true, 0},
      {VK_BACK, false, false, L'\b'},   {VK_BACK, true, false, 0x7F},
      {VK_TAB, false, true, L'\t'},     {VK_TAB, true, false, 0},
      {VK_ESCAPE, false, false, 0x1B},  {VK_ESCAPE, true, true, 0x1B},
      {'A', true, false, 0x01},         {'Z', true, true, 0x1A},
      {'M', true, false, 0x0D},         {'A', false, false, 0},
      {VK_OEM_4, true, false, 0x1B},    {VK_OEM_5, true, false, 0x1C},
      {VK_OEM_6, true, false, 0x1D},    {VK_OEM_4, false, false, 0},
      {VK_OEM_6, true, true, 0},        {'6', true, true, 0x1E},
      {VK_OEM_MINUS, true, true, 0x1F}, {'1', true, false, 0},
      {VK_SPACE, true, false, 0},       {VK_F5, true, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::ControlCharFromVirtualKey(c.vk, c.ctrl, c.shift), c.expected)
        << "vk " << c.vk << " ctrl " << c.ctrl << " shift " << c.shift;
  }
}

TEST(KeyboardTables, ScanCodesRoundTrip) {
  struct Case {
    UINT vk;
    UINT scan;
    bool extended;
  };
  const Case cases[] = {
      {VK_ESCAPE, 0x01, false},   {'1', 0x02, false},         {'0', 0x0B, false},
      {'Q', 0x10, false},         {'A', 0x1E, false},         {'M', 0x32, false},
      {VK_OEM_2, 0x35, false},    {VK_OEM_102, 0x56, false},  {VK_F10, 0x44, false},
      {VK_F12, 0x58, false},      {VK_LSHIFT, 0x2A, false},   {VK_RSHIFT, 0x36, false},
      {VK_LCONTROL, 0x1D, false}, {VK_RCONTROL, 0x1D, true},  {VK_LMENU, 0x38, false},
      {VK_RMENU, 0x38, true},     {VK_MULTIPLY, 0x37, false}, {VK_DIVIDE, 0x35, true},
      {VK_NUMLOCK, 0x45, true},   {VK_INSERT, 0x52, true},    {VK_DELETE, 0x53, true},
      {VK_HOME, 0x47, true},      {VK_END, 0x4F, true},       {VK_PRIOR, 0x49, true},
      {VK_NEXT, 0x51, true},      {VK_LEFT, 0x4B, true},      {VK_UP, 0x48, true},
      {VK_RIGHT, 0x4D, true},     {VK_DOWN, 0x50, true},      {VK_LWIN, 0x5B, true},
      {VK_RWIN, 0x5C, true},      {VK_APPS, 0x5D, true},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected flag, so the check fails if the function leaves the
    // output unwritten.
    bool extended = !c.extended;
    EXPECT_EQ(ui::ScanCodeFromVirtualKey(c.vk, &extended), c.scan) << "vk " << c.vk;
    EXPECT_EQ(extended, c.extended) << "vk " << c.vk;
    EXPECT_EQ(ui::VirtualKeyFromScanCode(c.scan, c.extended), c.vk) << "scan " << c.scan;
  }

  // Keys whose scan code names another key on the way back: the generic
  // modifiers give the left one, keypad digits the navigation key.
  const Case oneWay[] = {
      {VK_SHIFT, 0x2A, false},   {VK_CONTROL, 0x1D, false}, {VK_MENU, 0x38, false},
      {VK_NUMPAD7, 0x47, false}, {VK_NUMPAD0, 0x52, false}, {VK_DECIMAL, 0x53, false},
  };
  // Matches oneWay by index, so a row added to one array needs its partner at the same place in
  // the other.
  const UINT back[] = {VK_LSHIFT, VK_LCONTROL, VK_LMENU, VK_HOME, VK_INSERT, VK_DELETE};
  for (size_t i = 0; i < std::size(oneWay); ++i) {
    // Preset to true because each of these keys must write false.
    bool extended = true;
    EXPECT_EQ(ui::ScanCodeFromVirtualKey(oneWay[i].vk, &extended), oneWay[i].scan) << "vk " << oneWay[i].vk;
    EXPECT_FALSE(extended);
    // The same code without the extended flag yields the other key: VK_NUMPAD7 gives 0x47, which
    // comes back as VK_HOME.
    EXPECT_EQ(ui::VirtualKeyFromScanCode(oneWay[i].scan, false), back[i]);
  }
  EXPECT_EQ(ui::VirtualKeyFromScanCode(0x1C, true), static_cast<UINT>(VK_RETURN));  // keypad Enter
  // The extended flag is not dropped for an unknown pair: 0x1E alone is 'A', but extended 0x1E is
  // no key and gives 0.
  EXPECT_EQ(ui::VirtualKeyFromScanCode(0x1E, true), 0u);
  // A null output pointer is accepted, and a key without a scan code gives 0.
  EXPECT_EQ(ui::ScanCodeFromVirtualKey(0x7C /* F13 */, nullptr), 0u);
}

// Every key with a scan code maps back to itself, apart from the keys whose
// code is shared on purpose: catches a scan code entered twice.
TEST(KeyboardTables, NoTwoKeysShareAScanCode) {
  for (UINT vk = 1; vk < 256; ++vk) {
    bool extended = false;
    const UINT scan = ui::ScanCodeFromVirtualKey(vk, &extended);
    // Zero means the key has no scan code, so there is nothing to map back.
    if (scan == 0) continue;
    const UINT back = ui::VirtualKeyFromScanCode(scan, extended);
    // These keys cannot map back to themselves. A generic modifier returns as its left key, and a
    // keypad digit or decimal point returns as the navigation key on the same code. A new
    // deliberate sharing has to be added here or the sweep fails.
    const bool shared = (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) || vk == VK_DECIMAL || vk == VK_SHIFT ||
                        vk == VK_CONTROL || vk == VK_MENU;
    if (!shared) {
      EXPECT_EQ(back, vk) << "scan " << scan << " extended " << extended;
    }
  }
}

TEST(KeyboardTables, MapVirtualKey) {
  struct Case {
    UINT code;
    UINT type;
    UINT expected;
  };
  // The plain types and the _EX types differ in two ways. Going to a scan code, only _EX adds the
  // 0xE0 prefix: VK_RCONTROL is 0x1D or 0xE01D. Going to a key, the plain type folds the sides
  // together, so 0x36 is VK_SHIFT, while _EX keeps VK_RSHIFT. A prefix other than 0xE0 or 0xE1, as
  // in 0x121E, gives 0, and so does the unknown type 9.
  const Case cases[] = {
      {'A', MAPVK_VK_TO_VSC, 0x1E},
      {VK_RCONTROL, MAPVK_VK_TO_VSC, 0x1D},
      {VK_RCONTROL, MAPVK_VK_TO_VSC_EX, 0xE01D},
      {VK_LCONTROL, MAPVK_VK_TO_VSC_EX, 0x1D},
      {VK_SHIFT, MAPVK_VK_TO_VSC, 0x2A},
      {0x1D, MAPVK_VSC_TO_VK, VK_CONTROL},
      {0x1D, MAPVK_VSC_TO_VK_EX, VK_LCONTROL},
      {0xE01D, MAPVK_VSC_TO_VK, VK_CONTROL},
      {0xE01D, MAPVK_VSC_TO_VK_EX, VK_RCONTROL},
      {0x36, MAPVK_VSC_TO_VK, VK_SHIFT},
      {0x36, MAPVK_VSC_TO_VK_EX, VK_RSHIFT},
      {0xE038, MAPVK_VSC_TO_VK_EX, VK_RMENU},
      {0xE048, MAPVK_VSC_TO_VK, VK_UP},
      {0x48, MAPVK_VSC_TO_VK, VK_UP},
      {0xE11D, MAPVK_VSC_TO_VK, VK_PAUSE},
      {0x1E, MAPVK_VSC_TO_VK, 'A'},
      {0x121E, MAPVK_VSC_TO_VK, 0},
      {'A', MAPVK_VK_TO_CHAR, 'A'},
      {'1', MAPVK_VK_TO_CHAR, '1'},
      {VK_OEM_2, MAPVK_VK_TO_CHAR, '/'},
      {VK_NUMPAD4, MAPVK_VK_TO_CHAR, '4'},
      {VK_RETURN, MAPVK_VK_TO_CHAR, '\r'},
      {VK_BACK, MAPVK_VK_TO_CHAR, '\b'},
      {VK_F1, MAPVK_VK_TO_CHAR, 0},
      {'A', 9, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapVirtualKeyW(c.code, c.type), c.expected)
        << "code " << std::hex << c.code << " type " << c.type;
  }
}

TEST(KeyboardTables, KeyLParamBits) {
  struct Case {
    UINT repeat;
    UINT scan;
    bool extended, alt, previous, up;
    LPARAM expected;
  };
  // The repeat count fills bits 0-15 and the scan code bits 16-23; extended is bit 24, Alt bit 29,
  // previous state bit 30 and key up bit 31. An extended key 0x38 with Alt is therefore 0x20000000
  // + 0x01000000 + 0x00380000 + 1 = 0x21380001. In the last row 0x12345 is cut to 0x2345 and 0x1FF
  // to 0xFF, so neither spills into its neighbour.
  const Case cases[] = {
      {1, 0x1E, false, false, false, false, 0x001E0001},
      {1, 0x1E, false, false, true, true, 0xC01E0001},  // key up: positive, as on 64-bit Windows
      {1, 0x38, true, true, false, false, 0x21380001},
      {3, 0x1E, false, false, true, false, 0x401E0003},
      {0x12345, 0x1FF, false, false, false, false, 0x00FF2345},  // fields masked to their width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::MakeKeyLParam(c.repeat, c.scan, c.extended, c.alt, c.previous, c.up), c.expected)
        << std::hex << c.expected;
  }
}

}  // namespace
