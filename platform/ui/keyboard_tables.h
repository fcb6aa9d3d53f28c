// The US keyboard layout as the window layer needs it: characters of keys,
// the control characters TranslateMessage makes, set-1 scan codes and the
// lParam of key messages. Pure tables, no window state.
#pragma once

#include "platform/ui/virtual_keys.h"
#include "platform/win/types.h"

#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3
#define MAPVK_VK_TO_VSC_EX 4

// MAPVK_VK_TO_VSC: the scan code (left keys for the generic modifiers);
// MAPVK_VK_TO_VSC_EX also gives extended keys as 0xE0nn.
// MAPVK_VSC_TO_VK: the generic VK (VK_SHIFT, VK_CONTROL, VK_MENU);
// MAPVK_VSC_TO_VK_EX: left/right forms. Both take 0xE0nn for extended keys.
// MAPVK_VK_TO_CHAR: the unshifted character, letters in upper case.
// 0 when there is no mapping.
UINT MapVirtualKeyW(UINT code, UINT mapType);

namespace ui {

// The character the key types on a US keyboard, 0 when it types none.
// Caps Lock affects letters only; keypad VKs already reflect Num Lock.
WCHAR CharFromVirtualKey(UINT vk, bool shift, bool capsLock);

// The character TranslateMessage makes of a key that types no text (Enter,
// Backspace, Tab, Esc, Ctrl+letter, Ctrl+'[', '\', ']'), 0 otherwise.
WCHAR ControlCharFromVirtualKey(UINT vk, bool ctrl, bool shift);

// Set-1 scan codes at US positions; *extended (may be null) is set for keys
// sent with the 0xE0 prefix. 0 for keys without a scan code.
UINT ScanCodeFromVirtualKey(UINT vk, bool* extended);
// The key at a scan code. Keypad scan codes without the extended bit give
// the navigation keys (VK_HOME, VK_UP, ...) as the layout does before Num Lock
// applies; the left/right modifiers come back as VK_LSHIFT, VK_RCONTROL, ...
UINT VirtualKeyFromScanCode(UINT scan, bool extended);

// lParam of WM_KEYDOWN/UP and WM_SYSKEYDOWN/UP: bits 0-15 repeat count,
// 16-23 scan code, 24 extended, 29 context (Alt down), 30 previous state,
// 31 transition (key up). Bits above 31 stay clear, as on 64-bit Windows.
LPARAM MakeKeyLParam(UINT repeat, UINT scanCode, bool extended, bool altDown, bool previousDown,
                     bool transitionUp);

}  // namespace ui
