// The layer clock: the tick count, or a virtual clock that tests move.
#include <atomic>

#include "platform/ui/screen.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

std::atomic<bool> g_virtual{false};
std::atomic<bool> g_chosen{false};  // the program chose the clock itself
std::atomic<ULONGLONG> g_virtualNow{0};

}  // namespace

ULONGLONG Now64() { return g_virtual.load() ? g_virtualNow.load() : GetTickCount64(); }

DWORD Now() { return static_cast<DWORD>(Now64()); }

// A screen whose back end prefers the virtual clock switches to it unless
// the program chose a clock.
void DefaultClockForScreen(bool preferVirtual) {
  if (g_chosen.load() || !preferVirtual || g_virtual.load()) return;
  g_virtualNow.store(GetTickCount64());
  g_virtual.store(true);
}

}  // namespace ui::internal

namespace ui {

DWORD ClockNow() { return internal::Now(); }
bool IsClockVirtual() { return internal::g_virtual.load(); }

void UseVirtualClock(bool on) {
  internal::g_chosen.store(true);
  if (on == internal::g_virtual.load()) return;
  if (on) internal::g_virtualNow.store(GetTickCount64());
  internal::g_virtual.store(on);
  internal::WakeAllThreads();
}

void AdvanceClock(DWORD ms) {
  if (!internal::g_virtual.load()) return;
  internal::g_virtualNow.fetch_add(ms);
  internal::WakeAllThreads();
}

}  // namespace ui
