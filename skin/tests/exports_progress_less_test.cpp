// The windowless progress bar's exports: range, position, offset and step in
// one running table, the skin only written when a value changes, a range
// turned round by one end, and handles that name no live bar.
#include <gtest/gtest.h>

#include <functional>

#include "skin/api/qvs_api.h"
#include "skin/ctrlskins/progress_skin.h"
#include "skin/tests/btnless_fixture.h"

namespace btnless {
namespace {

// Calls the exports on a windowless bar and compares what they return, and the state read back,
// with literal numbers. The main table works on one bar from start to finish, so a row begins with
// the range, position and step its predecessors left, and moving a row changes the numbers after
// it. The other tests look at the pixels drawn for an inverted range and at calls through handles
// of a destroyed bar or of another control. Each test asserts Host() before it makes a control.
class ExportsProgressLessTest : public BtnLessTest {};

TEST_F(ExportsProgressLessTest, RangePositionAndStepRunAsOneTable) {
  ASSERT_NE(Host(), nullptr);
  auto* made = MakeWndless<CQVSProgressLess>(L"lessbar", L"bar", 201);
  ASSERT_NE(made, nullptr);
  void* bar = static_cast<CQVSWndPxy*>(made);
  struct Step {
    const char* what;
    // Held as a callable so that it runs inside the loop, after the write counter exists, and not
    // while the table is built.
    std::function<long()> call;
    long result;
    long lower, upper, pos;
    bool writes;  // whether the skin changed
  };
  // The range calls return upper minus lower, so 80 over 60 gives -20; the position calls return
  // the position kept. Steps are cut at the end: 45 + 10 is 55, then 65 becomes 60. The inverted
  // range leaves the position at 60, and the upper end 200 then lifts it to 80.
  const Step steps[] = {
      {"an empty range is refused", [&] { return qvsPBLSetRange(bar, 10, 10); }, 0, 0, 100, 0, false},
      {"so is one turned round", [&] { return qvsPBLSetRange(bar, 20, 10); }, 0, 0, 100, 0, false},
      {"beyond the upper end stores it", [&] { return qvsPBLSetPos(bar, 150); }, 100, 0, 100, 100, true},
      {"again: the skin is not touched", [&] { return qvsPBLSetPos(bar, 150); }, 100, 0, 100, 100, false},
      {"a new range limits the position", [&] { return qvsPBLSetRange(bar, 10, 60); }, 50, 10, 60, 60, true},
      {"an offset", [&] { return qvsPBLOffsetPos(bar, -15); }, 45, 10, 60, 45, true},
      {"the step", [&] { return qvsPBLSetStep(bar, 10); }, 10, 10, 60, 45, true},
      {"a step", [&] { return qvsPBLStepIt(bar); }, 55, 10, 60, 55, true},
      {"a step past the end", [&] { return qvsPBLStepIt(bar); }, 60, 10, 60, 60, true},
      {"the lower end above the upper", [&] { return qvsPBLSetRangeLower(bar, 80); }, -20, 80, 60, 60, true},
      {"the upper end again", [&] { return qvsPBLSetRangeUpper(bar, 200); }, 120, 80, 200, 80, true},
      {"below the lower end: the lower end, held already", [&] { return qvsPBLSetPos(bar, -5); }, 80, 80, 200, 80, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ChangeCount writes(made->GetSkinCtrl());
    EXPECT_EQ(s.call(), s.result);
    EXPECT_EQ(writes.changes != 0, s.writes);
    // No row expects -1 for either end, so an output left unwritten fails the comparison.
    long lower = -1, upper = -1;
    EXPECT_EQ(qvsPBLGetRange(bar, &lower, &upper), s.upper - s.lower);
    EXPECT_EQ(lower, s.lower);
    EXPECT_EQ(upper, s.upper);
    EXPECT_EQ(qvsPBLGetPos(bar), s.pos);
  }
  EXPECT_EQ(qvsPBLGetStep(bar), 10);
  EXPECT_EQ(qvsPBLGetRange(bar, nullptr, nullptr), 120);
}

TEST_F(ExportsProgressLessTest, ARangeTurnedRoundFillsNothing) {
  ASSERT_NE(Host(), nullptr);
  auto* made = MakeWndless<CQVSProgressLess>(L"lessbar", L"bar", 201);
  ASSERT_NE(made, nullptr);
  void* bar = static_cast<CQVSWndPxy*>(made);
  ASSERT_EQ(qvsPBLSetPos(bar, 50), 50);
  // Only the lower end moves, giving 150 to 100 and a width of -50. The position was set to 50
  // beforehand, so the bar had something to fill.
  ASSERT_EQ(qvsPBLSetRangeLower(bar, 150), -50);
  const PixelRect view = ViewPixels(made);
  const auto image = Shot();
  EXPECT_TRUE(pelk::testing::ColourBounds(image, kFill).Empty());
  EXPECT_EQ(pelk::testing::ColourBounds(image, kChannel), view);
}

TEST_F(ExportsProgressLessTest, HandlesOfNoLiveBarAnswerZero) {
  ASSERT_NE(Host(), nullptr);
  auto* check = MakeWndless<CQVSButtonLess>(L"lesscheck", L"check", 1);
  void* gone = nullptr;
  ASSERT_EQ(qvsWLCreate(set, dlg, L"lessbar", L"gone", nullptr, 2, &gone), QVS_OK);
  ASSERT_EQ(qvsPBLSetPos(gone, 30), 30);
  ASSERT_EQ(qvsWLDestroy(dlg, gone), QVS_OK);
  for (void* bad : {gone, static_cast<void*>(static_cast<CQVSWndPxy*>(check)), static_cast<void*>(control)}) {
    // The value 7 shows that a refused call leaves both outputs as they were.
    long lower = 7, upper = 7;
    EXPECT_EQ(qvsPBLGetRange(bad, &lower, &upper), 0);
    EXPECT_EQ(lower, 7);
    EXPECT_EQ(upper, 7);
    EXPECT_EQ(qvsPBLSetRange(bad, 0, 10), 0);
    EXPECT_EQ(qvsPBLSetRangeLower(bad, -10), 0);
    EXPECT_EQ(qvsPBLSetRangeUpper(bad, 10), 0);
    EXPECT_EQ(qvsPBLGetPos(bad), 0);
    EXPECT_EQ(qvsPBLSetPos(bad, 5), 0);
    EXPECT_EQ(qvsPBLOffsetPos(bad, 5), 0);
    EXPECT_EQ(qvsPBLGetStep(bad), 0);
    EXPECT_EQ(qvsPBLSetStep(bad, 5), 0);
    EXPECT_EQ(qvsPBLStepIt(bad), 0);
  }
}

}  // namespace
}  // namespace btnless
