/*
 * Converts between virtual keys, characters and set-1 scan codes of a US keyboard, and packs the
 * lParam of key messages. One scan code table serves both directions, and the Way of a row decides
 * which lookups may use it. Text characters and control characters come from two separate
 * functions that give 0 when the key has none. MapVirtualKeyW is built on these functions and adds
 * the handling of prefix bytes, generic modifiers and the Pause sequence.
 */
#include "platform/ui/keyboard_tables.h"

#include <cstdint>

namespace ui {
namespace {

// Which way a scan code entry maps: generic modifiers and keypad digits have a
// scan code but the scan code names another key (the left modifier, the
// keypad's navigation key before Num Lock applies).
enum class Way : uint8_t { Both, ToScanOnly, FromScanOnly };

struct ScanKey {
  uint8_t vk;
  uint8_t scan;
  // Part of the key's identity, not a detail: scan code 0x38 is the left Alt without it and the
  // right Alt with it.
  bool extended;
  Way way;
};

// In either direction at most one row matches, and a new row must keep it so, because the lookups
// stop at the first match. VK_HOME shows how: its plain 0x47 row is FromScanOnly and its extended
// row is Both, so the key maps to extended 0x47 while plain and extended 0x47 both come back as
// VK_HOME.
constexpr ScanKey kScanKeys[] = {
    {VK_ESCAPE, 0x01, false, Way::Both},
    {'1', 0x02, false, Way::Both},
    {'2', 0x03, false, Way::Both},
    {'3', 0x04, false, Way::Both},
    {'4', 0x05, false, Way::Both},
    {'5', 0x06, false, Way::Both},
    {'6', 0x07, false, Way::Both},
    {'7', 0x08, false, Way::Both},
    {'8', 0x09, false, Way::Both},
    {'9', 0x0A, false, Way::Both},
    {'0', 0x0B, false, Way::Both},
    {VK_OEM_MINUS, 0x0C, false, Way::Both},
    {VK_OEM_PLUS, 0x0D, false, Way::Both},
    {VK_BACK, 0x0E, false, Way::Both},
    {VK_TAB, 0x0F, false, Way::Both},
    {'Q', 0x10, false, Way::Both},
    {'W', 0x11, false, Way::Both},
    {'E', 0x12, false, Way::Both},
    {'R', 0x13, false, Way::Both},
    {'T', 0x14, false, Way::Both},
    {'Y', 0x15, false, Way::Both},
    {'U', 0x16, false, Way::Both},
    {'I', 0x17, false, Way::Both},
    {'O', 0x18, false, Way::Both},
    {'P', 0x19, false, Way::Both},
    {VK_OEM_4, 0x1A, false, Way::Both},
    {VK_OEM_6, 0x1B, false, Way::Both},
    {VK_RETURN, 0x1C, false, Way::Both},
    {VK_LCONTROL, 0x1D, false, Way::Both},
    {VK_CONTROL, 0x1D, false, Way::ToScanOnly},
    {'A', 0x1E, false, Way::Both},
    {'S', 0x1F, false, Way::Both},
    {'D', 0x20, false, Way::Both},
    {'F', 0x21, false, Way::Both},
    {'G', 0x22, false, Way::Both},
    {'H', 0x23, false, Way::Both},
    {'J', 0x24, false, Way::Both},
    {'K', 0x25, false, Way::Both},
    {'L', 0x26, false, Way::Both},
    {VK_OEM_1, 0x27, false, Way::Both},
    {VK_OEM_7, 0x28, false, Way::Both},
    {VK_OEM_3, 0x29, false, Way::Both},
    {VK_LSHIFT, 0x2A, false, Way::Both},
    {VK_SHIFT, 0x2A, false, Way::ToScanOnly},
    {VK_OEM_5, 0x2B, false, Way::Both},
    {'Z', 0x2C, false, Way::Both},
    {'X', 0x2D, false, Way::Both},
    {'C', 0x2E, false, Way::Both},
    {'V', 0x2F, false, Way::Both},
    {'B', 0x30, false, Way::Both},
    {'N', 0x31, false, Way::Both},
    {'M', 0x32, false, Way::Both},
    {VK_OEM_COMMA, 0x33, false, Way::Both},
    {VK_OEM_PERIOD, 0x34, false, Way::Both},
    {VK_OEM_2, 0x35, false, Way::Both},
    {VK_RSHIFT, 0x36, false, Way::Both},
    {VK_MULTIPLY, 0x37, false, Way::Both},
    {VK_LMENU, 0x38, false, Way::Both},
    {VK_MENU, 0x38, false, Way::ToScanOnly},
    {VK_SPACE, 0x39, false, Way::Both},
    {VK_CAPITAL, 0x3A, false, Way::Both},
    {VK_F1, 0x3B, false, Way::Both},
    {VK_F2, 0x3C, false, Way::Both},
    {VK_F3, 0x3D, false, Way::Both},
    {VK_F4, 0x3E, false, Way::Both},
    {VK_F5, 0x3F, false, Way::Both},
    {VK_F6, 0x40, false, Way::Both},
    {VK_F7, 0x41, false, Way::Both},
    {VK_F8, 0x42, false, Way::Both},
    {VK_F9, 0x43, false, Way::Both},
    {VK_F10, 0x44, false, Way::Both},
    // Pause arrives as 0x45 without the prefix, as its key messages carry it.
    {VK_PAUSE, 0x45, false, Way::Both},
    {VK_SCROLL, 0x46, false, Way::Both},
    {VK_NUMPAD7, 0x47, false, Way::ToScanOnly},
    {VK_HOME, 0x47, false, Way::FromScanOnly},
    {VK_NUMPAD8, 0x48, false, Way::ToScanOnly},
    {VK_UP, 0x48, false, Way::FromScanOnly},
    {VK_NUMPAD9, 0x49, false, Way::ToScanOnly},
    {VK_PRIOR, 0x49, false, Way::FromScanOnly},
    {VK_SUBTRACT, 0x4A, false, Way::Both},
    {VK_NUMPAD4, 0x4B, false, Way::ToScanOnly},
    {VK_LEFT, 0x4B, false, Way::FromScanOnly},
    {VK_NUMPAD5, 0x4C, false, Way::ToScanOnly},
    {VK_CLEAR, 0x4C, false, Way::Both},
    {VK_NUMPAD6, 0x4D, false, Way::ToScanOnly},
    {VK_RIGHT, 0x4D, false, Way::FromScanOnly},
    {VK_ADD, 0x4E, false, Way::Both},
    {VK_NUMPAD1, 0x4F, false, Way::ToScanOnly},
    {VK_END, 0x4F, false, Way::FromScanOnly},
    {VK_NUMPAD2, 0x50, false, Way::ToScanOnly},
    {VK_DOWN, 0x50, false, Way::FromScanOnly},
    {VK_NUMPAD3, 0x51, false, Way::ToScanOnly},
    {VK_NEXT, 0x51, false, Way::FromScanOnly},
    {VK_NUMPAD0, 0x52, false, Way::ToScanOnly},
    {VK_INSERT, 0x52, false, Way::FromScanOnly},
    {VK_DECIMAL, 0x53, false, Way::ToScanOnly},
    {VK_DELETE, 0x53, false, Way::FromScanOnly},
    {VK_OEM_102, 0x56, false, Way::Both},
    {VK_F11, 0x57, false, Way::Both},
    {VK_F12, 0x58, false, Way::Both},
    // Keys sent with the 0xE0 prefix.
    {VK_RETURN, 0x1C, true, Way::FromScanOnly},  // keypad Enter
    {VK_RCONTROL, 0x1D, true, Way::Both},
    {VK_DIVIDE, 0x35, true, Way::Both},
    {VK_SNAPSHOT, 0x37, true, Way::Both},
    {VK_RMENU, 0x38, true, Way::Both},
    {VK_NUMLOCK, 0x45, true, Way::Both},
    {VK_CANCEL, 0x46, true, Way::Both},  // Ctrl+Break
    {VK_HOME, 0x47, true, Way::Both},
    {VK_UP, 0x48, true, Way::Both},
    {VK_PRIOR, 0x49, true, Way::Both},
    {VK_LEFT, 0x4B, true, Way::Both},
    {VK_RIGHT, 0x4D, true, Way::Both},
    {VK_END, 0x4F, true, Way::Both},
    {VK_DOWN, 0x50, true, Way::Both},
    {VK_NEXT, 0x51, true, Way::Both},
    {VK_INSERT, 0x52, true, Way::Both},
    {VK_DELETE, 0x53, true, Way::Both},
    {VK_LWIN, 0x5B, true, Way::Both},
    {VK_RWIN, 0x5C, true, Way::Both},
    {VK_APPS, 0x5D, true, Way::Both},
};

struct OemChars {
  uint8_t vk;
  char normal;
  char shifted;
};

// VK_OEM_5 and VK_OEM_102 type the same pair, so a character alone does not tell which key made
// it.
constexpr OemChars kOemChars[] = {
    {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},    {VK_OEM_102, '\\', '|'},
};

// Indexed by the digit's value, so the character above 0 comes first: Shift+2 reads index 2, '@'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// Generic to left/right and back, for MAPVK_VSC_TO_VK.
UINT GenericModifier(UINT vk) {
  // Other keys pass through unchanged, and so does 0, which keeps an unmapped scan code unmapped.
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
  }
}

// A MAPVK_VSC_TO_VK code: the scan code, with 0xE0 or 0xE1 in the high byte
// for prefixed keys. False for any other high byte.
bool SplitScanCode(UINT code, UINT* scan, bool* extended, bool* pause) {
  *scan = code & 0xFF;
  *extended = false;
  *pause = false;
  // The shift keeps everything above the low byte, so 0x1E01D gives 0x1E0 and is refused instead
  // of being read as 0xE01D.
  switch (code >> 8) {
    case 0: return true;
    case 0xE0: *extended = true; return true;
    case 0xE1: *pause = *scan == 0x1D; return *pause;  // E1 1D 45 is Pause
    default: return false;
  }
}

}  // namespace

