// SendInput: injected keys and mouse actions enter the screen thread's input
// stream where the back end's events do, so they pass the same routing,
// hooks and translation.
#include <algorithm>
#include <vector>

#include "platform/ui/input_internal.h"
#include "platform/ui/keyboard_tables.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

using Kind = screen::BackendEvent::Kind;

InputEvent MouseEvent(Kind kind, POINT pt, int button = 0, int wheel = 0) {
  InputEvent input;
  input.injected = true;
  input.event.kind = kind;
  input.event.x = pt.x;
  input.event.y = pt.y;
  input.event.button = button;
  input.event.wheelDelta = wheel;
  return input;
}

// Turns one MOUSEINPUT into as many events as its flags ask for, in a fixed order: the move, the
// buttons, then the wheel. Buttons and wheel therefore happen at the new position, and pos carries
// it on to the next input.
void AddMouse(const MOUSEINPUT& mi, POINT* pos, std::vector<InputEvent>* out) {
  // Marks where this input's events begin, so that its time stamp goes to them and not to those of
  // earlier inputs.
  const size_t first = out->size();
  if ((mi.dwFlags & MOUSEEVENTF_MOVE) != 0) {
    const SIZE display = DisplaySize();
    if ((mi.dwFlags & MOUSEEVENTF_ABSOLUTE) != 0) {
      // Absolute coordinates divide the display into 65536 steps: on a width of 1024, 32768 gives
      // 512 and 65535 gives 1023. The product is 64-bit because a large dx times the width can
      // exceed 32 bits.
      pos->x = static_cast<LONG>((static_cast<int64_t>(mi.dx) * display.cx) / 65536);
      pos->y = static_cast<LONG>((static_cast<int64_t>(mi.dy) * display.cy) / 65536);
    } else {
      pos->x += mi.dx;
      pos->y += mi.dy;
    }
    // The inner max keeps the upper bound from falling below 0 on an empty display; std::clamp is
    // undefined when its bounds are reversed.
    pos->x = std::clamp(pos->x, LONG{0}, std::max(LONG{0}, display.cx - 1));
    pos->y = std::clamp(pos->y, LONG{0}, std::max(LONG{0}, display.cy - 1));
    out->push_back(MouseEvent(Kind::MouseMove, *pos));
  }
  // The table's order is the order of the events. Each down stands before its up, so an input with
  // both flags gives a click.
  const struct {
    DWORD flag;
    Kind kind;
    int button;
  } buttons[] = {
      {MOUSEEVENTF_LEFTDOWN, Kind::MouseDown, 1},   {MOUSEEVENTF_LEFTUP, Kind::MouseUp, 1},
      {MOUSEEVENTF_RIGHTDOWN, Kind::MouseDown, 3},  {MOUSEEVENTF_RIGHTUP, Kind::MouseUp, 3},
      {MOUSEEVENTF_MIDDLEDOWN, Kind::MouseDown, 2}, {MOUSEEVENTF_MIDDLEUP, Kind::MouseUp, 2},
  };
  for (const auto& b : buttons) {
    if ((mi.dwFlags & b.flag) != 0) out->push_back(MouseEvent(b.kind, *pos, b.button));
  }
  if ((mi.dwFlags & MOUSEEVENTF_WHEEL) != 0) {
    // mouseData is unsigned, so a step towards the user of -120 arrives as 4294967176 and has to
    // be read back as signed.
    out->push_back(MouseEvent(Kind::Wheel, *pos, 0, static_cast<int>(static_cast<int32_t>(mi.mouseData))));
  }
  // The caller's time stamp, when it gives one, says when the input happened.
  for (size_t i = first; i < out->size(); ++i) (*out)[i].event.timeMs = mi.time;
}

