// The windowless tab strip: the tab area from the skin's edges and the
// strip's view beside it, the pages shown and hidden in it as tabs are
// selected, and pages that are not found or are skinned windows themselves.
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/tool_less_fixture.h"

namespace {

using tool_less_test::ToolLessTest;

// Three tabs, each showing one page window of the dialog (by id).
const char kTabItems[] =
    "<tbitem id=\"t1\" tabelement=\"x\" tabelementwnd=\"201\"/>"
    "<tbitem id=\"t2\" tabelement=\"x\" tabelementwnd=\"202\"/>"
    "<tbitem id=\"t3\" tabelement=\"x\" tabelementwnd=\"203\"/>";

class TabLessTest : public ToolLessTest {
 protected:
  // A skin rectangle of the strip in the dialog's client coordinates.
  RECT ClientRectOf(RECT skin) const {
    tabs->SkinToScreen(&skin);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&skin), 2);
    return skin;
  }
};

struct AreaCase {
  const char* name;
  const char* tabinfo;
  RECT area;      // the tab area in the strip's skin coordinates; empty: none
  int viewBottom;  // where the strip's view ends: the items' height
};

// The strip stands 120 x 80; its view holds its items, the area its pages.
TEST_F(TabLessTest, TabAreaFromTheSkinPlacesThePagesAndEndsTheView) {
  const AreaCase cases[] = {
      {"no edges: pages unmoved, the view whole", "itemwidth=\"30\" itemheight=\"100\"", RECT{}, 80},
      {"area under the strip's top band", "itemwidth=\"30\" itemheight=\"100\" tableft=\"0\" tabtop=\"30\" tabright=\"default:right,0\" "
                                          "tabbottom=\"default:bottom,0\"",
       RECT{0, 30, 120, 80}, 30},
      {"area from the view's bottom", "itemwidth=\"30\" itemheight=\"100\" tableft=\"default:left,10\" tabtop=\"default:bottom,0\" "
                                      "tabright=\"default:right,-10\" tabbottom=\"default:bottom,20\"",
       RECT{10, 80, 110, 100}, 80},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(MakeTabs(c.tabinfo, kTabItems), nullptr);
    EXPECT_TRUE(tabs->IsTabMode());
    const RECT unmoved = PageRect(1);
    const RECT t1 = ItemRect(tabs, L"t1");
    EXPECT_EQ(t1.bottom - t1.top, c.viewBottom);
    const bool hasArea = !IsRectEmpty(&c.area);
    EXPECT_EQ(IsRectEmpty(&tabs->GetTabArea()), !hasArea);
    ASSERT_EQ(tabs->GetSelected(), tabs->FindNodeById(L"t1"));
    EXPECT_TRUE(IsWindowVisible(Page(0)));
    EXPECT_FALSE(IsWindowVisible(Page(1)));
    EXPECT_FALSE(IsWindowVisible(Page(2)));
    if (hasArea) {
      const RECT want = ClientRectOf(c.area), placed = PageRect(0);
      EXPECT_TRUE(EqualRect(&placed, &want)) << placed.left << "," << placed.top << "," << placed.right << ","
                                             << placed.bottom;
    }

    // A click on the second tab: its page shows (in the area), the first hides.
    ClickAt(OnScreen(tabs, ItemRect(tabs, L"t2")));
    EXPECT_EQ(tabs->GetSelected(), tabs->FindNodeById(L"t2"));
    EXPECT_FALSE(IsWindowVisible(Page(0)));
    EXPECT_TRUE(IsWindowVisible(Page(1)));
    const RECT placed = PageRect(1), want = hasArea ? ClientRectOf(c.area) : unmoved;
    EXPECT_TRUE(EqualRect(&placed, &want));

    // Hiding the strip hides the page; showing it shows the page again.
    tabs->ShowPxy(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(Page(1)));
    tabs->ShowPxy(SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(Page(1)));
    DestroyWindow(dlg);
    Settle();
  }
}

