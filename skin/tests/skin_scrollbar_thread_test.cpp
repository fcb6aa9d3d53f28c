// Scroll-bar calls from another thread on a window with skinned bars: they
// run on the window's thread, so the bars' state is only touched there.
#include <atomic>

#include "skin/tests/scrollbar_fixture.h"
#include "skin/tests/second_thread.h"

namespace {

using namespace scrollbar_fixture;
using skin_testing::OnSecondThread;

// The engine's callbacks, watched: every look-up of a state notes whether
// it came from the window's thread.
QvsScrollBarCallbacks g_engine;
std::atomic<DWORD> g_windowThread{0};
std::atomic<int> g_lookups{0};
std::atomic<int> g_foreignLookups{0};

tagQVSSBSTATE* WatchedGetState(HWND hwnd) {
  ++g_lookups;
  if (GetCurrentThreadId() != g_windowThread.load()) ++g_foreignLookups;
  return g_engine.getState(hwnd);
}

class SkinScrollBarThreadTest : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    g_engine = QvsGetScrollBarCallbacks();
    QvsScrollBarCallbacks watched = g_engine;
    watched.getState = WatchedGetState;
    QvsSetScrollBarCallbacks(watched);
    g_windowThread = GetCurrentThreadId();
  }
  void TearDown() override {
    QvsSetScrollBarCallbacks(g_engine);
    ScrollBarTest::TearDown();
  }
};

TEST_F(SkinScrollBarThreadTest, SetScrollInfoFromAnotherThreadRunsOnTheWindowsThread) {
  HWND dlg = BarDialog();
  ASSERT_NE(dlg, nullptr);
  g_lookups = 0;
  int result = -1;
  int pos = -1;
  SCROLLINFO read{sizeof read, SIF_ALL, 0, 0, 0, 0, 0};
  OnSecondThread([&] {
    const SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 500, 0};
    result = SetScrollInfo(dlg, SB_VERT, &si, TRUE);
    pos = GetScrollPos(dlg, SB_VERT);
    GetScrollInfo(dlg, SB_VERT, &read);
  });
  EXPECT_EQ(result, 90);
  EXPECT_EQ(pos, 90);
  EXPECT_EQ(read.nMax, 99);
  EXPECT_EQ(read.nPage, 10u);
  EXPECT_GE(g_lookups.load(), 3);
  EXPECT_EQ(g_foreignLookups.load(), 0) << "the state was looked up on another thread";
  // The window's own thread sees the numbers, and the thumb moved to the end.
  EXPECT_EQ(State(dlg)->sbarVert.scrollInfo.nPos, 90);
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(dlg, OBJID_VSCROLL, &info));
  EXPECT_EQ(info.xyThumbBottom, info.rcScrollBar.bottom - info.rcScrollBar.top - info.dxyLineButton);
  EXPECT_FALSE(Bounds(dlg, kVThumb).Empty());
}

TEST_F(SkinScrollBarThreadTest, WindowsWithoutSkinnedBarsAnswerOnAnyThread) {
  HWND plain = MakeDialog(WS_POPUP | WS_VISIBLE | WS_VSCROLL);
  ASSERT_NE(plain, nullptr);
  int previous = -1, pos = -1;
  OnSecondThread([&] {
    previous = SetScrollPos(plain, SB_VERT, 0, FALSE);
    SetScrollRange(plain, SB_VERT, 0, 50, FALSE);
    SetScrollPos(plain, SB_VERT, 30, FALSE);
    pos = GetScrollPos(plain, SB_VERT);
  });
  EXPECT_EQ(previous, 0);
  EXPECT_EQ(pos, 30);
  EXPECT_EQ(g_foreignLookups.load(), 0);
}

}  // namespace
