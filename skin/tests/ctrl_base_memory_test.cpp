// A content far taller than any memory image may be (10,000 rows of 26
// pixels) draws and scrolls to its end: the control's memory image covers
// the visible rectangle only, and the content is drawn at the scroll origin.
#include <algorithm>

#include "platform/gdi/draw_journal.h"
#include "skin/tests/ctrl_base_fixture.h"

namespace ctrl_base_test {
namespace {

class CtrlBaseMemoryTest : public CtrlBaseTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    gdi::EnableDrawJournal(false);
    CtrlBaseTest::TearDown();
  }
};

bool Drew(const std::vector<gdi::TextRun>& runs, const std::wstring& text) {
  return std::any_of(runs.begin(), runs.end(), [&](const gdi::TextRun& run) { return run.text == text; });
}

TEST_P(CtrlBaseMemoryTest, TenThousandRowsScrollToTheEnd) {
  RowsCtrl* rows = MakeRows(GetParam(), 10000, 26, 200);
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(rows->HasVScroll());
  EXPECT_EQ(rows->GetBar(1).si.nMax, 260000 - kSize + 1);
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  const POINT thumb = ScreenCentre(rows->GetBar(1).rcThumb);
  pelk::testing::Drag(thumb, POINT{thumb.x, kTop + kSize + 50});
  pelk::testing::Pump();
  EXPECT_EQ(rows->GetBar(1).si.nPos, rows->GetBar(1).si.nMax);
  const std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  EXPECT_TRUE(Drew(runs, L"row 9999"));
  EXPECT_TRUE(Drew(runs, L"row 9990"));
  EXPECT_FALSE(Drew(runs, L"row 9000"));  // only the rows in view are drawn
  CQVMemDC& memory = rows->GetMemoryDC();
  ASSERT_NE(memory.GetSafeHdc(), nullptr);
  EXPECT_LE(memory.GetWidth(), kSize);
  EXPECT_LE(memory.GetHeight(), kSize);
}

// 0: the view moves over the content; 2: the control draws its rows at the position.
INSTANTIATE_TEST_SUITE_P(Modes, CtrlBaseMemoryTest, ::testing::Values(0, 2));

}  // namespace
}  // namespace ctrl_base_test