WCHAR CharFromVirtualKey(UINT vk, bool shift, bool capsLock) {
  // Letter VKs equal the upper-case characters. Shift and Caps Lock cancel each other, hence the
  // comparison: with both on, 'A' (0x41) becomes 'a' (0x61).
  if (vk >= 'A' && vk <= 'Z') return static_cast<WCHAR>(shift != capsLock ? vk : vk - 'A' + 'a');
  if (vk >= '0' && vk <= '9') return static_cast<WCHAR>(shift ? kShiftedDigits[vk - '0'] : vk);
  // Keypad digits, and the keypad operators below, give the same character with or without Shift.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<WCHAR>('0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return L' ';
    case VK_MULTIPLY: return L'*';
    case VK_ADD: return L'+';
    case VK_SUBTRACT: return L'-';
    case VK_DECIMAL: return L'.';
    case VK_DIVIDE: return L'/';
    default: break;
  }
  for (const OemChars& oem : kOemChars) {
    if (oem.vk == vk) return static_cast<WCHAR>(shift ? oem.shifted : oem.normal);
  }
  return 0;
}

// Ctrl with a letter gives the letter's place in the alphabet, whatever Shift is: Ctrl+C is 3 and
// Ctrl+Z is 26. Without Ctrl a letter gives 0 here, because its text comes from
// CharFromVirtualKey.
WCHAR ControlCharFromVirtualKey(UINT vk, bool ctrl, bool shift) {
  if (vk >= 'A' && vk <= 'Z') return ctrl ? static_cast<WCHAR>(vk - 'A' + 1) : 0;
  switch (vk) {
    // Ctrl turns the carriage return into a line feed, and adding Shift leaves no character.
    // Backspace below follows the same pattern with 0x7F.
    case VK_RETURN: return ctrl ? (shift ? 0 : L'\n') : L'\r';
    case VK_BACK: return ctrl ? (shift ? 0 : 0x7F) : L'\b';
    case VK_TAB: return ctrl ? 0 : L'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_CANCEL: return 0x03;
    // These carry on from the letters: Ctrl+Z is 0x1A, and '[', '\' and ']' take 0x1B, 0x1C and
    // 0x1D.
    case VK_OEM_4: return ctrl && !shift ? 0x1B : 0;
    case VK_OEM_5:
    case VK_OEM_102: return ctrl && !shift ? 0x1C : 0;
    case VK_OEM_6: return ctrl && !shift ? 0x1D : 0;
    // Ctrl+^ and Ctrl+_ need Shift on a US keyboard.
    case '6': return ctrl && shift ? 0x1E : 0;
    case VK_OEM_MINUS: return ctrl && shift ? 0x1F : 0;
    default: return 0;
  }
}

