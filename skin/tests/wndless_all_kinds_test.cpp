// Every windowless kind in one skinned dialog: each made from its own skin at
// its own control element, each found under its own area, and real clicks
// reaching the control under them and no other.
#include <string>
#include <vector>

#include "skin/tests/btnless_fixture.h"
#include "skin/tests/list_less_fixture.h"
#include "skin/tests/tool_less_fixture.h"
#include "skin/tests/tree_less_fixture.h"
#include "skin/window/wnd_panel.h"
#include "skin/windowless/button_less.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/progress_less.h"
#include "skin/windowless/tree_less.h"
#include "testing/ui/ui_input.h"

namespace wndless_ctrls {
namespace {

// Each kind's elements in a group of their own, so the kinds do not overlap.
std::string Block(const char* id, int left, int top, const std::string& elements) {
  return std::string("<group id=\"") + id + "\" name=\"" + id + "\" left=\"" + std::to_string(left) + "\" top=\"" +
         std::to_string(top) + "\" width=\"240\" height=\"150\">" + elements + "</group>";
}

class WndlessAllKindsTest : public WndlessCtrlTest {
 protected:
  static POINT CentreOnScreen(CQVSWndless* control, POINT* inWindow) {
    RECT view{};
    control->GetViewRect(&view);
    *inWindow = POINT{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    POINT p = *inWindow;
    control->WindowToScreen(&p);
    return p;
  }

  // Members: the controls still notify while the dialog goes at the end.
  NotifyLog<QVSNMTOOLBAR> listLog;
  NotifyLog<QVSNMTREECTRL> treeLog;
};

TEST_F(WndlessAllKindsTest, EveryKindLivesAtItsOwnElementAndTakesItsOwnClicks) {
  const std::string elements =
      Block("buttons", 0, 0, btnless::ButtonLessElements() + btnless::ProgressLessElements()) +
      Block("bars", 0, 150, tool_less_test::ToolLessElements()) +
      Block("lists", 240, 0, list_less::ListLessElements()) + Block("trees", 240, 150, tree_less_test::TreeLessElements());
  const std::string windows = btnless::ButtonLessSkinWindows() + btnless::ProgressLessSkinWindows() +
                              tool_less_test::ToolLessSkinWindows("", "", "", "") +
                              list_less::ListLessSkinWindows("report") + tree_less_test::TreeLessSkinWindows(false);
  ASSERT_NE(HostDialog(elements, windows, RECT{10, 10, 330, 220}), nullptr);

  auto* check = MakeWndless<CQVSButtonLess>(L"lesscheck", L"check", 1);
  auto* bar = MakeWndless<CQVSProgressLess>(L"lessbar", L"bar", 2);
  auto* tools = MakeWndless<CQVSToolLess>(L"tbl", L"tbl", 3);
  auto* tabs = MakeWndless<CQVSTabLess>(L"tabl", L"tabl", 4);
  auto* list = MakeWndless<CQVSListLess>(L"lv", L"lv", 5);
  auto* tree = MakeWndless<CQVSTreeLess>(L"treeless", L"tl", 6);
  ASSERT_TRUE(check && bar && tools && tabs && list && tree);
  Settle();

  // Each control is the one found under the middle of its own view.
  CQVSWndPanel* panel = g_qvsWndMang.GetWndPanel(set, dlg);
  ASSERT_NE(panel, nullptr);
  for (CQVSWndless* control : std::vector<CQVSWndless*>{check, bar, tools, tabs, list, tree}) {
    POINT inWindow{};
    CentreOnScreen(control, &inWindow);
    EXPECT_EQ(panel->HitTestWndless(inWindow.x, inWindow.y), control) << control->GetCtrlId();
  }

  // A row of the list and an item of the tree, each selected by a real click
  // that only its own control hears.
  listLog.Attach(list);
  treeLog.Attach(tree);
  ASSERT_NE(list->InsertItem(nullptr, QVLIST_TAIL, L"r1", nullptr, L"row", nullptr, nullptr, nullptr, nullptr),
            nullptr);
  QVTREENODE* item = tree->InsertAfter(nullptr, QVTREE_ROOT, QVTREE_LAST, nullptr, L"item", nullptr, nullptr);
  ASSERT_NE(item, nullptr);
  Settle();

  RECT row = list->ItemOfHandle(list->GetRows().GetHead())->GetArea();
  list->SkinToScreen(&row);
  pelk::testing::Click(row.left + 20, (row.top + row.bottom) / 2);
  Settle();
  EXPECT_EQ(listLog.Codes(), (std::vector<int>{QVS_LLN_SELCHANGED, -2}));
  EXPECT_TRUE(treeLog.entries.empty());

  pelk::testing::Advance(1000);  // no double click with the press before
  RECT area = tree->ItemOf(item)->GetArea();
  tree->SkinToScreen(&area);
  pelk::testing::MoveMouse(area.left + 20, (area.top + area.bottom) / 2);
  Settle();
  pelk::testing::Click(area.left + 20, (area.top + area.bottom) / 2);
  Settle();
  // Entering the item, then the selection and the click.
  EXPECT_EQ(treeLog.Codes(), (std::vector<int>{QVS_TVN_MOUSEENTER, QVS_TVN_SELCHANGED, QVS_TVN_CLICK}));
  ASSERT_EQ(treeLog.entries.size(), 3u);
  EXPECT_EQ(treeLog.entries[1].record.itemNew.hItem, tree->GetTree().HandleOf(item));
  EXPECT_EQ(listLog.entries.size(), 2u);
}

}  // namespace
}  // namespace wndless_ctrls
