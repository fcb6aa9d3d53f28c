// The panel and the splitter: reading their info children at each dpi, their
// rows by name, "derive" (the splitter's minimums, never the panel's layout
// element), and an element's settings applied onto a clone of its info.
#include <gtest/gtest.h>

#include <memory>

#include "skin/ctrlskins/panel_skin.h"
#include "skin/ctrlskins/splitter_skin.h"
#include "skin/tests/pane_kinds_fixture.h"

namespace {

// Window definitions are loaded as XML or objects are built directly, and the tests then compare
// the public fields of the info objects with what the attributes should have left there. Each info
// object carries a bit mask of the attributes that were set, so a value of 0 or an empty name can
// be told from a missing one. Expected pixel sizes go through Scaled, which lets the same checks
// hold at each dpi. The last test works on one clone per kind from start to end, so its later
// checks rely on its earlier calls.
class SplitterSkinTest : public PaneKindsTest {};

TEST_P(SplitterSkinTest, SplitterAndPanelWindows) {
  // Where the info child stands matters for the panel only: "plate" has its panelinfo ahead of the
  // property and it is skipped, while the splitters have no property at all and their splitterinfo
  // is still read.
  LoadWindows(
      "<window name=\"bare\" type=\"splitter\"><splitterinfo/></window>"
      "<window name=\"vert\" type=\"splitter\"><splitterinfo orient=\"VERT\" leftmin=\"40\" rightmin=\"x1\"/>"
      "</window>"
      "<window name=\"diag\" type=\"splitter\"><splitterinfo orient=\"diagonal\"/></window>"
      "<window name=\"pbare\" type=\"panel\"/>"
      "<window name=\"pempty\" type=\"panel\"><property/><panelinfo layoutelement=\"\"/></window>"
      "<window name=\"plate\" type=\"panel\"><panelinfo/><property/></window>");
  auto* bare = Window<CQVSSplitterInfo>(L"bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->m_nOrient, 0);
  EXPECT_EQ(bare->m_leftMin.m_value, 0);
  // A scaled size of -1 means the attribute was absent; 0 would not do, because a size that was
  // given can also come out as 0, as "vert" shows below.
  EXPECT_EQ(bare->m_leftMin.m_scaled, -1);
  EXPECT_EQ(bare->m_rightMin.m_scaled, -1);
  EXPECT_EQ(bare->m_ullSplitterBits, 0u);
  // Even a splitterinfo without attributes leaves a position, so this tells that the child was
  // found although no bit is set.
  EXPECT_NE(bare->m_dwInfoPos, 0u);
  EXPECT_EQ(bare->m_bEnableHScroll, 0);
  EXPECT_EQ(bare->m_bEnableVScroll, 0);

  auto* vert = Window<CQVSSplitterInfo>(L"vert");
  ASSERT_NE(vert, nullptr);
  EXPECT_EQ(vert->m_nOrient, 1);
  EXPECT_EQ(vert->m_leftMin.m_scaled, Scaled(40));  // horizontal scale even when vertical
  EXPECT_EQ(vert->m_rightMin.m_value, 0);           // no leading number: 0, marked
  EXPECT_EQ(vert->m_rightMin.m_scaled, 0);
  // All three attributes count as set, including the rightmin whose text held no number.
  EXPECT_EQ(vert->m_ullSplitterBits, 0x7u);
  auto* diag = Window<CQVSSplitterInfo>(L"diag");
  ASSERT_NE(diag, nullptr);
  // An orient word that isn't known is dropped: the value stays 0 and no bit is set, unlike the
  // malformed rightmin above, which is marked.
  EXPECT_EQ(diag->m_nOrient, 0);
  EXPECT_EQ(diag->m_ullSplitterBits, 0u);

  auto* pbare = Window<CQVSPanelInfo>(L"pbare");
  auto* pempty = Window<CQVSPanelInfo>(L"pempty");
  auto* plate = Window<CQVSPanelInfo>(L"plate");
  ASSERT_NE(pbare, nullptr);
  ASSERT_NE(pempty, nullptr);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(pbare->m_ullPanelBits, 0u);
  EXPECT_EQ(pempty->m_ullPanelBits, 0x1u);  // an empty name is marked
  EXPECT_STREQ(pempty->m_strLayoutElement.GetString(), L"");
  EXPECT_EQ(pempty->m_dwInfoPos, 0u);    // the panel keeps no position
  EXPECT_EQ(plate->m_ullPanelBits, 0u);  // before "property": not seen
}

// The same row names are put through infos and draw elements alike, so both kinds must answer to
// them. The objects are built straight on the set, with no document behind them.
TEST_P(SplitterSkinTest, RowsByName) {
  CQVSSplitterInfo splitter(1, &set);
  CQVSDrawElementSplitter splitterElement(2, &set);
  CQVSPanelInfo panel(3, &set);
  CQVSDrawElementPanel panelElement(4, &set);
  struct Case {
    CQVSObject* object;
    const wchar_t* name;
    const wchar_t* text;
    const wchar_t* readBack;  // null: a scaled size, not read
    DWORD flags;
  } const cases[] = {
      {&splitter, L"orient", L"vert", L"vert", 0x10},
      {&splitter, L"leftmin", L"10", nullptr, 0x10},
      {&splitterElement, L"RIGHTMIN", L"12", nullptr, 0x10},
      {&splitterElement, L"orient", L"horz", L"horz", 0x10},
      {&panel, L"layoutelement", L"lay", L"lay", 0x1b},
      {&panelElement, L"layoutelement", L"", L"", 0x1b},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that flags left by the case before can't satisfy the check.
    DWORD flags = 0;
    ASSERT_EQ(c.object->PutPropText(c.name, c.text, L"API", &flags), QVS_OK) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
    if (c.readBack == nullptr) continue;
    // The filler text shows that the call really wrote its output: the last case expects an empty
    // string, which a fresh string would match even if nothing was stored.
    CQVString text(L"unread");
    ASSERT_EQ(c.object->GetPropText(c.name, &text, nullptr, nullptr), QVS_OK) << c.name;
    EXPECT_STREQ(text.GetString(), c.readBack) << c.name;
  }
  EXPECT_EQ(splitter.m_leftMin.m_scaled, Scaled(10));
  // The row was written as "RIGHTMIN", so this also shows that names match without regard to case.
  EXPECT_EQ(splitterElement.m_rightMin.m_scaled, Scaled(12));
  // Only orient and leftmin were put on this object, giving 0x3; with rightmin as well the mask is
  // 0x7, as in the test above.
  EXPECT_EQ(splitter.m_ullSplitterBits, 0x3u);
  EXPECT_EQ(panelElement.m_ullPanelBits, 0x1u);
  // The splitter's queries are the base control's, which knows none of its rows.
  CQVString text;
  EXPECT_EQ(splitter.QueryPropText(L"orient", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(panel.QueryPropText(L"layoutelement", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(splitter.GetWindowClassName(), L"QVS_SPLITTER");
  EXPECT_STREQ(panel.GetWindowClassName(), L"QVS_PANEL");
}

TEST_P(SplitterSkinTest, DeriveAndElementApplication) {
  LoadWindows(
      "<window name=\"sbase\" type=\"splitter\"><splitterinfo orient=\"vert\" leftmin=\"20\" "
      "rightmin=\"30\"/>"
      "</window>"
      "<window name=\"schild\" type=\"splitter\" derive=\"sbase\"><splitterinfo rightmin=\"5\"/></window>"
      "<window name=\"pbase\" type=\"panel\"><panelinfo layoutelement=\"lay\"/></window>"
      "<window name=\"pchild\" type=\"panel\" derive=\"pbase\"/>"
      "<window name=\"page\" type=\"dialog\"><splitter id=\"s\" leftmin=\"7\"/><panel id=\"p\" "
      "layoutelement=\"mine\"/><panel id=\"q\"/></window>");
  auto* sbase = Window<CQVSSplitterInfo>(L"sbase");
  auto* schild = Window<CQVSSplitterInfo>(L"schild");
  auto* pbase = Window<CQVSPanelInfo>(L"pbase");
  auto* pchild = Window<CQVSPanelInfo>(L"pchild");
  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_TRUE(sbase && schild && pbase && pchild && page);

  // Clone hands over a new object that the test must delete, hence the unique_ptr. Inheriting into
  // the clone leaves the loaded definition of "schild" as it was.
  std::unique_ptr<CQVSObject> s(schild->Clone(schild->GetObjId()));
  auto* splitter = dynamic_cast<CQVSSplitterInfo*>(s.get());
  ASSERT_NE(splitter, nullptr);
  // InheritTo is called on the base and fills its argument, but only where the argument has no
  // value of its own: leftmin 20 comes over, while rightmin stays 5 and not 30.
  sbase->InheritTo(splitter);
  EXPECT_EQ(splitter->m_nOrient, 1);
  EXPECT_EQ(splitter->m_leftMin.m_value, 20);
  EXPECT_EQ(splitter->m_leftMin.m_scaled, Scaled(20));
  EXPECT_EQ(splitter->m_rightMin.m_value, 5);  // its own
  // Inherited values are marked like own ones: the child set only rightmin, yet all three bits are
  // on afterwards.
  EXPECT_EQ(splitter->m_ullSplitterBits, 0x7u);

  std::unique_ptr<CQVSObject> p(pchild->Clone(pchild->GetObjId()));
  auto* panel = dynamic_cast<CQVSPanelInfo*>(p.get());
  ASSERT_NE(panel, nullptr);
  pbase->InheritTo(panel);
  EXPECT_STREQ(panel->m_strLayoutElement.GetString(), L"");  // never inherited
  EXPECT_EQ(panel->m_ullPanelBits, 0u);

  auto* splitterElement = dynamic_cast<CQVSDrawElementSplitter*>(page->FindElement(L"s", 0));
  ASSERT_NE(splitterElement, nullptr);
  // The data runs against the name here: the element passed in is the source and the info it is
  // called on changes. Leftmin goes from the inherited 20 to the element's 7.
  splitter->CopyInfoDataTo(splitterElement);
  EXPECT_EQ(splitter->m_leftMin.m_value, 7);
  EXPECT_EQ(splitter->m_leftMin.m_scaled, Scaled(7));
  EXPECT_EQ(splitter->m_nOrient, 1);  // unset on the element

  auto* mine = dynamic_cast<CQVSDrawElementPanel*>(page->FindElement(L"p", 0));
  auto* unset = dynamic_cast<CQVSDrawElementPanel*>(page->FindElement(L"q", 0));
  ASSERT_TRUE(mine && unset);
  // A known name is stored first, so that an element without a layoutelement can be seen to leave
  // it alone before the next one replaces it.
  panel->m_strLayoutElement.Assign(L"info");
  panel->CopyInfoDataTo(unset);
  EXPECT_STREQ(panel->m_strLayoutElement.GetString(), L"info");
  panel->CopyInfoDataTo(mine);
  EXPECT_STREQ(panel->m_strLayoutElement.GetString(), L"mine");
  // The mask was 0 after InheritTo, so the bit shows that a name taken from an element is marked
  // as set.
  EXPECT_EQ(panel->m_ullPanelBits, 0x1u);
  // A splitter element leaves a panel's own data alone.
  panel->CopyInfoDataTo(splitterElement);
  EXPECT_STREQ(panel->m_strLayoutElement.GetString(), L"mine");
}

// Tests written with TEST_P run only once their suite is instantiated with parameters; without
// this line none of the above would run.
QVS_DPI_SUITE(SplitterSkinTest);

}  // namespace
