// Which windows a press may reach: only those on screen when it happened.
// A window notes when it is shown, as the number of input events that had
// joined the stream by then and on the layer clock: a press is older than
// the window when it joined the stream before, or when its own time stamp
// (SendInput's) is older. For the window system's input, a window comes on
// screen only when the screen is next presented: a press of the user's that
// joined the stream before that is older than the window too, whenever it
// is routed.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/ui/input_internal.h"

namespace ui::internal {
namespace {

// Windows shown but not presented yet (StateLock); the count is read without it.
std::vector<HWND>& Unseen() {
  static auto* unseen = new std::vector<HWND>;
  return *unseen;
}
std::atomic<size_t> g_unseenCount{0};

// How long ago the press happened by its own time stamp; 0 when it has
// none or one not in the past.
ULONGLONG StampedAge(const InputEvent& press) {
  if (press.event.timeMs == 0) return 0;
  const auto age = static_cast<int32_t>(Now() - press.event.timeMs);
  return age > 0 ? static_cast<ULONGLONG>(age) : 0;
}

}  // namespace

void NoteShownLocked(Window& w) {
  w.shownAt = Now64();
  w.inputBeforeShown = InputArrivedCount();
  if (w.inputBeforeSeen == kNotSeenYet) return;
  w.inputBeforeSeen = kNotSeenYet;
  Unseen().push_back(w.hwnd);
  g_unseenCount.store(Unseen().size());
}

bool AnyWindowUnseen() { return g_unseenCount.load() != 0; }

void NoteWindowsSeenLocked() {
  const uint64_t arrived = InputArrivedCount();
  std::erase_if(Unseen(), [&](HWND hwnd) {
    WindowPtr w = FindLocked(hwnd);
    if (w == nullptr || w->inputBeforeSeen != kNotSeenYet) return true;
    // Shown inside a hidden parent: on screen once the parent is.
    if (!IsVisibleLocked(*w)) return false;
    w->inputBeforeSeen = arrived;
    return true;
  });
  g_unseenCount.store(Unseen().size());
}

bool ShownSincePress(HWND hwnd, const InputEvent& press) {
  const ULONGLONG age = StampedAge(press);
  const ULONGLONG now = Now64();
  Lock lock(StateLock());
  for (WindowPtr w = FindLocked(hwnd); w != nullptr && w->hwnd != DesktopHandle();
       w = FindLocked(w->parent)) {
    const uint64_t before = press.injected ? w->inputBeforeShown : w->inputBeforeSeen;
    if (press.serial != 0 && press.serial <= before) return true;
    if (age != 0 && now - w->shownAt < age) return true;
  }
  return false;
}

}  // namespace ui::internal
