// The header by real mouse presses, drags and keys: width drags from an
// item's right edge (the host's -306 and -308 replies, the minimum width),
// selection, clicks and double clicks, Up and Down at the ends.
#include "skin/tests/list_ctrl_fixture.h"

namespace list_ctrl_test {
namespace {

// c1 [0,100), c2 [100,180) with a minimum of 30, c3 [180,240) of the skin's "itemwidth".
const std::string kColumns =
    "<column id=\"c1\" text=\"One\" textelement=\"text\" width=\"100\"/>"
    "<column id=\"c2\" text=\"Two\" textelement=\"text\" width=\"80\" minwidth=\"30\"/>"
    "<column id=\"c3\" text=\"Three\" textelement=\"text\"/>";

// A new header with the three columns above is made for each test. Press, MoveTo and Release send
// screen-level mouse events and pump the messages, so hit testing, capture and tracking run as
// they do for a user. The host records what it is told in Host().heard, which Codes() reads back,
// and its beginTrackAnswer and trackAnswer fields set the replies that allow, refuse or end a
// drag. Tests clear heard between steps to tell the notifications of one step from those of the
// next.
class HeaderCtrlTest : public ListCtrlTest {
 protected:
  void SetUp() override {
    ListCtrlTest::SetUp();
    // A fatal failure here keeps the test body from running, so the tests can use header without
    // checking it.
    ASSERT_NE(MakeHeader(kColumns), nullptr);
  }
  // Presses at x (header coordinates, mid-height) after any double-click time.
  void Press(int x) {
    // Without this step two presses in a row could count as a double click. The double-click test
    // therefore sends its second press directly instead of calling Press again.
    pelk::testing::Advance(1000);
    const POINT p = Screen(hwnd, x, 12);
    pelk::testing::MoveMouse(p.x, p.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
  }
  // Leaves the button as it is: between Press and Release this is a step of a drag.
  void MoveTo(int x) {
    const POINT p = Screen(hwnd, x, 12);
    pelk::testing::MoveMouse(p.x, p.y);
    pelk::testing::Pump();
  }
  void Release() {
    pelk::testing::MouseButton(1, false);
    pelk::testing::Pump();
  }
  CQVSHeaderCtrlItem* Col(const wchar_t* id) { return Column(header.get(), id); }
};

TEST_F(HeaderCtrlTest, ItemsStandSideBySideWithTheirWidths) {
  const struct {
    const wchar_t* id;
    int left, right, order;
  } cases[] = {{L"c1", 0, 100, 0}, {L"c2", 100, 180, 1}, {L"c3", 180, 240, 2}};
  for (const auto& c : cases) {
    CQVSHeaderCtrlItem* item = Col(c.id);
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->GetArea().left, c.left) << c.id;
    EXPECT_EQ(item->GetArea().right, c.right) << c.id;
    EXPECT_EQ(item->GetOrder(), c.order) << c.id;
  }
  // c1 names no minwidth, so 16 is the control's own default; c2 keeps its declared 30.
  EXPECT_EQ(Col(L"c1")->GetMinWidth(), 16);
  EXPECT_EQ(Col(L"c2")->GetMinWidth(), 30);
}

// c1 ends at 100 and its edge begins 5 pixels before that: 95 and 97 ask the host for a drag, 94
// belongs to the item. A refused drag does not turn into a selection or a click either.
TEST_F(HeaderCtrlTest, PressNearAnEdgeDragsOnlyWhenTheHostAnswersZero) {
  const struct {
    int x;
    LRESULT answer;
    std::vector<int> onPress;
    bool tracking;
    std::vector<int> onRelease;
  } cases[] = {
      {97, 0, {QVS_HDN_BEGINTRACK}, true, {QVS_HDN_ENDTRACK}},
      {95, 0, {QVS_HDN_BEGINTRACK}, true, {QVS_HDN_ENDTRACK}},  // the edge's first pixel
      {97, 1, {QVS_HDN_BEGINTRACK}, false, {}},
      {94, 0, {QVS_HDN_SELCHANGED}, false, {QVS_HDN_ITEMCLICK}},  // inside: selects and clicks
  };
  for (const auto& c : cases) {
    // Deselects first, so that the press at 94 really changes the selection, and before heard is
    // cleared, so that nothing this call sends is counted.
    header->SelectItem(nullptr, QVS_LVA_PROGRAM);
    Host().heard.clear();
    Host().beginTrackAnswer = c.answer;
    Press(c.x);
    EXPECT_EQ(Codes(), c.onPress) << c.x << "," << c.answer;
    EXPECT_EQ(header->IsTracking() != FALSE, c.tracking) << c.x << "," << c.answer;
    EXPECT_EQ(header->GetTracked(), c.tracking ? Col(L"c1") : nullptr);
    Host().heard.clear();
    Release();
    EXPECT_EQ(Codes(), c.onRelease) << c.x << "," << c.answer;
    EXPECT_FALSE(header->IsTracking());
  }
  // The item clicked is selected, and the record names it.
  EXPECT_EQ(header->GetSelected(), Col(L"c1"));
  // Refers to the last notification of the last case, so the row that clicks inside the item has
  // to stay at the end of the table.
  const Heard& click = Host().heard.back();
  EXPECT_EQ(click.newItem, static_cast<CQVListNode*>(Col(L"c1")));
  EXPECT_EQ(click.newId, L"c1");
  EXPECT_EQ(click.newMask, 0x40Cu);
  EXPECT_EQ(click.order, 0);
}

TEST_F(HeaderCtrlTest, DragPastTheLeftEdgeStopsAtTheMinimumWidth) {
  const struct {
    const wchar_t* id;
    const wchar_t* next;
    int width;
  } cases[] = {{L"c2", L"c3", 30}, {L"c1", L"c2", 16}};
  // c2 goes first: narrowing it moves c3 but leaves c1 at [0,100). The press at 178 holds the edge
  // 2 pixels from its end, so moving to 60 asks for a right edge of 62, left of c2's own start at
  // 100, and the width stops at 30.
  for (const auto& c : cases) {
    const RECT area = Col(c.id)->GetArea();
    Press(area.right - 2);
    ASSERT_TRUE(header->IsTracking()) << c.id;
    MoveTo(area.left - 40);
    Release();
    Settle();
    EXPECT_EQ(Col(c.id)->GetWidth(), c.width) << c.id;
    EXPECT_EQ(Col(c.id)->GetArea().right - Col(c.id)->GetArea().left, c.width) << c.id;
    EXPECT_EQ(Col(c.next)->GetArea().left, Col(c.id)->GetArea().right) << c.id;
  }
}

// The press at 98 is 2 pixels inside the edge at 100 and that distance is kept, so moving to 118
// gives a width of 120.
TEST_F(HeaderCtrlTest, EveryStepOfADragTellsTheHostAndANonZeroReplyEndsIt) {
  Press(98);
  MoveTo(108);
  MoveTo(118);
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_HDN_BEGINTRACK, QVS_HDN_TRACK, QVS_HDN_TRACK}));
  EXPECT_EQ(Col(L"c1")->GetWidth(), 120);

  Host().trackAnswer = 1;
  Host().heard.clear();
  MoveTo(128);
  // The step that gets the non-zero reply is still applied, 128 + 2 = 130, and only then does the
  // drag end.
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_HDN_TRACK, QVS_HDN_ENDTRACK}));
  EXPECT_FALSE(header->IsTracking());
  EXPECT_EQ(Col(L"c1")->GetWidth(), 130);
  Host().heard.clear();
  // The button is still down, but the drag is over: neither the move nor the release may reach the
  // host or change the width.
  MoveTo(150);
  Release();
  EXPECT_EQ(Codes(), std::vector<int>{});
  EXPECT_EQ(Col(L"c1")->GetWidth(), 130);
}

