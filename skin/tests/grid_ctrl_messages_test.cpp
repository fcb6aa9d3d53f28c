// The list-box messages the grid answers with its own insertion, deletion
// and selection: indexes, the selection without notifications, texts and
// item look-up by point.
#include "skin/tests/grid_ctrl_fixture.h"

namespace grid_test {
namespace {

TEST_F(GridCtrlTest, InsertStringAtAnIndex) {
  const struct {
    int index;
    LRESULT answer;
    const wchar_t* order;
  } cases[] = {
      {0, 0, L"n,t1,t2,t3,t4"},
      {2, 2, L"t1,t2,n,t3,t4"},
      {4, 4, L"t1,t2,t3,t4,n"},  // one past the last: appended
      {-1, -1, L"t1,t2,t3,t4,n"},  // negative: at the tail, answering the index given
      {5, LB_ERR, L"t1,t2,t3,t4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    ASSERT_NE(MakeGrid(), nullptr);
    EXPECT_EQ(SendMessageW(hwnd, LB_INSERTSTRING, static_cast<WPARAM>(c.index), reinterpret_cast<LPARAM>(L"n")),
              c.answer);
    EXPECT_EQ(Order(), c.order);
    TearDown();
    SetUp();
  }
}

// A new item answers with its true index before any layout numbered it.
TEST_F(GridCtrlTest, CurSelOfANewItemBeforeLayout) {
  ASSERT_NE(MakeGrid(), nullptr);
  CQVSDrawElementInst* made =
      grid->InsertItem(nullptr, QVLIST_HEAD, L"n", nullptr, L"N", nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(made, nullptr);
  grid->SelectItem(Item(L"n"), QVS_LVA_PROGRAM, FALSE);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 0);
  grid->SelectItem(Item(L"t1"), QVS_LVA_PROGRAM, FALSE);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 1);
  SendMessageW(hwnd, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(L"m"));
  EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(GridCtrlTest, SetCurSel) {
  ASSERT_NE(MakeGrid(), nullptr);
  const struct {
    int index;
    LRESULT answer;
    LRESULT curSel;  // after the message
  } cases[] = {{1, 0, 1}, {-1, 0, -1}, {3, 0, 3}, {4, LB_ERR, 3}, {-1, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(c.index), 0), c.answer);
    EXPECT_EQ(SendMessageW(hwnd, LB_GETCURSEL, 0, 0), c.curSel);
  }
  // The program's selection is not told.
  EXPECT_TRUE(Host().heard.empty());
  EXPECT_TRUE(Host().commands.empty());
}

TEST_F(GridCtrlTest, TextsAndPoints) {
  ASSERT_NE(MakeGrid(), nullptr);
  // A grid item's text is its own "text".
  wchar_t buffer[16] = {};
  EXPECT_EQ(SendMessageW(hwnd, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 2);
  EXPECT_STREQ(buffer, L"T2");
  EXPECT_EQ(SendMessageW(hwnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"t3")), 2);
  EXPECT_EQ(grid->GetItemByText(L"t4"), grid->FindItemById(L"t4"));
  EXPECT_EQ(SendMessageW(hwnd, LB_GETTEXT, 4, reinterpret_cast<LPARAM>(buffer)), LB_ERR);

  // The second row's first tile, and a point beside the third column.
  const RECT t4 = grid->Items().ItemOf(Item(L"t4"))->Area();
  const struct {
    POINT at;
    LRESULT answer;
  } points[] = {{{t4.left + 5, t4.top + 5}, 3 << 16}, {{t4.left + 140, t4.top + 5}, 0xFFFF0001}};
  for (const auto& p : points)
    EXPECT_EQ(SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.at.x, p.at.y)), p.answer);
}

TEST_F(GridCtrlTest, ItemData) {
  ASSERT_NE(MakeGrid(), nullptr);
  EXPECT_EQ(SendMessageW(hwnd, LB_SETITEMDATA, 2, 77), 0);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETITEMDATA, 2, 0), 77);
  EXPECT_EQ(grid->GetItemDataAt(2), 77u);
  EXPECT_EQ(SendMessageW(hwnd, LB_SETITEMDATA, 4, 1), LB_ERR);
  EXPECT_EQ(grid->SetItemDataAt(4, 1), QVS_E_NOTFOUND);
  // A handle that is not a live item of this grid is refused.
  int foreign = 0;
  grid->SelectItem(reinterpret_cast<QVSLISTITEM>(&foreign), QVS_LVA_PROGRAM, TRUE);
  EXPECT_EQ(grid->GetSelected(), nullptr);
  EXPECT_EQ(grid->DeleteItem(reinterpret_cast<QVSLISTITEM>(&foreign), TRUE), 0);
}

// A new item height applies to items inserted afterwards; the others keep theirs.
TEST_F(GridCtrlTest, SetItemHeightAppliesToNewItems) {
  ASSERT_NE(MakeGrid(2), nullptr);
  EXPECT_EQ(SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, 50), 30);
  EXPECT_EQ(SendMessageW(hwnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"n")), 4);
  Settle();
  EXPECT_EQ(SendMessageW(hwnd, LB_GETITEMHEIGHT, 0, 0), 30);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETITEMHEIGHT, 4, 0), 50);
  EXPECT_EQ(SendMessageW(hwnd, LB_GETITEMHEIGHT, 5, 0), LB_ERR);
}

}  // namespace
}  // namespace grid_test
