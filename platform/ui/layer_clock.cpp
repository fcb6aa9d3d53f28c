// The layer clock: the tick count, or a virtual clock that tests move.
#include <atomic>

#include "platform/ui/screen.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<bool> g_chosen{false};  // the program chose the clock itself
std::atomic<DWORD> g_virtualNow{0};

}  // namespace

DWORD Now() { return g_virtual.load() ? g_virtualNow.load() : GetTickCount(); }

// A screen whose back end prefers the virtual clock switches to it unless
// the program chose a clock.
void DefaultClockForScreen(bool preferVirtual) {
  if (g_chosen.load() || !preferVirtual || g_virtual.load()) return;
  g_virtualNow.store(GetTickCount());
  g_virtual.store(true);
}

}  // namespace ui::internal

namespace ui {

DWORD ClockNow() { return internal::Now(); }
bool IsClockVirtual() { return internal::g_virtual.load(); }

void UseVirtualClock(bool on) {
  internal::g_chosen.store(true);
  if (on == internal::g_virtual.load()) return;
  if (on) internal::g_virtualNow.store(GetTickCount());
  internal::g_virtual.store(on);
  internal::WakeAllThreads();
}

void AdvanceClock(DWORD ms) {
  if (!internal::g_virtual.load()) return;
  internal::g_virtualNow.fetch_add(ms);
  internal::WakeAllThreads();
}

}  // namespace ui
