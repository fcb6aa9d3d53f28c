// The proxy's timers by offset from its base: the hover timer asks for one
// redraw and stops, user timers take ids from 7 up, and timers of a script
// object the proxy does not have are not handled.
#include "skin/tests/pxy_input_fixture.h"

namespace pxy_input {
namespace {

// The posted redraw actions waiting in the window's queue, taken out.
int TakeRedraws(HWND hwnd) {
  int redraws = 0;
  MSG msg;
  while (PeekMessageW(&msg, hwnd, QVS_MSG_PXYACT, QVS_MSG_PXYACT, PM_REMOVE)) {
    if (LOWORD(msg.lParam) == QVS_PXYACT_REDRAW) ++redraws;
  }
  return redraws;
}

TEST_F(PxyInputTest, TimersByOffset) {
  Host* host = Open(L"pane", RECT{100, 100, 300, 200});
  CQVSWin32Pxy* pxy = host->pxy.get();
  EXPECT_EQ(pxy->SetUserTimer(50), QVS_TIMER_USER);
  EXPECT_EQ(pxy->SetUserTimer(50), QVS_TIMER_USER + 1);
  EXPECT_EQ(pxy->OnPxyTimer(QVS_TIMER_USER), 0) << "no script object owns it";

  TakeRedraws(host->hwnd);
  pxy->SetPxyTimer(pxy->GetTimerBase() + QVS_TIMER_HOVER, 50);
  EXPECT_EQ(pxy->OnPxyTimer(QVS_TIMER_HOVER), 1);
  EXPECT_EQ(TakeRedraws(host->hwnd), 1);
  EXPECT_FALSE(KillTimer(host->hwnd, pxy->GetTimerBase() + QVS_TIMER_HOVER)) << "the hover timer stopped";
}

}  // namespace
}  // namespace pxy_input