// By control id with an empty element name the page is not looked up: the
// tab shows nothing and says so. An unknown handle is refused.
TEST_F(TabLessTest, APageByIdWithoutElementNameIsNotShown) {
  LogCapture log(folder);
  ASSERT_NE(MakeTabs("itemwidth=\"30\"", "<tbitem id=\"t1\"/><tbitem id=\"t2\"/>"), nullptr);
  QVTREENODE* t2 = tabs->FindNodeById(L"t2");
  ASSERT_EQ(tabs->SetTabWindow(t2, 202u, L""), QVS_OK);
  ASSERT_EQ(tabs->SelectItem(t2, 3), QVS_OK);
  Settle();
  EXPECT_FALSE(IsWindowVisible(Page(1)));
  EXPECT_NE(log.Text().find("tabelement is not set:id=t2"), std::string::npos);
  EXPECT_EQ(tabs->SetTabWindow(reinterpret_cast<QVTREENODE*>(0x4321), 202u, L"x"), QVS_E_NOTFOUND);

  // Named with an element, the same id finds the window and shows it.
  ASSERT_EQ(tabs->SetTabWindow(t2, 202u, L"x"), QVS_OK);
  EXPECT_TRUE(IsWindowVisible(Page(1)));
}

// A page that is a skinned window shows its element itself when its item
// names one (found by id: neither moved nor shown); attached by handle
// without an element name it is moved into the area and shown.
TEST_F(TabLessTest, SkinnedPageWindowsAreLeftAloneOnlyWhenTheyShowAnElement) {
  ASSERT_NE(MakeTabs("itemwidth=\"30\" tableft=\"0\" tabtop=\"30\" tabright=\"default:right,0\" "
                     "tabbottom=\"default:bottom,0\"",
                     "<tbitem id=\"t1\"/><tbitem id=\"t2\" tabelement=\"x\" tabelementwnd=\"203\"/>"),
            nullptr);
  ASSERT_NE(g_qvsWndMang.GetWndPanel(set, Page(2)), nullptr);
  const RECT unmoved = PageRect(2);
  ClickAt(OnScreen(tabs, ItemRect(tabs, L"t2")));
  ASSERT_EQ(tabs->GetSelected(), tabs->FindNodeById(L"t2"));
  EXPECT_FALSE(IsWindowVisible(Page(2)));
  RECT placed = PageRect(2);
  EXPECT_TRUE(EqualRect(&placed, &unmoved));

  ASSERT_EQ(tabs->SetTabWindow(tabs->FindNodeById(L"t2"), Page(2), L""), QVS_OK);
  EXPECT_TRUE(IsWindowVisible(Page(2)));
  placed = PageRect(2);
  const RECT want = ClientRectOf(RECT{0, 30, 120, 80});
  EXPECT_TRUE(EqualRect(&placed, &want));
  // The live window on the area keeps the panel's drawing off it.
  RECT covered{};
  EXPECT_TRUE(tabs->GetExcludedRect(&covered));
  EXPECT_TRUE(EqualRect(&covered, &tabs->GetTabArea()));
}

// Element pages: an element of the host's skin is shown and hidden through
// its "visible" property.
TEST_F(TabLessTest, ElementPagesFollowTheSelection) {
  ASSERT_NE(MakeTabs("itemwidth=\"30\"", "<tbitem id=\"t1\"/><tbitem id=\"t2\" tabelement=\"pane\"/>"), nullptr);
  CQVSDrawElementInst* pane = g_qvsWndMang.FindSkinInst(dlg)->FindInstance(L"pane");
  ASSERT_NE(pane, nullptr);
  EXPECT_FALSE(pane->GetPropBool(L"visible", TRUE));
  ASSERT_EQ(tabs->SingleSelect(L"t2", 3, FALSE), QVS_OK);
  EXPECT_TRUE(pane->GetPropBool(L"visible", FALSE));
  ASSERT_EQ(tabs->SingleSelect(L"t1", 3, FALSE), QVS_OK);
  EXPECT_FALSE(pane->GetPropBool(L"visible", TRUE));
}

}  // namespace
