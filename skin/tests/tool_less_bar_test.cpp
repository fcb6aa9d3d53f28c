// The windowless tool bar in its host dialog, driven by real clicks and the
// wheel: the arrows an overflow shows, auto-hiding arrows, the overflow
// menu, and the visible range the timer finds again after a collapse.
#include "skin/tests/own_window.h"
#include "skin/tests/tool_less_fixture.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"

namespace {

using tool_less_test::kArrow;
using tool_less_test::ToolLessTest;

struct ArrowCase {
  const char* name;
  const char* tbinfo;
  bool first, second;         // shown once the fourth item overflows
  int firstLeft, secondLeft;  // where the shown arrows start (skin coordinates)
};

// Items 30 wide in a bar 100 wide: three fit, the fourth overflows.
TEST_F(ToolLessTest, ArrowsOfAnOverflowPerStyle) {
  const ArrowCase cases[] = {
      {"menu", "itemwidth=\"30\" arrowstyle=\"menu\"", false, true, 0, 100 - kArrow},
      {"both, auto-hide at the start", "itemwidth=\"30\" arrowstyle=\"both\"", false, true, 0, 100 - kArrow},
      {"both ends", "itemwidth=\"30\" arrowstyle=\"both\" autohidearrow=\"false\"", true, true, 0, 100 - kArrow},
      {"left", "itemwidth=\"30\" arrowstyle=\"left\" autohidearrow=\"false\"", true, true, 0, kArrow},
      {"right", "itemwidth=\"30\" arrowstyle=\"right\" autohidearrow=\"false\"", true, true, 100 - 2 * kArrow,
       100 - kArrow},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(MakeBar(c.tbinfo), nullptr);
    for (const wchar_t* id : {L"a", L"b", L"c"}) ASSERT_NE(Insert(tb, id), nullptr);
    Settle();
    EXPECT_EQ(tb->GetModeFlags() & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN), 0u) << "three items fit";
    EXPECT_EQ(tb->GetBar(0).si.nPos, 0);
    ASSERT_NE(Insert(tb, L"d"), nullptr);
    Settle();
    const DWORD mode = tb->GetModeFlags();
    EXPECT_EQ((mode & QVS_TBM_FIRSTSHOWN) != 0, c.first);
    EXPECT_EQ((mode & QVS_TBM_SECONDSHOWN) != 0, c.second);
    RECT part{};
    int index = 0;
    DWORD cookie = 0;
    tb->GetPartRect(&index, &cookie, L"leftarrow", &part);
    EXPECT_EQ(part.left, c.first ? c.firstLeft : 0);
    EXPECT_EQ(IsRectEmpty(&part), !c.first);
    tb->GetPartRect(&index, &cookie, L"rightarrow", &part);
    EXPECT_EQ(part.left, c.second ? c.secondLeft : 0);
    RECT unknown{1, 1, 2, 2};
    EXPECT_EQ(tb->GetPartRect(&index, &cookie, L"hscroll", &unknown), QVS_OK);
    EXPECT_TRUE(IsRectEmpty(&unknown));
    DestroyWindow(dlg);
    Settle();
  }
}

// Auto-hide: at the start only the second arrow, at the end only the first;
// the wheel and a click on an arrow scroll one way or the other.
TEST_F(ToolLessTest, AutoHideArrowsFollowTheWheelAndTheArrowClicks) {
  ASSERT_NE(MakeBar("itemwidth=\"30\" arrowstyle=\"both\""), nullptr);
  for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e"}) ASSERT_NE(Insert(tb, id), nullptr);
  Settle();
  EXPECT_EQ(tb->GetModeFlags() & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN), QVS_TBM_SECONDSHOWN);

  // One notch down the wheel over the bar: 10 pixels on.
  const POINT middle = OnScreen(tb, ItemRect(tb, L"b"));
  pelk::testing::MoveMouse(middle.x, middle.y);
  pelk::testing::Wheel(-120);
  Settle();
  EXPECT_EQ(tb->GetBar(0).si.nPos, 10);
  EXPECT_EQ(tb->GetModeFlags() & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN),
            QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN);

  // The second arrow until the end: the last item's end meets the view's.
  for (int i = 0; i < 6 && (tb->GetModeFlags() & QVS_TBM_SECONDSHOWN); ++i)
    ClickAt(OnScreen(tb, tb->GetSecondArrowRect()));
  EXPECT_EQ(tb->GetModeFlags() & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN), QVS_TBM_FIRSTSHOWN);
  EXPECT_EQ(tb->GetBar(0).si.nPos, tb->GetBar(0).si.nMax);
  EXPECT_EQ(tb->GetLastVisible(), tb->FindNodeById(L"e"));
  // The range's end lies one past the content: the last item ends a pixel inside the view.
  RECT view{};
  ASSERT_TRUE(tb->GetView(&view));
  EXPECT_EQ(ItemRect(tb, L"e").right, view.right - 1);

  // The first arrow brings the first item back in one step at a time.
  for (int i = 0; i < 6 && (tb->GetModeFlags() & QVS_TBM_FIRSTSHOWN); ++i)
    ClickAt(OnScreen(tb, tb->GetFirstArrowRect()));
  EXPECT_EQ(tb->GetBar(0).si.nPos, 0);
  EXPECT_EQ(tb->GetModeFlags() & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN), QVS_TBM_SECONDSHOWN);
  EXPECT_EQ(tb->GetFirstVisible(), tb->FindNodeById(L"a"));
}