// Skips the FromScanOnly rows, so VK_RETURN gives the main Enter key and not the extended keypad
// one. When the pointer is given, *extended is written on a miss too, so callers need not preset
// it.
UINT ScanCodeFromVirtualKey(UINT vk, bool* extended) {
  for (const ScanKey& key : kScanKeys) {
    if (key.vk == vk && key.way != Way::FromScanOnly) {
      if (extended != nullptr) *extended = key.extended;
      return key.scan;
    }
  }
  if (extended != nullptr) *extended = false;
  return 0;
}

// The scan code must come without its prefix byte, which belongs in the extended argument; 0xE01D
// passed as it is matches no row.
UINT VirtualKeyFromScanCode(UINT scan, bool extended) {
  for (const ScanKey& key : kScanKeys) {
    if (key.scan == scan && key.extended == extended && key.way != Way::ToScanOnly) return key.vk;
  }
  return 0;
}

// A first press of Enter (scan code 0x1C, repeat 1) gives 0x001C0001. Its release, with
// previousDown and transitionUp set, gives 0xC01C0001.
LPARAM MakeKeyLParam(UINT repeat, UINT scanCode, bool extended, bool altDown, bool previousDown,
                     bool transitionUp) {
  // The masks keep a large repeat count or scan code from spilling into the neighbouring fields.
  uint32_t bits = (repeat & 0xFFFFu) | ((scanCode & 0xFFu) << 16);
  if (extended) bits |= 1u << 24;
  if (altDown) bits |= 1u << 29;
  if (previousDown) bits |= 1u << 30;
  if (transitionUp) bits |= 1u << 31;
  // The bits are gathered unsigned and widened last, so a set bit 31 is not sign-extended into the
  // upper half of a 64-bit LPARAM.
  return static_cast<LPARAM>(bits);
}

}  // namespace ui

