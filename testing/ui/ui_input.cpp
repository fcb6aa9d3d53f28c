#include "testing/ui/ui_input.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/ui/input_internal.h"
#include "platform/win/codepage.h"
#include "testing/ui/ui_testing.h"

namespace pelk::testing {
namespace {

// Where the helpers left the pointer, and their last press: where, when (layer
// clock) and its place in the input stream.
struct Hand {
  POINT pos{0, 0};
  bool pressed = false;
  POINT pressPos{0, 0};
  DWORD pressTime = 0;
  uint64_t pressSerial = 0;
};

Hand& H() {
  static Hand hand;
  return hand;
}

// Whether the window, or an ancestor, was shown since the input event of that place joined the stream.
bool ShownSince(HWND hwnd, uint64_t serial) {
  using namespace ui::internal;
  Lock lock(StateLock());
  for (WindowPtr w = FindLocked(hwnd); w != nullptr && w->hwnd != DesktopHandle();
       w = FindLocked(w->parent)) {
    if (w->inputBeforeShown >= serial) return true;
  }
  return false;
}

// A press within the double-click time and rectangle of the last one, on a
// window shown since, waits out the rest of the double-click time.
void WaitBeforePress() {
  const Hand& h = H();
  const POINT pt = h.pos;
  if (!h.pressed || std::abs(pt.x - h.pressPos.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
      std::abs(pt.y - h.pressPos.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
    return;
  }
  const DWORD since = ui::ClockNow() - h.pressTime;
  // The press goes to the capture window, else to the window under it.
  HWND target = GetCapture() != nullptr ? GetCapture() : WindowFromPoint(pt);
  if (since > GetDoubleClickTime() || !ShownSince(target, h.pressSerial)) return;
  const DWORD rest = GetDoubleClickTime() - since + 1;
  if (ui::IsClockVirtual()) {
    Advance(rest);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(rest));
  }
}

void SendMouse(DWORD flags, int x = 0, int y = 0, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  in.mi.mouseData = data;
  if ((flags & MOUSEEVENTF_MOVE) != 0) {
    in.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
    // Absolute positions count 65536 across the screen; +1 keeps the rounding on the pixel.
    in.mi.dx = x * 65536 / GetSystemMetrics(SM_CXSCREEN) + 1;
    in.mi.dy = y * 65536 / GetSystemMetrics(SM_CYSCREEN) + 1;
    H().pos = POINT{x, y};
  }
  const bool press = (flags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_MIDDLEDOWN)) != 0;
  if (press) WaitBeforePress();
  SendInput(1, &in, sizeof(in));
  if (press) H() = Hand{H().pos, true, H().pos, ui::ClockNow(), ui::internal::InputArrivedCount()};
}

void SendKey(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &in, sizeof(in));
}

}  // namespace

void MoveMouse(int x, int y) { SendMouse(MOUSEEVENTF_MOVE, x, y); }

void MouseButton(int button, bool down) {
  const DWORD flags = button == 1   ? (down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)
                      : button == 2 ? (down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP)
                                    : (down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP);
  SendMouse(flags);
}

void Click(int x, int y, int button) {
  MoveMouse(x, y);
  MouseButton(button, true);
  MouseButton(button, false);
}

void Drag(POINT from, POINT to, int steps) {
  MoveMouse(from.x, from.y);
  MouseButton(1, true);
  for (int i = 1; i <= steps; ++i) {
    MoveMouse(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
  }
  MouseButton(1, false);
}

void Wheel(int delta) { SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta)); }

void KeyDown(WORD vk) { SendKey(vk, false); }
void KeyUp(WORD vk) { SendKey(vk, true); }

void Key(WORD vk) {
  KeyDown(vk);
  KeyUp(vk);
}

void TypeText(const std::wstring& text) {
  ui::internal::InputEvent input;
  input.event.kind = ui::screen::BackendEvent::Kind::Text;
  input.event.text = win::ToUtf8(text);
  input.injected = true;  // given by the program, not by the screen's input method
  ui::RunOnScreenThread([&input] {
    ui::internal::QueueInput(input);
    return LRESULT{0};
  });
}

}  // namespace pelk::testing