// The single trailing arrow lists the partly hidden last visible item and
// every item after it (a separator item as a separator); a choice reaches
// the notify window as its command.
TEST_F(ToolLessTest, OverflowMenuListsTheHiddenItemsAndSendsTheChoice) {
  ASSERT_NE(MakeBar("itemwidth=\"30\" arrowstyle=\"menu\"",
                    "<tbitem id=\"a\" text=\"A\"/><tbitem id=\"b\" text=\"B\"/><tbitem id=\"c\" text=\"C\"/>"
                    "<tbitem id=\"s\" type=\"separator\"/><tbitem id=\"d\" text=\"D\" command=\"4321\"/>"),
            nullptr);
  EXPECT_EQ(tb->GetLastVisible(), tb->FindNodeById(L"c")) << "c is cut by the arrow";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = menu_ctrl_test::OwnerProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ToolLessMenuOwner";
  RegisterClassExW(&wc);
  HWND owner = CreateWindowExW(0, L"ToolLessMenuOwner", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  menu_ctrl_test::Owner() = menu_ctrl_test::OwnerRecord{};
  tb->SetNotifyWnd(owner);

  ClickAt(OnScreen(tb, tb->GetSecondArrowRect()));
  EXPECT_EQ(tb->GetBar(0).si.nPos, 0) << "the menu arrow does not scroll";
  HWND menuWnd = skin_test::FindOwnWindow(L"QVS_MENU");
  ASSERT_NE(menuWnd, nullptr);
  auto* menu = dynamic_cast<CQVSMenuCtrl*>(g_qvsWndMang.FindPxy(menuWnd));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(SendMessageW(menuWnd, LB_GETCOUNT, 0, 0), 3);
  const wchar_t* texts[] = {L"C", L"", L"D"};
  for (int i = 0; i < 3; ++i) {
    wchar_t text[16] = {};
    SendMessageW(menuWnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, texts[i]) << i;
  }
  RECT area = menu->GetItemAt(2)->GetArea();
  const POINT choice = menu->SkinToScreenPoint(POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
  ClickAt(choice);
  ASSERT_EQ(menu_ctrl_test::Owner().commands.size(), 1u);
  EXPECT_EQ(LOWORD(menu_ctrl_test::Owner().commands[0]), 4321);
  EXPECT_FALSE(IsWindow(menuWnd));
  DestroyWindow(owner);
}

// Collapsing the item whose sub-items were the first visible items leaves
// the range unknown; the 50 ms timer finds it again.
TEST_F(ToolLessTest, CollapsingTheFirstVisibleItemsFindsTheRangeAgain) {
  ASSERT_NE(MakeBar("itemwidth=\"30\" arrowstyle=\"both\""), nullptr);
  CQVSTBCtrlItem* p = Insert(tb, L"p");
  ASSERT_NE(p, nullptr);
  for (const wchar_t* id : {L"c1", L"c2", L"c3"}) ASSERT_NE(Insert(tb, id, p->GetNode()), nullptr);
  ASSERT_NE(Insert(tb, L"q"), nullptr);
  ASSERT_EQ(tb->Expand(p->GetNode(), TVE_EXPAND), QVS_OK);
  Settle();
  tb->Scroll(0, QVS_SB_SET, 30);
  Settle();
  ASSERT_EQ(tb->GetFirstVisible(), tb->FindNodeById(L"c1"));

  // The hidden sub-items leave the range; the collapsed item stands in for
  // the first visible one until the timer has looked.
  ASSERT_EQ(tb->Expand(p->GetNode(), TVE_COLLAPSE), QVS_OK);
  EXPECT_EQ(tb->GetFirstVisible(), p->GetNode());
  EXPECT_EQ(tb->GetLastVisible(), nullptr);
  EXPECT_NE(tb->GetRangeFlags(), 0u);
  Settle();
  // Two items left, 60 wide: everything fits and the range is both.
  EXPECT_EQ(tb->GetFirstVisible(), p->GetNode());
  EXPECT_EQ(tb->GetLastVisible(), tb->FindNodeById(L"q"));
  EXPECT_EQ(tb->GetBar(0).si.nPos, 0);
  EXPECT_EQ(tb->GetNextItem(tb->FindNodeById(L"q"), 6), nullptr);
}

}  // namespace
