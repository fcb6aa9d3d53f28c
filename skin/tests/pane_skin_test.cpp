// The pane control and the grid button panel: reading their windows forward
// only at each dpi, pane defaults and texts, the pane template along "derive"
// (cycles included), copies, inheritance, and the button template group.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "skin/ctrlskins/grid_btn_panel_skin.h"
#include "skin/ctrlskins/pane_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/loader/pane_kind_reader.h"
#include "skin/tests/pane_kinds_fixture.h"

namespace {

// Loads pane control and grid button panel windows from markup and checks what reading leaves in
// their infos: values, bits that mark attributes, and document positions. The first suite repeats
// this at each dpi; the second follows template look-ups along "derive", then clones infos and
// inherits into the clones. Panes is the shared way to a control's panes: the list nodes are the
// panes themselves, so it casts each node and returns them in list order. The pointers still
// belong to the info and are good only while it lives.
std::vector<CQVSPaneInfo*> Panes(const CQVSPaneCtrlInfo& info) {
  std::vector<CQVSPaneInfo*> panes;
  for (CQVListNode* n = info.m_panes.GetHead(); n != nullptr; n = n->GetNext())
    panes.push_back(static_cast<CQVSPaneInfo*>(n));
  return panes;
}

class PaneSkinTest : public PaneKindsTest {};

TEST_P(PaneSkinTest, PaneWindowsReadForwardOnly) {
  // The bare window has no "panectrl" child and its pane is read all the same. In the full window
  // the reading moves on to "panectrl" first, past the early pane and the property, and does not
  // go back.
  LoadWindows(
      "<window name=\"bare\" type=\"panectrl\"><pcitem/></window>"
      "<window name=\"full\" type=\"PaneCtrl\"><pcitem id=\"early\"/><property text=\"t\"/>"
      "<panectrl titleheight=\"30\" panespace=\"4x\" template=\"\"/>"
      "<pcitem id=\"a\" minheight=\"10\" maxheight=\"\" height=\"20\" sizemode=\"FIXED\" expand=\"False\" "
      "visible=\"maybe\" text=\"\" icon=\"i.png\" iconelement=\"\"/>"
      "<pcitem id=\"b\" sizemode=\"manual\"/></window>");

  auto* bare = Window<CQVSPaneCtrlInfo>(L"bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetType(), 65u);
  EXPECT_STREQ(bare->GetWindowClassName(), L"QVS_PANE");
  // Only the scaled members have defaults, whatever the dpi.
  EXPECT_EQ(bare->m_titleHeight.m_value, 0);
  EXPECT_EQ(bare->m_titleHeight.m_scaled, 26);
  EXPECT_EQ(bare->m_paneSpace.m_value, 0);
  EXPECT_EQ(bare->m_paneSpace.m_scaled, 3);
  EXPECT_EQ(bare->m_ullPaneBits, 0u);
  // Zero means that no "panectrl" child was found; the full window below, which has one, gets a
  // nonzero position.
  EXPECT_EQ(bare->m_dwInfoPos, 0u);
  // A pane without attributes: auto size, expanded, visible, the two element names.
  ASSERT_EQ(Panes(*bare).size(), 1u);
  const CQVSPaneInfo& plain = *Panes(*bare)[0];
  EXPECT_EQ(plain.m_ullBits, 0u);
  EXPECT_EQ(plain.m_nSizeMode, QVS_PANE_AUTO);
  EXPECT_EQ(plain.m_bExpand, 1);
  EXPECT_EQ(plain.m_bVisible, 1);
  EXPECT_STREQ(plain.m_strIconElement.GetString(), L"icon");
  EXPECT_STREQ(plain.m_strContentElement.GetString(), L"content");
  EXPECT_NE(plain.m_dwPos, 0u);

  auto* full = Window<CQVSPaneCtrlInfo>(L"full");
  ASSERT_NE(full, nullptr);
  EXPECT_NE(full->m_dwInfoPos, 0u);
  EXPECT_EQ(full->m_titleHeight.m_value, 30);
  EXPECT_EQ(full->m_titleHeight.m_scaled, Scaled(30));
  // Written as "4x": the leading digits count and the letter after them is ignored.
  EXPECT_EQ(full->m_paneSpace.m_value, 4);
  EXPECT_EQ(full->m_paneSpace.m_scaled, Scaled(4));
  // One bit for each of titleheight, panespace and template.
  EXPECT_EQ(full->m_ullPaneBits, 0x7u);  // an empty template is marked
  // The pane before "panectrl" is not seen; the others keep document order.
  const std::vector<CQVSPaneInfo*> panes = Panes(*full);
  ASSERT_EQ(panes.size(), 2u);
  const CQVSPaneInfo& a = *panes[0];
  EXPECT_STREQ(a.m_strId.GetString(), L"a");
  EXPECT_EQ(a.m_minHeight.m_scaled, Scaled(10));
  EXPECT_EQ(a.m_height.m_value, 20);
  // Keywords match whatever their case: "FIXED" selects the fixed mode and "False" clears expand,
  // just as the window type "PaneCtrl" was accepted.
  EXPECT_EQ(a.m_nSizeMode, QVS_PANE_FIXED);
  EXPECT_EQ(a.m_bExpand, 0);
  EXPECT_EQ(a.m_bVisible, 1);  // another text keeps the value, marked
  EXPECT_STREQ(a.m_strIconElement.GetString(), L"");
  // Ten attributes are written on this pane but nine bits are set, with 0x4 and 0x100 left clear.
  // Being written is therefore not always enough to be marked.
  EXPECT_EQ(a.m_ullBits, 0x1u | 0x2 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x200 | 0x400);
  const CQVSPaneInfo& b = *panes[1];
  // "manual" is not taken as a mode, so the auto default stays, and only one of this pane's two
  // attributes is marked.
  EXPECT_EQ(b.m_nSizeMode, QVS_PANE_AUTO);
  EXPECT_EQ(b.m_ullBits, 0x1u);
  EXPECT_LT(a.m_dwPos, b.m_dwPos);
}

QVS_DPI_SUITE(PaneSkinTest);

class PaneTemplateTest : public SkinSetTest {
 protected:
  CQVSPaneCtrlInfo* Pane(const wchar_t* name) { return Window<CQVSPaneCtrlInfo>(name); }
  // Gives 0 when either the window or the element is missing, so callers need no null checks of
  // their own.
  DWORD ElementId(const wchar_t* window, const wchar_t* element) {
    auto* info = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(window, L'-'));
    CQVSDrawElement* found = info ? info->FindElement(element, 0) : nullptr;
    return found ? found->GetObjId() : 0;
  }
};

TEST_F(PaneTemplateTest, TemplateFoundAlongDeriveAndCachedWhereFound) {
  LoadWindows(
      "<window name=\"base\" type=\"panectrl\"><panectrl template=\"paneTpl\"/><group "
      "id=\"paneTpl\"/></window>"
      "<window name=\"child\" type=\"panectrl\" derive=\"base\"/>"
      "<window name=\"grandchild\" type=\"panectrl\" derive=\"child\"/>"
      "<window name=\"other\" type=\"panectrl\" derive=\"base\"><panectrl template=\"mine\"/></window>"
      "<window name=\"own\" type=\"panectrl\"><panectrl template=\"t\"/><rect id=\"t\"/></window>"
      "<window name=\"lost\" type=\"panectrl\" derive=\"nowhere\"/>"
      "<window name=\"plain\" type=\"panel\"/>"
      "<window name=\"wrongkind\" type=\"panectrl\" derive=\"plain\"/>"
      "<window name=\"loopA\" type=\"panectrl\" derive=\"loopB\"/>"
      "<window name=\"loopB\" type=\"panectrl\" derive=\"loopA\"/>");
  const DWORD tpl = ElementId(L"base", L"paneTpl");
  // The look-up answers 0 for a template it cannot find. If this id were 0 too, the rows expecting
  // it would pass without anything being found.
  ASSERT_NE(tpl, 0u);
  // The order of the rows counts. The grandchild is asked first, while nothing is cached, so its
  // look-up has to walk from grandchild to child to base, where the template text is. The "own"
  // row names a rect, which shows that a pane template need not be a group.
  struct Case {
    const wchar_t* window;
    DWORD id;
  } const cases[] = {
      {L"grandchild", tpl},
      {L"child", tpl},
      {L"base", tpl},
      // Its own template names nothing of its tree or its bases': the base's template is not tried.
      {L"other", 0},
      {L"own", ElementId(L"own", L"t")},
      {L"lost", 0},
      {L"wrongkind", 0},
      // The walk stops at the first repeat.
      {L"loopA", 0},
  };
  for (const Case& c : cases) {
    CQVSPaneCtrlInfo* info = Pane(c.window);
    ASSERT_NE(info, nullptr) << c.window;
    EXPECT_EQ(info->GetPaneTemplateId(), c.id) << c.window;
  }
  // Cached in the info that holds the template text only.
  EXPECT_EQ(Pane(L"base")->m_dwTemplateId, tpl);
  // The child was walked through but holds no template text, so nothing is stored in it.
  EXPECT_EQ(Pane(L"child")->m_dwTemplateId, 0u);
  // A failed look-up leaves 0, the same value as before the first try.
  EXPECT_EQ(Pane(L"other")->m_dwTemplateId, 0u);
}

TEST_F(PaneTemplateTest, CopiesAndInheritanceCarryPanes) {
  LoadWindows(
      "<window name=\"base\" type=\"panectrl\"><panectrl titleheight=\"30\" panespace=\"5\" template=\"x\"/>"
      "<pcitem id=\"b1\"/><pcitem id=\"b2\"/></window>"
      "<window name=\"child\" type=\"panectrl\" derive=\"base\"><panectrl titleheight=\"40\"/>"
      "<pcitem id=\"c1\" text=\"mine\"/></window>");
  CQVSPaneCtrlInfo* base = Pane(L"base");
  CQVSPaneCtrlInfo* child = Pane(L"child");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(child, nullptr);
  // A made-up id that belongs to no element, so that its path can be followed: a clone of the base
  // carries it along, while inheriting from the base does not.
  base->m_dwTemplateId = 77;

  std::unique_ptr<CQVSObject> clone(child->Clone(child->GetObjId()));
  auto* copy = dynamic_cast<CQVSPaneCtrlInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The copy of the child is the target. Inheriting fills in what the target has not marked and
  // leaves the rest, so the title height stays 40 and the pane space becomes 5.
  base->InheritTo(copy);
  EXPECT_EQ(copy->m_titleHeight.m_value, 40);  // set in the target
  EXPECT_EQ(copy->m_paneSpace.m_value, 5);
  // The child marked only its title height; the inherited pane space adds the second bit. The
  // template's bit, 0x4, is not passed on.
  EXPECT_EQ(copy->m_ullPaneBits, 0x3u);
  EXPECT_STREQ(copy->m_strTemplate.GetString(), L"");  // reached through the look-up instead
  EXPECT_EQ(copy->m_dwTemplateId, 0u);
  std::vector<const wchar_t*> ids;
  for (CQVSPaneInfo* pane : Panes(*copy)) {
    ids.push_back(pane->m_strId.GetString());
    EXPECT_EQ(pane->m_dwPos, 0u);  // copies have no document position
  }
  ASSERT_EQ(ids.size(), 3u);
  // The target's own pane stays in front and the base's panes follow in their own order.
  EXPECT_STREQ(ids[0], L"c1");
  EXPECT_STREQ(ids[1], L"b1");
  EXPECT_STREQ(ids[2], L"b2");
  EXPECT_STREQ(Panes(*copy)[0]->m_strText.GetString(), L"mine");
  EXPECT_EQ(Panes(*child).size(), 1u);  // the loaded info is untouched

  std::unique_ptr<CQVSObject> baseClone(base->Clone(base->GetObjId()));
  auto* baseCopy = dynamic_cast<CQVSPaneCtrlInfo*>(baseClone.get());
  ASSERT_NE(baseCopy, nullptr);
  EXPECT_EQ(baseCopy->m_dwTemplateId, 77u);
  EXPECT_STREQ(baseCopy->m_strTemplate.GetString(), L"x");
  EXPECT_EQ(Panes(*baseCopy).size(), 2u);

  // No names of its own: everything is the base control's.
  CQVString text;
  EXPECT_EQ(base->GetPropText(L"titleheight", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(base->PutPropText(L"template", L"y", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(base->PutPropText(L"text", L"y", L"API", nullptr), QVS_OK);
}

TEST_F(PaneTemplateTest, GridButtonPanelFindsItsGroupNotAWindow) {
  // "btn" is at once the name of a button window and the id of a group inside the panel, so a
  // look-up among windows would return the wrong object. The derived window names the group
  // without holding one.
  LoadWindows(
      "<window name=\"btn\" type=\"button\"/>"
      "<window name=\"panel\" type=\"qvgridbtnpanel\"><property/><qvgbpinfo newbtntemp=\"btn\"/>"
      "<group id=\"btn\"/></window>"
      "<window name=\"derived\" type=\"qvgridbtnpanel\" derive=\"panel\"><qvgbpinfo "
      "newbtntemp=\"btn\"/></window>"
      "<window name=\"none\" type=\"QVGridBtnPanel\"/>"
      "<window name=\"lost\" type=\"qvgridbtnpanel\"><qvgbpinfo newbtntemp=\"gone\"/></window>");
  auto* panel = dynamic_cast<CQVSGridBtnPanel*>(set.FindWindowObj(L"panel", L'-'));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetType(), 63u);
  EXPECT_STREQ(panel->GetWindowClassName(), L"");
  EXPECT_STREQ(panel->m_strNewBtnTemp.GetString(), L"btn");
  // No bit is set although newbtntemp was written, unlike the pane control, which marks its
  // template.
  EXPECT_EQ(panel->m_ullPanelBits, 0u);
  EXPECT_NE(panel->m_dwInfoPos, 0u);
  // Has to be checked before GetItemGroup, which finds the group on first use and stores its id
  // here.
  EXPECT_EQ(panel->m_dwBtnTemplateId, 0u);
  CQVSDrawElementGroup* group = panel->GetItemGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetObjId(), ElementId(L"panel", L"btn"));
  EXPECT_EQ(panel->m_dwBtnTemplateId, group->GetObjId());

  // The bases' elements are searched too.
  auto* derived = dynamic_cast<CQVSGridBtnPanel*>(set.FindWindowObj(L"derived", L'-'));
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(derived->GetItemGroup(), group);

  auto* none = dynamic_cast<CQVSGridBtnPanel*>(set.FindWindowObj(L"none", L'-'));
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none->m_strNewBtnTemp.GetString(), L"");
  EXPECT_EQ(none->m_dwInfoPos, 0u);
  auto* lost = dynamic_cast<CQVSGridBtnPanel*>(set.FindWindowObj(L"lost", L'-'));
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->GetItemGroup(), nullptr);

  // Cloned after the look-up on purpose of the check below: the stored group id goes into the copy
  // along with the name.
  std::unique_ptr<CQVSObject> clone(panel->Clone(panel->GetObjId()));
  auto* copy = dynamic_cast<CQVSGridBtnPanel*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->m_strNewBtnTemp.GetString(), L"btn");
  EXPECT_EQ(copy->m_dwBtnTemplateId, group->GetObjId());
  CQVString text;
  EXPECT_EQ(panel->GetPropText(L"newbtntemp", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);

  // The reader's own answer when the child is missing.
  CMarkup reader;
  // The window "none" loads although it has no "qvgbpinfo", so the missing child does not show
  // through a normal load. Calling the reader directly on a panel made by hand brings out its
  // return code.
  Open(reader, L"<window><property/></window>");
  CQVSGridBtnPanel bare(1, &set);
  EXPECT_EQ(CQVSPaneKindReader(*doc())._LoadGridBtnPanelInfo(&reader, &bare), QVS_E_NOTFOUND);
}

}  // namespace
