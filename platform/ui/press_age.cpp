// Which windows a press may reach: only those on screen when it happened.
// A window notes when it was shown, both as the number of input events that
// had joined the stream by then and on the layer clock; a press is older
// than the window when it joined the stream before the window showed, or
// when its own time stamp (a back end's or SendInput's) is older than the
// showing.
#include <cstdint>

#include "platform/ui/input_internal.h"

namespace ui::internal {
namespace {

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
}

bool ShownSincePress(HWND hwnd, const InputEvent& press) {
  const ULONGLONG age = StampedAge(press);
  const ULONGLONG now = Now64();
  Lock lock(StateLock());
  for (WindowPtr w = FindLocked(hwnd); w != nullptr && w->hwnd != DesktopHandle();
       w = FindLocked(w->parent)) {
    if (press.serial != 0 && press.serial <= w->inputBeforeShown) return true;
    if (age != 0 && now - w->shownAt < age) return true;
  }
  return false;
}

}  // namespace ui::internal