TEST_F(HeaderCtrlTest, DoubleClicksTellTheItemOrItsEdge) {
  const struct {
    int x;
    int code;
  } cases[] = {{50, QVS_HDN_ITEMDBLCLICK}, {98, QVS_HDN_DIVIDERDBLCLICK}, {150, QVS_HDN_ITEMDBLCLICK}};
  Host().beginTrackAnswer = 1;  // the presses on an edge start no drag
  for (const auto& c : cases) {
    Press(c.x);
    Release();
    Host().heard.clear();
    // The second press comes without moving the clock or the mouse, which makes it a double click
    // at the same place.
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
    Release();
    std::vector<int> doubles;
    // Other notifications of the second click are left out; only the kind of double click and its
    // count matter here.
    for (int code : Codes())
      if (code == QVS_HDN_ITEMDBLCLICK || code == QVS_HDN_DIVIDERDBLCLICK) doubles.push_back(code);
    EXPECT_EQ(doubles, std::vector<int>{c.code}) << c.x;
  }
}

TEST_F(HeaderCtrlTest, UpAndDownMoveTheSelectionButNotPastTheEnds) {
  const struct {
    const wchar_t* from;
    WORD key;
    const wchar_t* to;
  } cases[] = {{L"c1", VK_UP, L"c1"}, {L"c1", VK_DOWN, L"c2"}, {L"c3", VK_DOWN, L"c3"}, {L"c3", VK_UP, L"c2"}};
  for (const auto& c : cases) {
    header->SelectItem(Col(c.from), QVS_LVA_PROGRAM);
    Host().heard.clear();
    // Starts at -1 so that the 0 below shows the handler wrote its answer.
    LRESULT answer = -1;
    EXPECT_TRUE(header->OnPxyKeyDown(c.key, 0, &answer));
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(header->GetSelected(), Col(c.to)) << c.from << " " << c.key;
    // At either end the key still counts as handled, but the selection stays and the host hears
    // nothing. The strings are compared by content, as two literals need not share an address.
    const bool moved = std::wstring(c.from) != c.to;
    EXPECT_EQ(Codes(), moved ? std::vector<int>{QVS_HDN_SELCHANGED} : std::vector<int>{});
    if (moved) {
      EXPECT_EQ(Host().heard[0].oldItem, static_cast<CQVListNode*>(Col(c.from)));
      EXPECT_EQ(Host().heard[0].newItem, static_cast<CQVListNode*>(Col(c.to)));
    }
  }
}

TEST_F(HeaderCtrlTest, DeletingTellsTheHostOfEveryItem) {
  header->DeleteItem(Col(L"c2"));
  Settle();
  EXPECT_EQ(Codes(), std::vector<int>{QVS_HDN_ITEMDELETED});
  EXPECT_EQ(header->Items().Count(), 2);
  Host().heard.clear();
  header->DeleteAllItems();
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_HDN_ITEMDELETED, QVS_HDN_ITEMDELETED}));
  EXPECT_EQ(header->Items().Count(), 0);
  // Starts at 1 so that the 0 below proves that a hit test on an empty header resets the flags.
  UINT flags = 1;
  EXPECT_EQ(header->HitTestItem(POINT{50, 12}, &flags), nullptr);
  EXPECT_EQ(flags, 0u);
}

}  // namespace
}  // namespace list_ctrl_test
