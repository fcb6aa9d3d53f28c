// The screen thread's input stream: events from the screen's back end and
// from SendInput wait here in the order they came and are routed one at a
// time, each only once the screen thread has taken the messages routed before
// it. So what a window does with a message (capture taken on a press, a menu
// or dialog loop started) holds for every event after it.
#include <atomic>
#include <deque>
#include <mutex>

#include "platform/ui/input_internal.h"
#include "platform/ui/screen.h"

namespace ui::internal {
namespace {

// A dialog the program opens shows once its loop is idle; keys typed at
// that moment wait for it this long at most.
constexpr ULONGLONG kHoldForDialogMs = 2000;

struct Stream {
  std::deque<InputEvent> events;  // screen thread only
  std::atomic<uint64_t> arrived{0};
  bool routing = false;     // routing runs window procedures, which may pump
  ULONGLONG holdSince = 0;  // the front event waits for a dialog since (ms), 0 none
  std::mutex noticeLock;
  std::function<void(const RoutedInput&)> notice;
};

Stream& S() {
  static auto* s = new Stream;
  return *s;
}

bool ScreenThreadInputWaits() {
  Lock lock(StateLock());
  ThreadPtr t = FindThreadLocked(GetCurrentThreadId());
  return t != nullptr && !t->input.empty();
}

void Notify(const InputEvent& input) {
  std::function<void(const RoutedInput&)> notice;
  {
    std::lock_guard<std::mutex> lock(S().noticeLock);
    notice = S().notice;
  }
  if (!notice) return;
  const screen::BackendEvent& e = input.event;
  using Kind = screen::BackendEvent::Kind;
  RoutedInput routed;
  switch (e.kind) {
    case Kind::MouseMove: routed.kind = RoutedInput::Kind::MouseMove; break;
    case Kind::MouseDown: routed.kind = RoutedInput::Kind::MouseDown; break;
    case Kind::MouseUp: routed.kind = RoutedInput::Kind::MouseUp; break;
    case Kind::Wheel: routed.kind = RoutedInput::Kind::Wheel; break;
    case Kind::KeyDown: routed.kind = RoutedInput::Kind::KeyDown; break;
    case Kind::KeyUp: routed.kind = RoutedInput::Kind::KeyUp; break;
    default: routed.kind = RoutedInput::Kind::Text; break;
  }
  routed.pt = POINT{e.x, e.y};
  routed.button = e.button;
  routed.vk = e.vk;
  routed.injected = input.injected;
  notice(routed);
}

}  // namespace

void QueueInput(const InputEvent& input) {
  KeysOnArrival(input.event);
  InputEvent joined = input;
  joined.serial = S().arrived.fetch_add(1) + 1;
  joined.arrivedAt = Now();
  S().events.push_back(joined);
}

uint64_t InputArrivedCount() { return S().arrived.load(); }

POINT StreamCursorPosition() {
  const std::deque<InputEvent>& events = S().events;
  for (auto it = events.rbegin(); it != events.rend(); ++it) {
    const screen::BackendEvent& e = it->event;
    if (e.kind <= screen::BackendEvent::Kind::Wheel) return POINT{e.x, e.y};
  }
  return CursorPosition();
}

bool RouteQueuedInput() {
  Stream& s = S();
  if (s.routing || !IsScreenThread()) return false;
  bool routed = false;
  while (!s.events.empty() && !ScreenThreadInputWaits()) {
    if (KeysWaitForDialog(s.events.front().event)) {
      const ULONGLONG now = GetTickCount64();
      if (s.holdSince == 0) s.holdSince = now;
      if (now - s.holdSince < kHoldForDialogMs) break;
    }
    s.holdSince = 0;
    const InputEvent input = s.events.front();
    s.events.pop_front();
    s.routing = true;
    RouteInput(input);
    s.routing = false;
    Notify(input);
    routed = true;
  }
  return routed;
}

int InputHoldLeftMs() {
  const Stream& s = S();
  if (s.holdSince == 0 || s.events.empty() || !IsScreenThread()) return -1;
  const ULONGLONG held = GetTickCount64() - s.holdSince;
  return held >= kHoldForDialogMs ? 0 : static_cast<int>(kHoldForDialogMs - held);
}

}  // namespace ui::internal

namespace ui {

void SetInputRoutedNotice(std::function<void(const RoutedInput&)> notice) {
  std::lock_guard<std::mutex> lock(internal::S().noticeLock);
  internal::S().notice = std::move(notice);
}

}  // namespace ui
