// Keyboard routing and state: keys go to the focus window (to the active
// window as WM_SYSKEY* when none has the focus), Alt makes them WM_SYSKEY*,
// text arrives as WM_CHAR after its key-down, and TranslateMessage gives the
// characters of keys that carry no text and of injected keys.
#include "platform/ui/input_internal.h"
#include "platform/ui/keyboard_tables.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"

namespace ui::internal {
namespace {

constexpr UINT kRightShiftScan = 0x36;

bool Down(const KeyState& keys, UINT vk) { return keys.GetKeyState(static_cast<int>(vk)) < 0; }

// The window that takes keys now: the focus, else the active window.
HWND FocusOrActive() {
  HWND focus = GetFocus();
  return focus != nullptr ? focus : GetActiveWindow();
}

bool InDisabledTop(HWND hwnd, HWND* top) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hwnd);
  if (w == nullptr) return false;
  WindowPtr t = TopLevelLocked(*w);
  *top = t->hwnd;
  return (t->style & WS_DISABLED) != 0;
}

// The window that takes keys, and whether they become system keys anyway.
// Nothing inside a disabled top-level window takes keys: the enabled window
// it owns does (a modal dialog), made active first; null when none shows.
HWND KeyTarget(bool* noFocus) {
  HWND target = FocusOrActive();
  HWND top = nullptr;
  if (target != nullptr && InDisabledTop(target, &top)) {
    if (BringUpEnabledPopup(top) == nullptr) return nullptr;
    target = FocusOrActive();
    if (target != nullptr && InDisabledTop(target, &top)) return nullptr;
  }
  *noFocus = GetFocus() == nullptr;
  return target;
}

}  // namespace

bool KeysWaitForDialog(const screen::BackendEvent& event) {
  using Kind = screen::BackendEvent::Kind;
  if (event.kind != Kind::KeyDown && event.kind != Kind::KeyUp && event.kind != Kind::Text) return false;
  HWND top = nullptr;
  const HWND target = FocusOrActive();
  if (target == nullptr || !InDisabledTop(target, &top)) return false;
  Lock lock(StateLock());
  return EnabledPopupLocked(top, true) == nullptr && EnabledPopupLocked(top, false) != nullptr;
}

UINT SidedKey(const screen::BackendEvent& event) {
  return event.vk == VK_SHIFT && event.scanCode == kRightShiftScan ? VK_RSHIFT : event.vk;
}

KeyState& LiveKeysLocked() {
  static KeyState keys;
  return keys;
}

namespace {

// The keys and buttons as the input that has come so far leaves them, routed
// or not yet.
KeyState& ArrivedKeysLocked() {
  static KeyState keys;
  return keys;
}

}  // namespace

void KeysOnArrival(const screen::BackendEvent& event) {
  using Kind = screen::BackendEvent::Kind;
  Lock lock(StateLock());
  KeyState& keys = ArrivedKeysLocked();
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: keys.Apply(SidedKey(event), event.kind == Kind::KeyDown, event.extended); return;
    case Kind::MouseDown:
    case Kind::MouseUp: keys.Apply(ButtonKey(event.button), event.kind == Kind::MouseDown, false); return;
    default: return;
  }
}

KeyState& ThreadKeys() {
  thread_local KeyState keys;
  return keys;
}

void RouteKey(const InputEvent& input) {
  const screen::BackendEvent& event = input.event;
  const bool down = event.kind == screen::BackendEvent::Kind::KeyDown;
  UINT vk = event.vk;
  bool previous;
  bool alt;
  bool ctrl;
  {
    Lock lock(StateLock());
    KeyState& keys = LiveKeysLocked();
    previous = Down(keys, vk);
    keys.Apply(SidedKey(event), down, event.extended);
    alt = Down(keys, VK_MENU) || (vk == VK_MENU && !down);
    ctrl = Down(keys, VK_CONTROL);
  }
  bool noFocus = false;
  HWND target = KeyTarget(&noFocus);
  if (target == nullptr) return;
  const DWORD tid = ThreadOfWindow(target);
  if (tid == 0) return;
  const bool system = noFocus || (alt && !ctrl) || vk == VK_F10;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  WPARAM wParam = vk;
  if (input.unicode != 0) wParam = MAKEWPARAM(VK_PACKET, input.unicode);
  LPARAM lParam =
      MakeKeyLParam(1, event.scanCode, event.extended, alt && system, down ? previous : true, !down);
  // Password edits keep the input method off, so the screen sends no text for
  // their keys: they get their characters from the key, as injected keys do.
  // So does a key the screen read while a password edit had the focus, typed
  // right after a click that moved the focus on to a plain edit.
  if (input.injected || event.noText || GetPropW(target, L"PelkNoTextInput") != nullptr) {
    lParam |= kInjectedKeyBit;
  }
  const DWORD time = event.timeMs != 0 ? event.timeMs : Now();
  PostInputMessage(tid, MSG{target, message, wParam, lParam, time, CursorPosition()});
}

