// One document holding a window of each of the pane, grid button panel, grid,
// panel, splitter, progress and tray kinds, and a window whose element tree
// holds an element of each kind that has one: classes, type ids, window class
// names, kind roots, and each element's default window finding its info.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "skin/ctrlskins/grid_btn_panel_skin.h"
#include "skin/ctrlskins/grid_skin.h"
#include "skin/ctrlskins/pane_skin.h"
#include "skin/ctrlskins/panel_skin.h"
#include "skin/ctrlskins/progress_skin.h"
#include "skin/ctrlskins/splitter_skin.h"
#include "skin/ctrlskins/tray_skin.h"
#include "skin/tests/pane_kinds_fixture.h"

namespace {

// Loads windows from markup and checks the objects that come out, in two suites. The first puts
// seven window kinds and a dialog page into one load and walks tables of expected classes and type
// numbers: each window is found by name, its document by the window's object id, and the kind's
// root by scanning that document's objects. The page's elements are then checked against the same
// windows. The second suite sets the horizontal and vertical scales apart and checks which one
// each size takes, on loading and on a write by name.
class PaneKindsDocumentTest : public PaneKindsTest {};

TEST_P(PaneKindsDocumentTest, EveryKindLoadsAsItsOwnClass) {
  // The window names matter beyond the first table. The page's elements name no window, so their
  // default names have to find grid, panel, splitter, progress and trayctrl among the windows
  // loaded here. Renaming one of them breaks the element checks further down as well.
  LoadWindows(
      "<window name=\"panectrl\" type=\"panectrl\"><panectrl titleheight=\"8\"/><pcitem/></window>"
      "<window name=\"qvgridbtnpanel\" type=\"qvgridbtnpanel\"><qvgbpinfo newbtntemp=\"b\"/></window>"
      "<window name=\"grid\" type=\"grid\"><gridinfo itemwidth=\"40\"/><griditem/></window>"
      "<window name=\"panel\" type=\"panel\"><panelinfo layoutelement=\"lay\"/></window>"
      "<window name=\"splitter\" type=\"splitter\"><splitterinfo leftmin=\"8\"/></window>"
      "<window name=\"progress\" type=\"progress\"><progressinfo toppad=\"8\"/></window>"
      "<window name=\"trayctrl\" type=\"trayctrl\"><trayinfo trayid=\"7\"/></window>"
      "<window name=\"page\" type=\"dialog\">"
      "<grid id=\"g\" rows=\"2\"><griditem id=\"i1\"/></grid>"
      "<panel id=\"p\" layoutelement=\"x\"/>"
      "<splitter id=\"s\" orient=\"vert\" rightmin=\"8\"/>"
      "<progress id=\"r\" step=\"8\"/>"
      "<tray id=\"t\" trayid=\"9\"/>"
      "</window>");
  // In each row the root's type number is one below the window's, such as 64 under 65 for the pane
  // control. The type_info references can be kept in the table because those objects live until
  // the program ends.
  struct WindowCase {
    const wchar_t* name;
    const std::type_info& type;
    UINT typeId;
    const wchar_t* windowClass;
    UINT rootType;
    const std::type_info& root;
    const wchar_t* rootId;
  } const windows[] = {
      {L"panectrl", typeid(CQVSPaneCtrlInfo), 65, L"QVS_PANE", 64, typeid(CQVSPaneCtrlRoot), L"PaneCtrl"},
      {L"qvgridbtnpanel", typeid(CQVSGridBtnPanel), 63, L"", 62, typeid(CQVSGridBtnPanelRoot),
       L"QVGridBtnPanel"},
      {L"grid", typeid(CQVSGridInfo), 59, L"QVS_GRID", 58, typeid(CQVSGridInfoRoot), L"Grids"},
      {L"panel", typeid(CQVSPanelInfo), 93, L"QVS_PANEL", 92, typeid(CQVSPanelInfoRoot), L"Panels"},
      {L"splitter", typeid(CQVSSplitterInfo), 81, L"QVS_SPLITTER", 80, typeid(CQVSSplitterRoot),
       L"SplitterControl"},
      {L"progress", typeid(CQVSProgress), 73, L"msctls_progress32", 72, typeid(CQVSProgressRoot),
       L"Progress"},
      {L"trayctrl", typeid(CQVSTrayInfo), 89, L"QVS_TRAYCTRL", 88, typeid(CQVSTrayInfoRoot), L"Tray"},
  };
  CQVSXml* document = nullptr;
  for (const WindowCase& c : windows) {
    auto* info = Window<CQVSCtrl>(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    // typeid compares the exact class, so an object of a class derived from the expected one fails
    // here, where a dynamic_cast would let it through.
    EXPECT_EQ(typeid(*info), c.type) << c.name;
    EXPECT_EQ(info->GetType(), c.typeId) << c.name;
    EXPECT_STREQ(info->GetWindowClassName(), c.windowClass) << c.name;
    document = set.FindDocument(info->GetObjId());
    ASSERT_NE(document, nullptr);
    // One root of the kind per document, of its own class and identity.
    int roots = 0;
    for (const auto& object : document->GetObjects()) {
      if (object->GetType() != c.rootType) continue;
      ++roots;
      const CQVSObject& root = *object;  // typeid of a plain reference: no call inside it
      EXPECT_EQ(typeid(root), c.root) << c.name;
      EXPECT_STREQ(object->GetId().GetString(), c.rootId);
    }
    // The checks inside the loop run only for roots that are found. The count is what makes a
    // document without a root fail, and one with two of them.
    EXPECT_EQ(roots, 1) << c.name;
  }
  // Sizes are compared with the design number scaled for the dpi of this run, but the tray id is a
  // plain number and must come through unscaled.
  EXPECT_EQ(Window<CQVSGridInfo>(L"grid")->m_itemWidth.m_scaled, Scaled(40));
  EXPECT_EQ(Window<CQVSSplitterInfo>(L"splitter")->m_leftMin.m_scaled, Scaled(8));
  EXPECT_EQ(Window<CQVSProgress>(L"progress")->m_topPad.m_scaled, Scaled(8));
  EXPECT_EQ(Window<CQVSTrayInfo>(L"trayctrl")->m_nTrayId, 7);

  // The tag and the window name are what the element reports, not always what the markup says: the
  // element written as "tray" answers "trayctrl" to both.
  struct ElementCase {
    const wchar_t* id;
    const std::type_info& type;
    UINT typeId;
    const wchar_t* tag;
    const wchar_t* info;  // the window its default window name finds
  } const elements[] = {
      {L"g", typeid(CQVSDrawElementGrid), 27, L"grid", L"grid"},
      {L"p", typeid(CQVSDrawElementPanel), 32, L"panel", L"panel"},
      {L"s", typeid(CQVSDrawElementSplitter), 38, L"splitter", L"splitter"},
      {L"r", typeid(CQVSDrawElementProgress), 33, L"progress", L"progress"},
      {L"t", typeid(CQVSDrawElementTray), 36, L"trayctrl", L"trayctrl"},
  };
  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_NE(page, nullptr);
  for (const ElementCase& c : elements) {
    // The cast gives null both for an id that is not on the page and for an element that is not a
    // control element, so one assertion covers the two.
    auto* element = dynamic_cast<CQVSDrawElementCtrl*>(page->FindElement(c.id, 0));
    ASSERT_NE(element, nullptr) << c.id;
    EXPECT_EQ(typeid(*element), c.type) << c.id;
    EXPECT_EQ(element->GetType(), c.typeId) << c.id;
    EXPECT_STREQ(element->GetTagName().GetString(), c.tag) << c.id;
    // Both sides are resolved to objects: one from the id the element hands out, the other from
    // the window name. For "t", which names no window, the id has to lead to the window
    // "trayctrl".
    EXPECT_EQ(set.FindObject(element->GetWindowObjId()), set.FindWindowObj(c.info, L'-')) << c.id;
    // The copy gets the runtime id instead of the element's own and belongs to the test. Checking
    // its class shows that cloning through the base pointer keeps the derived type.
    std::unique_ptr<CQVSObject> clone(element->Clone(QVS_RUNTIME_OBJID));
    ASSERT_NE(clone, nullptr);
    const CQVSObject& copy = *clone;
    EXPECT_EQ(typeid(copy), c.type) << c.id;
  }
  // The loop above has already looked up each of these ids and compared its class, which is what
  // the unchecked casts below rely on.
  auto* grid = dynamic_cast<CQVSDrawElementGrid*>(page->FindElement(L"g", 0));
  EXPECT_EQ(grid->m_nRows, 2);
  EXPECT_EQ(grid->m_items.GetCount(), 1);
  EXPECT_EQ(dynamic_cast<CQVSDrawElementSplitter*>(page->FindElement(L"s", 0))->m_rightMin.m_scaled,
            Scaled(8));
  EXPECT_EQ(dynamic_cast<CQVSDrawElementProgress*>(page->FindElement(L"r", 0))->m_step.m_scaled, Scaled(8));
  EXPECT_EQ(dynamic_cast<CQVSDrawElementTray*>(page->FindElement(L"t", 0))->m_nTrayId, 9);
  EXPECT_STREQ(
      dynamic_cast<CQVSDrawElementPanel*>(page->FindElement(L"p", 0))->m_strLayoutElement.GetString(), L"x");
}

// TEST_P bodies run only for a suite that is instantiated with parameter values, so a suite
// written that way needs a line like this one.
QVS_DPI_SUITE(PaneKindsDocumentTest);

// Each screen-scaled size takes the scale of its own axis, from the document
// and through a write by name, with the axes' scales set apart.
class PaneKindsAxisTest : public SkinSetTest {};

TEST_F(PaneKindsAxisTest, ScaledSizesFollowTheirAxis) {
  // Must come before LoadWindows, since the scaled sizes are filled in on loading, and must live
  // to the end of the test, since the writes by name scale again.
  const SkewedScale skew;
  LoadWindows(
      "<window name=\"pane\" type=\"panectrl\"><panectrl titleheight=\"20\" panespace=\"20\"/>"
      "<pcitem minheight=\"20\"/></window>"
      "<window name=\"grid\" type=\"grid\"><gridinfo itemwidth=\"20\" itemheight=\"20\" "
      "columnspace=\"20\" "
      "rowspace=\"20\"/></window>"
      "<window name=\"split\" type=\"splitter\"><splitterinfo orient=\"vert\" leftmin=\"20\" "
      "rightmin=\"20\"/></window>"
      "<window name=\"prog\" type=\"progress\"><progressinfo leftpad=\"20\" toppad=\"20\" "
      "rangelower=\"20\" "
      "rangeupper=\"20\" pos=\"20\" step=\"20\"/></window>");
  auto* pane = Window<CQVSPaneCtrlInfo>(L"pane");
  auto* grid = Window<CQVSGridInfo>(L"grid");
  auto* split = Window<CQVSSplitterInfo>(L"split");
  auto* prog = Window<CQVSProgress>(L"prog");
  ASSERT_TRUE(pane && grid && split && prog);
  // The table below takes the head of this list without a check, so an empty list has to stop the
  // test here.
  ASSERT_EQ(pane->m_panes.GetCount(), 1);
  // The flag picks the expected scale: 20 becomes 20 * 3 / 2 = 30 on the vertical axis and 20 * 5
  // / 4 = 25 on the horizontal. The splitter's minimums are horizontal although this one has
  // orient "vert", and so are the progress range, position and step.
  struct Case {
    const char* name;
    // Bound to the member inside the loaded info, not a copy of it, so the infos must stay loaded
    // while the table is in use.
    const CQVSSizeValue& size;
    bool vertical;
  } const cases[] = {
      {"titleheight", pane->m_titleHeight, true},
      {"panespace", pane->m_paneSpace, true},
      {"minheight", static_cast<CQVSPaneInfo*>(pane->m_panes.GetHead())->m_minHeight, true},
      {"itemwidth", grid->m_itemWidth, false},
      {"itemheight", grid->m_itemHeight, true},
      {"columnspace", grid->m_columnSpace, false},
      {"rowspace", grid->m_rowSpace, true},
      {"leftmin", split->m_leftMin, false},
      {"rightmin", split->m_rightMin, false},
      {"leftpad", prog->m_leftPad, false},
      {"toppad", prog->m_topPad, true},
      {"rangelower", prog->m_rangeLower, false},
      {"rangeupper", prog->m_rangeUpper, false},
      {"pos", prog->m_pos, false},
      {"step", prog->m_step, false},
  };
  for (const Case& c : cases) {
    // The design number is kept unscaled beside the scaled one.
    EXPECT_EQ(c.size.m_value, 20) << c.name;
    EXPECT_EQ(c.size.m_scaled, c.vertical ? SkewedScale::Y(20) : SkewedScale::X(20)) << c.name;
  }
  // Writes by name scale the same way.
  ASSERT_EQ(prog->PutPropText(L"toppad", L"40", L"API", nullptr), QVS_OK);
  ASSERT_EQ(prog->PutPropText(L"step", L"40", L"API", nullptr), QVS_OK);
  ASSERT_EQ(split->PutPropText(L"rightmin", L"40", L"API", nullptr), QVS_OK);
  ASSERT_EQ(grid->PutPropText(L"rowspace", L"40", L"API", nullptr), QVS_OK);
  // 40 gives 60 vertically and 50 horizontally. Neither equals the 30 or 25 left from loading, so
  // a write that failed to rescale would show.
  EXPECT_EQ(prog->m_topPad.m_scaled, SkewedScale::Y(40));
  EXPECT_EQ(prog->m_step.m_scaled, SkewedScale::X(40));
  EXPECT_EQ(split->m_rightMin.m_scaled, SkewedScale::X(40));
  EXPECT_EQ(grid->m_rowSpace.m_scaled, SkewedScale::Y(40));
}

}  // namespace