UINT MapVirtualKeyW(UINT code, UINT mapType) {
  switch (mapType) {
    case MAPVK_VK_TO_VSC:
    case MAPVK_VK_TO_VSC_EX: {
      bool extended = false;
      const UINT scan = ui::ScanCodeFromVirtualKey(code, &extended);
      // VK_RCONTROL gives 0xE01D in the EX form but 0x1D in the plain one, where it can no longer
      // be told from VK_LCONTROL.
      return scan != 0 && extended && mapType == MAPVK_VK_TO_VSC_EX ? (0xE000u | scan) : scan;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX: {
      UINT scan = 0;
      bool extended = false;
      bool pause = false;
      if (!ui::SplitScanCode(code, &scan, &extended, &pause)) return 0;
      // Pause is settled before the table is asked, because its byte after 0xE1 is 0x1D, which the
      // table gives to Ctrl.
      const UINT vk = pause ? VK_PAUSE : ui::VirtualKeyFromScanCode(scan, extended);
      return mapType == MAPVK_VSC_TO_VK ? ui::GenericModifier(vk) : vk;
    }
    case MAPVK_VK_TO_CHAR: {
      // Letters return early because CharFromVirtualKey without Shift would give them in lower
      // case.
      if (code >= 'A' && code <= 'Z') return code;
      const WCHAR ch = ui::CharFromVirtualKey(code, false, false);
      // Keys that type no text fall back to their control character: VK_RETURN gives 13 and VK_TAB
      // gives 9.
      return ch != 0 ? static_cast<UINT>(ch)
                     : static_cast<UINT>(ui::ControlCharFromVirtualKey(code, false, false));
    }
    default: return 0;
  }
}