void RouteText(const InputEvent& input) {
  const screen::BackendEvent& event = input.event;
  bool noFocus = false;
  HWND target = KeyTarget(&noFocus);
  if (target == nullptr || noFocus) return;
  // A window that keeps the input method off gets its characters from the
  // keys (see RouteKey). The screen's text for those keys may still come: it
  // made the text when the keys arrived, before the click queued with them
  // moved the focus here. Taking it too would type every character twice.
  if (!input.injected && GetPropW(target, L"PelkNoTextInput") != nullptr) return;
  const DWORD tid = ThreadOfWindow(target);
  if (tid == 0) return;
  const DWORD time = event.timeMs != 0 ? event.timeMs : Now();
  for (wchar_t ch : win::FromUtf8(event.text)) {
    PostInputMessage(tid, MSG{target, WM_CHAR, static_cast<WPARAM>(ch), 1, time, CursorPosition()});
  }
}

void OnMessageRetrieved(const MSG& msg) {
  KeyState& keys = ThreadKeys();
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
      const UINT vk = LOWORD(msg.wParam);
      if (vk == VK_PACKET) return;
      const UINT scan = (static_cast<UINT>(msg.lParam) >> 16) & 0xFF;
      const bool extended = (msg.lParam & (LPARAM{1} << 24)) != 0;
      keys.Apply(vk == VK_SHIFT && scan == kRightShiftScan ? VK_RSHIFT : vk, down, extended);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: keys.Apply(VK_LBUTTON, true, false); return;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: keys.Apply(VK_LBUTTON, false, false); return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK: keys.Apply(VK_RBUTTON, true, false); return;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP: keys.Apply(VK_RBUTTON, false, false); return;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: keys.Apply(VK_MBUTTON, true, false); return;
    case WM_MBUTTONUP: keys.Apply(VK_MBUTTON, false, false); return;
    default: return;
  }
}

// TranslateMessage: typed text arrives as WM_CHAR from the screen already,
// so only keys without text and injected keys get a character here.
BOOL Translate(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  const bool keyDown = msg->message == WM_KEYDOWN;
  const bool sysKeyDown = msg->message == WM_SYSKEYDOWN;
  if (!keyDown && !sysKeyDown) return msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP;
  const UINT vk = LOWORD(msg->wParam);
  const LPARAM lParam = msg->lParam & ~kInjectedKeyBit;
  if (vk == VK_PACKET) {
    const WCHAR ch = static_cast<WCHAR>(HIWORD(msg->wParam));
    if (ch != 0) PostMessageW(msg->hwnd, sysKeyDown ? WM_SYSCHAR : WM_CHAR, ch, lParam);
    return TRUE;
  }
  const KeyState& keys = ThreadKeys();
  const bool shift = Down(keys, VK_SHIFT);
  const bool ctrl = Down(keys, VK_CONTROL);
  const bool caps = (keys.GetKeyState(VK_CAPITAL) & 1) != 0;
  WCHAR ch = ControlCharFromVirtualKey(vk, ctrl, shift);
  const bool injected = (msg->lParam & kInjectedKeyBit) != 0;
  if (ch == 0 && (injected || sysKeyDown) && !ctrl) ch = CharFromVirtualKey(vk, shift, caps);
  if (ch != 0) PostMessageW(msg->hwnd, sysKeyDown ? WM_SYSCHAR : WM_CHAR, ch, lParam);
  return TRUE;
}

}  // namespace ui::internal

using namespace ui::internal;

SHORT GetKeyState(int nVirtKey) { return ThreadKeys().GetKeyState(nVirtKey); }

SHORT GetAsyncKeyState(int vKey) {
  Lock lock(StateLock());
  return static_cast<SHORT>(ArrivedKeysLocked().GetKeyState(vKey) & 0x8000);
}

BOOL GetKeyboardState(PBYTE lpKeyState) {
  if (lpKeyState == nullptr) return FALSE;
  ThreadKeys().GetKeyboardState(lpKeyState);
  return TRUE;
}

BOOL SetKeyboardState(LPBYTE lpKeyState) {
  if (lpKeyState == nullptr) return FALSE;
  ThreadKeys().SetKeyboardState(lpKeyState);
  return TRUE;
}

SHORT VkKeyScanW(WCHAR ch) {
  for (UINT vk = 0x08; vk < 0xFF; ++vk) {
    if (ui::CharFromVirtualKey(vk, false, false) == ch) return static_cast<SHORT>(vk);
    if (ui::CharFromVirtualKey(vk, true, false) == ch) return static_cast<SHORT>(vk | 0x100);
  }
  return -1;
}

int ToUnicode(UINT wVirtKey, UINT, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff, UINT) {
  if (lpKeyState == nullptr || pwszBuff == nullptr || cchBuff < 1) return 0;
  const bool shift = (lpKeyState[VK_SHIFT] & 0x80) != 0;
  const bool ctrl = (lpKeyState[VK_CONTROL] & 0x80) != 0;
  const bool caps = (lpKeyState[VK_CAPITAL] & 0x01) != 0;
  WCHAR ch = ui::ControlCharFromVirtualKey(wVirtKey, ctrl, shift);
  if (ch == 0 && !ctrl) ch = ui::CharFromVirtualKey(wVirtKey, shift, caps);
  if (ch == 0) return 0;
  pwszBuff[0] = ch;
  if (cchBuff > 1) pwszBuff[1] = L'\0';
  return 1;
}