// The flags are tried in order: a Unicode character wins over a scan code, and a plain virtual key
// is what remains.
InputEvent KeyEvent(const KEYBDINPUT& ki) {
  InputEvent input;
  input.injected = true;
  input.event.kind = (ki.dwFlags & KEYEVENTF_KEYUP) != 0 ? Kind::KeyUp : Kind::KeyDown;
  bool extended = (ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0;
  if ((ki.dwFlags & KEYEVENTF_UNICODE) != 0) {
    // VK_PACKET stands for a key that only carries a character; the UTF-16 unit itself travels in
    // the unicode field.
    input.event.vk = VK_PACKET;
    input.unicode = static_cast<WCHAR>(ki.wScan);
  } else if ((ki.dwFlags & KEYEVENTF_SCANCODE) != 0) {
    input.event.vk = VirtualKeyFromScanCode(ki.wScan, extended);
    input.event.scanCode = ki.wScan;
  } else {
    bool tableExtended = false;
    input.event.vk = ki.wVk;
    // A caller's own scan code is kept, and the table is asked only when it is 0. The extended bit
    // is then set if either the caller or the table says so.
    input.event.scanCode = ki.wScan != 0 ? ki.wScan : ScanCodeFromVirtualKey(ki.wVk, &tableExtended);
    extended = extended || tableExtended;
  }
  input.event.extended = extended;
  input.event.timeMs = ki.time;
  return input;
}

}  // namespace
}  // namespace ui::internal

using namespace ui::internal;

// Returns how many inputs were taken. Types other than mouse and keyboard are passed over and not
// counted, and one mouse input counts once however many events it makes.
UINT SendInput(UINT cInputs, LPINPUT pInputs, int cbSize) {
  if (pInputs == nullptr || cbSize != static_cast<int>(sizeof(INPUT))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Written inside the lambda through a reference and returned afterwards, so this relies on
  // RunOnScreenThread having run the lambda when it returns.
  UINT accepted = 0;
  // Relative moves start where the input before them leaves the cursor.
  ui::RunOnScreenThread([&] {
    // All events are built before the first is queued, with pos tracking the cursor from one input
    // to the next: two relative moves of 10 add up to 20, unless the display's edge stops them.
    std::vector<InputEvent> events;
    POINT pos = StreamCursorPosition();
    for (UINT i = 0; i < cInputs; ++i) {
      const INPUT& in = pInputs[i];
      if (in.type == INPUT_MOUSE) {
        AddMouse(in.mi, &pos, &events);
        ++accepted;
      } else if (in.type == INPUT_KEYBOARD) {
        events.push_back(KeyEvent(in.ki));
        ++accepted;
      }
    }
    // The screen thread routes them in turn as it takes its messages.
    for (const InputEvent& event : events) QueueInput(event);
    return LRESULT{0};
  });
  return accepted;
}

// The zeroed INPUT leaves the time at 0, meaning that the caller gave no time stamp.
void keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = bVk;
  input.ki.wScan = bScan;
  input.ki.dwFlags = dwFlags;
  input.ki.dwExtraInfo = dwExtraInfo;
  SendInput(1, &input, sizeof(input));
}

void mouse_event(DWORD dwFlags, DWORD dx, DWORD dy, DWORD dwData, ULONG_PTR dwExtraInfo) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Relative moves to the left or up come in as large unsigned values; the cast turns 0xFFFFFFFF
  // back into -1.
  input.mi.dx = static_cast<LONG>(dx);
  input.mi.dy = static_cast<LONG>(dy);
  input.mi.mouseData = dwData;
  input.mi.dwFlags = dwFlags;
  input.mi.dwExtraInfo = dwExtraInfo;
  SendInput(1, &input, sizeof(input));
}

BOOL SetCursorPos(int X, int Y) {
  InputEvent input;
  input.event.kind = ui::screen::BackendEvent::Kind::MouseMove;
  input.event.x = X;
  input.event.y = Y;
  // The position is set directly, before the matching move is queued. Unlike the events made by
  // MouseEvent, this one is not marked as injected here.
  SetCursorPosition(POINT{X, Y});
  ui::RunOnScreenThread([&input] {
    QueueInput(input);
    return LRESULT{0};
  });
  return TRUE;
}
