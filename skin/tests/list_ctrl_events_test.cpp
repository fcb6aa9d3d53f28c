// The list control's notifications by real presses and keys: selection and
// clicks, Up and Down at the ends, deletions, and -407 replies compared with
// the list box's (the list control drags on a nonzero reply, the list box on zero).
#include "skin/tests/list_ctrl_fixture.h"
#include "skin/window/pxy_drag_state.h"
#include "skin/window/wnd_mang.h"

namespace list_ctrl_test {
namespace {

// Each test builds a control from a generated skin, drives it with simulated input or direct
// calls, and compares what its notifications left in the Host() log. After simulated input, Pump
// or Settle runs the pending work before the log or the selection is read. MakeList empties the
// log once the control is laid out, and tests clear it again after preparatory steps, so the codes
// compared come from the step under test. These three rows serve every test but the paging one,
// which generates forty.
const std::string kRows = "<listitem id=\"a\" text=\"A\"/><listitem id=\"b\" text=\"B\"/><listitem id=\"c\" text=\"C\"/>";

// The middle of a row on the screen (list mode, no scrolling).
POINT ScreenOfRow(HWND window, CQVSListItemLink* row) {
  // Area() is used as a window offset unchanged, which would miss the row in a scrolled view; the
  // paging test converts with ContentToClientRect instead.
  const RECT& area = row->Area();
  return ListCtrlTest::Screen(window, (area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

TEST_F(ListCtrlTest, APressSelectsTheRowAndItsReleaseClicksIt) {
  ASSERT_NE(MakeList("list", "", kRows), nullptr);
  const POINT b = ScreenOfRow(hwnd, Row(L"b"));
  pelk::testing::Click(b.x, b.y);
  Settle();
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_LVN_SELCHANGED, QVS_LVN_CLICK}));
  EXPECT_EQ(list->GetSelected(), static_cast<QVSLISTITEM>(Row(L"b")));
  // Entry 0 is the selection change from the press. The old item is null because a fresh list has
  // no selection.
  const Heard& sel = Host().heard[0];
  EXPECT_EQ(sel.action, QVS_LVA_MOUSE);
  EXPECT_EQ(sel.oldItem, nullptr);
  EXPECT_EQ(sel.newItem, static_cast<QVSLISTITEM>(Row(L"b")));
  EXPECT_EQ(sel.newMask, QVS_LVIF_ITEM);
  EXPECT_EQ(Row(L"b")->GetState() & QVS_LVIS_SELECTED, QVS_LVIS_SELECTED);
}

TEST_F(ListCtrlTest, UpAndDownMoveTheSelectionButNotPastTheEnds) {
  ASSERT_NE(MakeList("list", "", kRows), nullptr);
  const struct {
    const wchar_t* from;
    WORD key;
    const wchar_t* to;
  } cases[] = {{L"a", VK_UP, L"a"}, {L"a", VK_DOWN, L"b"}, {L"c", VK_DOWN, L"c"}, {L"c", VK_UP, L"b"}};
  for (const auto& c : cases) {
    const POINT from = ScreenOfRow(hwnd, Row(c.from));
    // The pause keeps this press from pairing with the previous case's click as a double click.
    pelk::testing::Advance(1000);
    pelk::testing::Click(from.x, from.y);
    Settle();
    // The click that selects the starting row sends notifications of its own; dropping them leaves
    // just the key's effect.
    Host().heard.clear();
    pelk::testing::Key(c.key);
    Settle();
    EXPECT_EQ(list->GetSelected(), static_cast<QVSLISTITEM>(Row(c.to))) << c.from << " " << c.key;
    // Wrapping one side in a wstring compares the text; two bare pointers would compare addresses.
    // For a with VK_UP both sides are a, so an empty log is expected.
    const bool moved = std::wstring(c.from) != c.to;
    EXPECT_EQ(Codes(), moved ? std::vector<int>{QVS_LVN_SELCHANGED} : std::vector<int>{}) << c.from;
    if (moved) {
      EXPECT_EQ(Host().heard[0].action, QVS_LVA_KEYBOARD);
    }
  }
}

TEST_F(ListCtrlTest, DeletingTellsTheHostOfEachRowThenOfAll) {
  ASSERT_NE(MakeList("list", "", kRows), nullptr);
  list->SelectItem(Row(L"b"), QVS_LVA_PROGRAM);
  Host().heard.clear();
  // The pointer is taken before the deletion, since Row finds rows still in the list. Afterwards
  // it serves as a handle value and is not dereferenced here.
  CQVSListCtrlItem* b = Row(L"b");
  list->DeleteItem(b);
  Settle();
  // The deleted row was the selected one, yet no selection change is expected beside the deletion.
  EXPECT_EQ(Codes(), std::vector<int>{QVS_LVN_DELETEITEM});
  EXPECT_EQ(Host().heard[0].oldItem, static_cast<QVSLISTITEM>(b));
  EXPECT_EQ(list->GetSelected(), nullptr);
  EXPECT_EQ(list->Items().Count(), 2);
  // A deleted row's handle is no row any more.
  list->SelectItem(b, QVS_LVA_PROGRAM);
  EXPECT_EQ(list->GetSelected(), nullptr);
  Host().heard.clear();
  list->DeleteAllItems();
  // No Settle comes first, so the notifications must arrive during the call: one each for a and c,
  // then the closing one.
  EXPECT_EQ(Codes(), (std::vector<int>{QVS_LVN_DELETEITEM, QVS_LVN_DELETEITEM, QVS_LVN_DELETEALLITEMS}));
  EXPECT_EQ(list->Items().Count(), 0);
}

TEST_F(ListCtrlTest, ADragStartsOnANonZeroReplyWhereTheListBoxRefuses) {
  const BOOL savedLayered = g_bQvsLayeredSupported;
  g_bQvsLayeredSupported = TRUE;
  // The list box's windows go into this skin because MakeListBox loads none and creates its
  // control from the same set.
  ASSERT_NE(MakeList("list", "", kRows, "", listbox_test::ListBoxSkinWindows(1)), nullptr);
  ASSERT_NE(MakeListBox(), nullptr);
  const struct {
    LRESULT answer;
    bool listCtrlDrags;
    bool listBoxDrags;
  } cases[] = {{0, false, true}, {1, true, false}};
  for (const auto& c : cases) {
    Host().beginDragAnswer = c.answer;
    const struct {
      HWND window;
      POINT from;
      bool drags;
    } controls[] = {{hwnd, ScreenOfRow(hwnd, Row(L"a")), c.listCtrlDrags},
                    {boxHwnd, ScreenOfRow(boxHwnd, box->Items().Head()), c.listBoxDrags}};
    for (const auto& control : controls) {
      Host().heard.clear();
      pelk::testing::Advance(1000);
      pelk::testing::MoveMouse(control.from.x, control.from.y);
      pelk::testing::MouseButton(1, true);
      pelk::testing::Pump();
      pelk::testing::Advance(150);  // past the drag delay
      pelk::testing::Pump();
      pelk::testing::MoveMouse(control.from.x + 40, control.from.y + 100);
      pelk::testing::Pump();
      // The host must be asked exactly once whatever it replies, so a refusal must not lead to a
      // second request.
      int asked = 0;
      for (int code : Codes()) asked += code == QVS_LVN_BEGINDRAG;
      EXPECT_EQ(asked, 1) << c.answer;
      EXPECT_EQ(QvsDragState().pElement != nullptr, control.drags)
          << "reply " << c.answer << (control.window == hwnd ? " list control" : " list box");
      // The state is checked above while the button is still down. The release must end the drag,
      // as the last case expects a null pElement right after the list control's drag.
      pelk::testing::MouseButton(1, false);
      Settle();
    }
  }
  g_bQvsLayeredSupported = savedLayered;
}

TEST_F(ListCtrlTest, TheRealtimeModePagesOverReportRowsAndHitsTheRowsShown) {
  const std::string columns = "<column id=\"name\" text=\"Name\" textelement=\"text\" width=\"100\"/>";
  std::string rows;
  for (int i = 0; i < 40; ++i)
    rows += "<listitem id=\"r" + std::to_string(i) + "\"><column id=\"name\" text=\"Row " + std::to_string(i) +
            "\" textelement=\"text\"/></listitem>";
  ASSERT_NE(MakeList("report", columns, rows, "", "", "realtime"), nullptr);
  ASSERT_TRUE(list->HasVScroll());
  CQVSItemListCore& items = list->Items();
  EXPECT_EQ(items.m_pFirstVisible, items.Head());
  list->OnPxyScroll(1, SB_PAGEDOWN, 0);
  Settle();
  const int pos = list->GetBar(1).si.nPos;
  ASSERT_GT(pos, 0);
  // The first row shown is the one the position falls in, and a press on the
  // top of the view selects it.
  CQVSListItemLink* first = items.m_pFirstVisible;
  ASSERT_NE(first, nullptr);
  // Rows are 20 high, so integer division gives the row holding the position: 176 would give row
  // 8, which covers 160 to 179.
  EXPECT_EQ(items.IndexOf(first), pos / 20);
  RECT area = first->Area();
  list->ContentToClientRect(&area);
  // The first row may begin above the header's lower edge, so the point is held at 24 or below,
  // then moved 2 further into the row.
  const POINT p = Screen(hwnd, 50, std::max<int>(area.top, 24) + 2);
  pelk::testing::Click(p.x, p.y);
  Settle();
  EXPECT_EQ(list->GetSelected(), static_cast<QVSLISTITEM>(first));
  // The cells keep their column's width in this mode too.
  EXPECT_EQ(static_cast<CQVSListCtrlItem*>(first)->FindColumnById(L"name")->GetArea().right -
                static_cast<CQVSListCtrlItem*>(first)->FindColumnById(L"name")->GetArea().left,
            100);
}

}  // namespace
}  // namespace list_ctrl_test
