// The tool bar and tab kinds: windows and elements of a loaded document at
// three screen dpi, properties by name, copies, inheritance along "derive",
// element settings applied onto an info, and the button template look-up.
#include <memory>
#include <string>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/tests/bar_skin_fixture.h"

namespace {

using ToolbarSkinTest = BarSkinTest;

// The index counts from zero at the head. The cast is unchecked, so the list must hold
// CQVSToolbarItemInfo nodes, and callers compare ItemIds first where a missing node would be
// dereferenced.
const CQVSToolbarItemInfo* ItemAt(const CQVList2& items, int index) {
  return static_cast<const CQVSToolbarItemInfo*>(CQVList2::GetNodeAt(items.GetHead(), index));
}

// The ids of a list of items, joined by ','.
std::wstring ItemIds(const CQVList2& items) {
  std::wstring ids;
  // The comma goes in once some text has been gathered, so a leading item with an empty id leaves
  // no trace in the result, and an empty list gives an empty string.
  for (CQVListNode* n = items.GetHead(); n != nullptr; n = n->GetNext()) {
    if (!ids.empty()) ids += L',';
    ids += static_cast<const CQVSToolbarItemInfo*>(n)->m_strId.GetString();
  }
  return ids;
}

// Both parameterised tests load this text, and their expected bit masks depend on exactly which
// attributes are present. Unusable values such as "maybe", "wide", "yes" and type "menu" are part
// of the cases, as are the upper-case "VERT", "PUSHPOP" and "TRUE"; adding or dropping an
// attribute changes a mask below.
const char kDocument[] =
    "<window name=\"tb\" type=\"toolbar\"><tbitem id=\"early\"/><property/>"
    "<tbinfo itemwidth=\"40\" itemheight=\"30\" itemspace=\"4\" orient=\"VERT\" arrowstyle=\"left\" "
    "floatarrow=\"maybe\" autohidearrow=\"false\" itemtemplate=\"\"/>"
    "<tbitem id=\"a\" type=\"PUSHPOP\" width=\"20\" height=\"10\" select=\"yes\" textelement=\"\"/>"
    "<tbitem id=\"b\" type=\"menu\" width=\"wide\" select=\"TRUE\" closeelement=\"x\"/></window>"
    "<window name=\"bare\" type=\"toolbar\"><tbitem id=\"x\"/><tbitem id=\"y\"/></window>"
    "<window name=\"tabs\" type=\"tabctrl\"><property/>"
    "<tabinfo itemwidth=\"50\" orient=\"vert\" marginleft=\"10\" margintop=\"6\" tableft=\"8\" "
    "tabbottom=\"ref:bottom,-4\" onchange=\"f()\"/><tbitem id=\"t1\"/></window>"
    "<window name=\"tabs2\" type=\"tabctrl\"><tbinfo itemwidth=\"12\"/><tabinfo itemwidth=\"50\" "
    "tabspace=\"2\"/>"
    "</window>"
    "<window name=\"page\" type=\"dialog\">"
    "<toolbar id=\"t\" window=\"tb\" itemspace=\"6\"><tbitem id=\"e\"/></toolbar>"
    "<tab id=\"g\" marginleft=\"3\" onchange=\"h()\"><tbitem id=\"e1\"/><tbitem id=\"e2\"/></tab>"
    "<tbitemelm id=\"btn\" type=\"pushpop\" icon=\"i\" select=\"true\" closeelement=\"\"><text id=\"text\"/>"
    "</tbitemelm></window>";

// Loads the document once and walks its windows in turn. Each info is checked on three levels: the
// value, its scaled copy, and the bit that records that the document gave the attribute.
TEST_P(ToolbarSkinTest, WindowsOfALoadedDocument) {
  LoadWindows(kDocument);
  auto* tb = Window<CQVSToolbarInfo>(L"tb");
  ASSERT_NE(tb, nullptr);
  EXPECT_EQ(tb->GetType(), 87u);
  EXPECT_STREQ(tb->GetWindowClassName(), L"toolbarwindow32");
  // ExpectSize takes the design value first and then the value for the current screen dpi, so one
  // expectation holds for each dpi the suite runs at.
  ExpectSize(tb->m_itemWidth, 40, Scaled(40), "itemwidth");
  ExpectSize(tb->m_itemHeight, 30, Scaled(30), "itemheight");
  ExpectSize(tb->m_itemSpace, 4, Scaled(4), "itemspace");
  // The document says "VERT" in capitals, so the keyword is matched without regard to case.
  EXPECT_EQ(tb->m_nOrient, 1);
  EXPECT_EQ(tb->m_nArrowStyle, 2);
  EXPECT_EQ(tb->m_bFloatArrow, 0);
  // The default is 1, as the window "bare" shows further down, so a 0 here proves that the
  // attribute was read.
  EXPECT_EQ(tb->m_bAutoHideArrow, 0);
  // An empty attribute replaces the default name "btn" with an empty text, and still counts as set
  // in the mask below.
  EXPECT_STREQ(tb->m_strItemTemplate.GetString(), L"");
  // "floatarrow" with another text is still marked; "popupitemtemplate" is never read.
  EXPECT_EQ(tb->m_ullToolbarBits, 0x1u | 0x2 | 0x400 | 0x4 | 0x8 | 0x80 | 0x100 | 0x10);
  // The document gives no such attribute, so the built-in name stays. FindItemTemplateId looks for
  // this name when the item is of the pushpop type.
  EXPECT_STREQ(tb->m_strPopupItemTemplate.GetString(), L"pushpopbtn");
  // A non-zero position says that a "tbinfo" was found; the window "tabs", which has none, keeps
  // 0.
  EXPECT_NE(tb->m_dwInfoPos, 0u);

  // The item before "tbinfo" is not seen.
  ASSERT_EQ(ItemIds(tb->m_items), L"a,b");
  const CQVSToolbarItemInfo* a = ItemAt(tb->m_items, 0);
  EXPECT_EQ(a->m_nType, QVS_TBI_PUSHPOP);
  ExpectSize(a->m_width, 20, Scaled(20), "item width");
  ExpectSize(a->m_height, 10, Scaled(10), "item height");
  // The value alone could not tell a rejected text from a missing attribute; the bit 0x40000 in
  // the mask below does.
  EXPECT_EQ(a->m_bSelect, 0);  // "yes" is not true, but marked
  EXPECT_STREQ(a->m_strTextElement.GetString(), L"");
  // No "iconelement" is given, so the default "icon" stays and its bit stays clear, unlike the
  // empty "textelement" above, which replaces its default.
  EXPECT_STREQ(a->m_strIconElement.GetString(), L"icon");
  // In attribute order: id 0x1, type 0x8000, width 0x400, height 0x800, select 0x40000,
  // textelement 0x4.
  EXPECT_EQ(a->m_ullBits, 0x1u | 0x8000 | 0x400 | 0x800 | 0x40000 | 0x4);
  EXPECT_NE(a->m_dwNodePos, 0u);
  const CQVSToolbarItemInfo* b = ItemAt(tb->m_items, 1);
  // "menu" is not a known type, so the item stays a plain push item.
  EXPECT_EQ(b->m_nType, QVS_TBI_PUSH);
  // A text without a number reads as size 0.
  ExpectSize(b->m_width, 0, 0, "wide");
  EXPECT_EQ(b->m_bSelect, 1);
  EXPECT_STREQ(b->m_strCloseElement.GetString(), L"x");
  // The bit 0x8000 is missing although "type" is present: an unknown type is not marked. The
  // unusable width differs, as it reads as 0 and is marked with 0x400.
  EXPECT_EQ(b->m_ullBits, 0x1u | 0x400 | 0x40000 | 0x20000);

  // Without "property" and "tbinfo": the defaults, and every item.
  auto* bare = Window<CQVSToolbarInfo>(L"bare");
  ASSERT_NE(bare, nullptr);
  // The default has a design value of 0 and a scaled value of 21. The 21 is expected as it stands
  // at each dpi, so the default is not scaled.
  ExpectSize(bare->m_itemWidth, 0, 21, "default width");
  ExpectSize(bare->m_itemHeight, 0, 21, "default height");
  EXPECT_EQ(bare->m_bAutoHideArrow, 1);
  EXPECT_EQ(bare->m_bFloatArrow, 0);
  EXPECT_STREQ(bare->m_strItemTemplate.GetString(), L"btn");
  // Defaults do not count as set. That matters for inheritance, where an unset row may take the
  // value of the base.
  EXPECT_EQ(bare->m_ullToolbarBits, 0u);
  EXPECT_EQ(ItemIds(bare->m_items), L"x,y");

  // A tab with only "tabinfo" takes its tool-bar attributes from there too.
  auto* tabs = Window<CQVSTabInfo>(L"tabs");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetType(), 85u);
  EXPECT_STREQ(tabs->GetWindowClassName(), L"SysTabControl32");
  // A tab window starts with tab mode off, while the tab element of the next test starts with it
  // on.
  EXPECT_EQ(tabs->m_bTabMode, 0);
  ExpectSize(tabs->m_itemWidth, 50, Scaled(50), "tab itemwidth");
  EXPECT_EQ(tabs->m_nOrient, 1);
  ExpectSize(tabs->m_marginLeft, 10, Scaled(10), "marginleft");
  ExpectSize(tabs->m_marginTop, 6, Scaled(6), "margintop");
  EXPECT_EQ(tabs->m_tabLeft.m_offset, 8);
  // The edge is compared through its text form, so this also covers Format writing the reference
  // and the offset back as they were read.
  EXPECT_STREQ(tabs->m_tabBottom.Format().GetString(), L"ref:bottom,-4");
  EXPECT_STREQ(tabs->m_strOnChange.GetString(), L"f()");
  // These are the tab's own rows: marginleft 0x1, margintop 0x2, tableft 0x10, tabbottom 0x80,
  // onchange 0x200. The itemwidth and orient from the same tag are not among them, since those
  // rows belong to m_ullToolbarBits.
  EXPECT_EQ(tabs->m_ullTabBits, 0x1u | 0x2 | 0x10 | 0x80 | 0x200);
  // The two positions are kept apart: taking tool-bar attributes from "tabinfo" does not make it
  // count as a "tbinfo".
  EXPECT_EQ(tabs->m_dwInfoPos, 0u);
  EXPECT_NE(tabs->m_dwTabInfoPos, 0u);
  EXPECT_EQ(ItemIds(tabs->m_items), L"t1");
  // With "tbinfo" the tool-bar attributes of "tabinfo" are not read.
  auto* tabs2 = Window<CQVSTabInfo>(L"tabs2");
  ASSERT_NE(tabs2, nullptr);
  // The 12 comes from "tbinfo"; the 50 that "tabinfo" offers for the same attribute is ignored.
  EXPECT_EQ(tabs2->m_itemWidth.m_value, 12);
  // Even then the tab's own attributes are still read from "tabinfo".
  ExpectSize(tabs2->m_tabSpace, 2, Scaled(2), "tabspace");

  // Each kind's root.
  int roots = 0;
  // The roots have no window name to look up, so they are found by going through the objects of
  // the document that owns "tb".
  for (const auto& object : set.FindDocument(tb->GetObjId())->GetObjects()) {
    if (object->GetType() == 86 && dynamic_cast<CQVSToolbarRoot*>(object.get()) != nullptr) {
      EXPECT_STREQ(object->GetId().GetString(), L"Toolbar");
      ++roots;
    }
    if (object->GetType() == 84 && dynamic_cast<CQVSTabCtrlRoot*>(object.get()) != nullptr) {
      EXPECT_STREQ(object->GetId().GetString(), L"TabCtrl");
      ++roots;
    }
  }
  // The document has two tool-bar and two tab windows, yet two roots are counted, so windows of
  // one kind share a root.
  EXPECT_EQ(roots, 2);
}

// Covers the same attributes when they stand on elements inside a dialog window instead of on a
// window of their own.
TEST_P(ToolbarSkinTest, ElementsOfALoadedDocument) {
  LoadWindows(kDocument);
  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_NE(page, nullptr);
  // The look-up takes the id together with the element type; 34, 35 and 40 are the types of the
  // three classes cast to in this test.
  auto* t = dynamic_cast<CQVSDrawElementToolbar*>(page->FindElement(L"t", 34));
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t->GetTagName().GetString(), L"toolbar");
  EXPECT_EQ(t->m_bEnableHScroll, 0);
  EXPECT_EQ(t->m_bEnableVScroll, 0);
  ExpectSize(t->m_itemSpace, 6, Scaled(6), "element itemspace");
  // Only itemspace is marked. Naming window "tb" does not copy that window's settings into the
  // element at load time, and the item list below likewise holds just the element's own item.
  EXPECT_EQ(t->m_ullToolbarBits, 0x400u);
  EXPECT_EQ(ItemIds(t->m_items), L"e");

  auto* g = dynamic_cast<CQVSDrawElementTab*>(page->FindElement(L"g", 35));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_bTabMode, 1);  // the tab element starts in tab mode
  ExpectSize(g->m_marginLeft, 3, Scaled(3), "element marginleft");
  EXPECT_STREQ(g->m_strOnChange.GetString(), L"h()");
  EXPECT_EQ(ItemIds(g->m_items), L"e1,e2");

  auto* btn = dynamic_cast<CQVSDrawElementToolbarItem*>(page->FindElement(L"btn", 40));
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->m_nItemType, QVS_TBI_PUSHPOP);
  EXPECT_STREQ(btn->m_strIcon.GetString(), L"i");
  EXPECT_EQ(btn->m_bItemSelect, 1);
  EXPECT_STREQ(btn->m_strCloseElement.GetString(), L"");
  // The attribute is absent here, so the default name stays, whereas the empty closeelement above
  // replaced its own.
  EXPECT_STREQ(btn->m_strTextElement.GetString(), L"text");
  // The element numbers its bits differently from CQVSToolbarItemInfo: select is 0x800 here but
  // 0x40000 there, and type is 0x1 here but 0x8000 there. The masks must not be mixed.
  EXPECT_EQ(btn->m_ullItemBits, 0x1u | 0x8 | 0x800 | 0x400);
  EXPECT_EQ(btn->m_children.GetCount(), 1);  // its children are read like a group's
}

QVS_DPI_SUITE(ToolbarSkinTest);

// At 144 dpi: scaled sizes are one and a half times the design values.
class ToolbarPropsTest : public ScaledSkinSetTest {
 protected:
  // Both numbers are written out by the caller, for example 10 and 15.
  static void ExpectSizeAt144(const CQVSSizeValue& size, int value, int scaled) {
    EXPECT_EQ(size.m_value, value);
    EXPECT_EQ(size.m_scaled, scaled);
  }
  // Also returns tab infos, since CQVSTabInfo is a kind of CQVSToolbarInfo; callers cast down when
  // they need the tab fields.
  CQVSToolbarInfo* Toolbar(const wchar_t* name) { return Window<CQVSToolbarInfo>(name); }
};

// Runs a table of writes by name on four objects that come from no document. The rows share these
// objects, so their set bits pile up, and the masks checked after the loop depend on every row
// having run.
TEST_F(ToolbarPropsTest, PropertiesByNameWithTheirFlags) {
  CQVSToolbarInfo info(1, &set);
  CQVSTabInfo tab(2, &set);
  CQVSDrawElementTab element(3, &set);
  CQVSDrawElementToolbarItem item(4, &set);
  struct Case {
    CQVSObject* object;
    const wchar_t* name;
    const wchar_t* text;
    int code;
    // What PutPropText reports through its last argument; it stays 0 for the refused rows.
    DWORD flags;
    const wchar_t* read;  // null: not read back
  } const cases[] = {
      {&info, L"itemwidth", L"40", QVS_OK, 0x1B, nullptr},
      {&info, L"ORIENT", L"vert", QVS_OK, 0x1B, L"vert"},
      {&info, L"arrowstyle", L"down", QVS_OK, 0x1B, L"down"},
      {&info, L"itemtemplate", L"b2", QVS_OK, 0x10, L"b2"},
      {&info, L"popupitemtemplate", L"p2", QVS_OK, 0x10, L"p2"},
      {&info, L"singleselection", L"true", QVS_OK, 0x10, L"true"},
      {&info, L"autohidearrow", L"false", QVS_OK, 0x1B, L"false"},
      {&info, L"itemspace", L"10", QVS_OK, 0x1B, L"10"},
      {&info, L"marginleft", L"3", QVS_E_NOTSUPPORTED, 0, nullptr},
      {&tab, L"marginleft", L"3", QVS_OK, 0x1B, nullptr},
      {&tab, L"tabright", L"7", QVS_OK, 0x10, nullptr},
      {&tab, L"tabareaelement", L"area", QVS_OK, 0, L"area"},
      {&tab, L"orient", L"vert", QVS_OK, 0x1B, L"vert"},  // the tool bar's rows follow
      {&tab, L"onchange", L"f()", QVS_E_NOTSUPPORTED, 0, nullptr},
      {&element, L"onchange", L"f()", QVS_OK, 0, L"f()"},
      {&element, L"tableft", L"5", QVS_OK, 0x1B, nullptr},
      {&element, L"tabmode", L"false", QVS_OK, 0x1B, L"false"},
      {&item, L"type", L"2", QVS_OK, 0x1B, L"2"},
      {&item, L"popcmd", L"p", QVS_OK, 0, L"p"},
      {&item, L"closeelement", L"c", QVS_OK, 0x1B, L"c"},
      {&item, L"select", L"true", QVS_OK, 0, L"true"},
  };
  // Each row writes, checks the code and the flags, and then reads the value back by the same name
  // unless the row has no read text.
  for (const Case& c : cases) {
    DWORD flags = 0;
    EXPECT_EQ(c.object->PutPropText(c.name, c.text, L"API", &flags), c.code) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
    if (c.read == nullptr) continue;
    CQVString text;
    EXPECT_EQ(c.object->GetPropText(c.name, &text, nullptr, nullptr), QVS_OK) << c.name;
    EXPECT_STREQ(text.GetString(), c.read) << c.name;
  }
  ExpectSizeAt144(info.m_itemWidth, 40, 60);
  // A write of "itemspace" by name sets its scaled copy too.
  ExpectSizeAt144(info.m_itemSpace, 10, 15);
  // The same property written as a number instead of a text: 8 becomes 12 at this dpi, so both
  // ways of writing refresh the scaled copy.
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = 8;
  ASSERT_EQ(info.PutPropVar(L"itemspace", &v, L"API", nullptr), QVS_OK);
  ExpectSizeAt144(info.m_itemSpace, 8, 12);
  // Eight rows succeeded on this object and eight bits are set, 0x57D in all. The refused
  // marginleft left no bit, and the second write of itemspace sets the same bit 0x400 again.
  EXPECT_EQ(info.m_ullToolbarBits, 0x1u | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x100 | 0x400);
  // Holds marginleft, tabright and tabareaelement. The accepted orient is recorded in
  // m_ullToolbarBits, and the refused onchange, which would be 0x200, is absent.
  EXPECT_EQ(tab.m_ullTabBits, 0x1u | 0x20 | 0x100);
  EXPECT_EQ(tab.m_tabRight.m_offset, 7);
  EXPECT_EQ(element.m_tabLeft.m_offset, 5);
  EXPECT_EQ(item.m_ullItemBits, 0x1u | 0x200 | 0x400 | 0x800);

  // Removing and marking touch the bit only.
  EXPECT_EQ(tab.RemoveProp(L"orient", L"API", nullptr), QVS_OK);
  // Only the mark is gone. The value stays 1, but the row now counts as unset.
  EXPECT_EQ(tab.m_ullToolbarBits & QvsToolbarProp::m_nOrient, 0u);
  EXPECT_EQ(tab.m_nOrient, 1);
  EXPECT_EQ(tab.MarkPropSet(L"tabbottom", L"API", nullptr), QVS_OK);
  // Marking works without a value: tabbottom was not written before this call.
  EXPECT_EQ(tab.m_ullTabBits & QvsTabProp::m_tabBottom, QvsTabProp::m_tabBottom);
  EXPECT_EQ(info.MarkPropSet(L"nosuch", L"API", nullptr), QVS_E_NOTSUPPORTED);
}

// A query answers from the object itself when the row is set, and otherwise goes on to the window
// named by "derive".
TEST_F(ToolbarPropsTest, QueryFollowsDeriveForUnsetRows) {
  LoadWindows(
      "<window name=\"base\" type=\"toolbar\"><tbinfo orient=\"vert\" arrowstyle=\"up\"/></window>"
      "<window name=\"kid\" type=\"toolbar\" derive=\"base\"><tbinfo arrowstyle=\"both\"/></window>"
      "<window name=\"lost\" type=\"toolbar\" derive=\"nobody\"/>");
  CQVSToolbarInfo* kid = Toolbar(L"kid");
  CQVSToolbarInfo* lost = Toolbar(L"lost");
  ASSERT_NE(kid, nullptr);
  ASSERT_NE(lost, nullptr);
  CQVString text;
  // "kid" does not set orient, so the answer is the base's "vert"; arrowstyle is set on both, and
  // the kid's own "both" wins.
  EXPECT_EQ(kid->QueryPropText(L"orient", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"vert");
  EXPECT_EQ(kid->QueryPropText(L"arrowstyle", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"both");
  // The base of "lost" does not exist, so an unset row ends in an error instead of the default
  // value.
  EXPECT_EQ(lost->QueryPropText(L"orient", &text, nullptr, nullptr), QVS_E_NOTFOUND);
}

TEST_F(ToolbarPropsTest, InheritanceTakesTheBaseItemsAfterItsOwnButNotItsSpace) {
  LoadWindows(
      "<window name=\"base\" type=\"tabctrl\"><tbinfo itemwidth=\"30\" itemspace=\"5\" orient=\"vert\"/>"
      "<tabinfo marginleft=\"9\"/><tbitem id=\"a\"/><tbitem id=\"b\"/></window>"
      "<window name=\"kid\" type=\"tabctrl\" derive=\"base\"><tbinfo orient=\"horz\"/><tbitem id=\"c\"/>"
      "</window>");
  auto* base = dynamic_cast<CQVSTabInfo*>(Toolbar(L"base"));
  auto* kid = dynamic_cast<CQVSTabInfo*>(Toolbar(L"kid"));
  ASSERT_NE(base, nullptr);
  ASSERT_NE(kid, nullptr);
  // ApplyDeriveChain changes the info it is given, so it works on a clone. The unique_ptr owns
  // that clone, and copy merely points into it.
  std::unique_ptr<CQVSObject> clone(kid->Clone(kid->GetObjId()));
  auto* copy = dynamic_cast<CQVSTabInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  set.ApplyDeriveChain(copy, L"base");
  EXPECT_EQ(ItemIds(copy->m_items), L"c,a,b");
  EXPECT_EQ(ItemAt(copy->m_items, 1)->m_dwNodePos, 0u);  // copies have no document position
  // The value arrives with its scaled copy: 30 and 45.
  ExpectSizeAt144(copy->m_itemWidth, 30, 45);
  EXPECT_EQ(copy->m_nOrient, 0);  // set on the derived info
  // The base's itemspace of 5 does not arrive, and its bit 0x400 is missing from the mask below as
  // well.
  ExpectSizeAt144(copy->m_itemSpace, 0, 0);
  // The bit 0x1 came from the base with itemwidth; 0x4 is the clone's own orient.
  EXPECT_EQ(copy->m_ullToolbarBits, 0x1u | 0x4);
  // The tab data is not inherited.
  EXPECT_EQ(copy->m_ullTabBits, 0u);
  EXPECT_EQ(copy->m_marginLeft.m_value, 0);
  EXPECT_EQ(ItemIds(kid->m_items), L"c");  // the registered info is untouched
}

// Lays the settings of an element that refers to a window over a clone of that window's info. Rows
// set on the element win, the others keep the window's value, and the element's items go behind
// the window's.
TEST_F(ToolbarPropsTest, ElementSettingsAndItemsApplyOntoAClone) {
  LoadWindows(
      "<window name=\"tabs\" type=\"tabctrl\"><tbinfo itemheight=\"22\" itemtemplate=\"b1\"/>"
      "<tabinfo marginleft=\"9\" onchange=\"old()\"/><tbitem id=\"a\"/><tbitem id=\"b\"/>"
      "<tbitem id=\"c\"/></window>"
      "<window name=\"page\" type=\"dialog\">"
      "<tab id=\"g\" window=\"tabs\" itemspace=\"6\" onchange=\"new()\"><tbitem id=\"d\"/>"
      "<tbitem id=\"e\"/></tab><toolbar id=\"t\" window=\"tabs\" itemwidth=\"10\"/></window>");
  auto* tabs = dynamic_cast<CQVSTabInfo*>(Toolbar(L"tabs"));
  auto* page = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"page", L'-'));
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(page, nullptr);
  auto* g = dynamic_cast<CQVSDrawElementTab*>(page->FindElement(L"g", 35));
  auto* t = dynamic_cast<CQVSDrawElementToolbar*>(page->FindElement(L"t", 34));
  ASSERT_NE(g, nullptr);
  ASSERT_NE(t, nullptr);
  g->m_itemHeight = {99, 99};  // differs, but not set on the element

  std::unique_ptr<CQVSObject> clone(tabs->Clone(tabs->GetObjId()));
  auto* copy = dynamic_cast<CQVSTabInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The clone keeps the position of its info tag, unlike items taken over from a base, whose
  // position is 0.
  EXPECT_NE(copy->m_dwTabInfoPos, 0u);
  // Despite the method's name, data flows from the element g into copy.
  copy->CopyInfoDataTo(g);
  EXPECT_EQ(ItemIds(copy->m_items), L"a,b,c,d,e");
  ExpectSizeAt144(copy->m_itemSpace, 6, 9);
  // The 99 put on the element did not get through, because the set bit decides and not a
  // difference in value. The window's 22 stays, with 33 as its scaled copy.
  ExpectSizeAt144(copy->m_itemHeight, 22, 33);
  EXPECT_STREQ(copy->m_strItemTemplate.GetString(), L"b1");
  EXPECT_STREQ(copy->m_strOnChange.GetString(), L"new()");
  EXPECT_EQ(copy->m_marginLeft.m_value, 9);
  // The union of both sides: itemheight 0x2 and itemtemplate 0x10 from the window, itemspace 0x400
  // from the element.
  EXPECT_EQ(copy->m_ullToolbarBits, 0x2u | 0x10 | 0x400);
  // Applied twice, the items come twice.
  copy->CopyInfoDataTo(g);
  EXPECT_EQ(ItemIds(copy->m_items), L"a,b,c,d,e,d,e");
  // A plain tool-bar element sets no tab data.
  copy->CopyInfoDataTo(t);
  ExpectSizeAt144(copy->m_itemWidth, 10, 15);
  EXPECT_STREQ(copy->m_strOnChange.GetString(), L"new()");
  // Three applications to the clone left the registered info as it was.
  EXPECT_EQ(ItemIds(tabs->m_items), L"a,b,c");
}

// The look-up takes a template name from the info, searches its window and the windows along
// "derive" for that element, and remembers the id it finds in the info that supplied the name.
TEST_F(ToolbarPropsTest, ItemTemplatesAreFoundAlongDerive) {
  LoadWindows(
      "<window name=\"base\" type=\"toolbar\"><tbitemelm id=\"btn\"/><tbitemelm id=\"pushpopbtn\"/>"
      "<tbitemelm id=\"mine\"/></window>"
      "<window name=\"kid\" type=\"toolbar\" derive=\"base\"><tbinfo itemtemplate=\"\"/></window>"
      "<window name=\"named\" type=\"toolbar\" derive=\"base\"><tbinfo itemtemplate=\"#mine\"/></window>"
      "<window name=\"loop1\" type=\"toolbar\" derive=\"loop2\"><tbinfo itemtemplate=\"none\"/></window>"
      "<window name=\"loop2\" type=\"toolbar\" derive=\"loop1\"><tbinfo itemtemplate=\"none\"/></window>");
  CQVSToolbarInfo* base = Toolbar(L"base");
  CQVSToolbarInfo* kid = Toolbar(L"kid");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(kid, nullptr);
  // Looks in the base window alone and uses the result unchecked, so the element must be declared
  // there.
  auto idOf = [&](const wchar_t* element) { return base->FindElement(element, 40)->GetObjId(); };
  // An empty name skips this info: the base's "btn" is found and cached there.
  EXPECT_EQ(kid->FindItemTemplateId(QVS_TBI_PUSH), idOf(L"btn"));
  // The kid's own name is empty, so there is nothing to remember here and its cached id stays 0.
  EXPECT_EQ(kid->m_dwItemTemplateId, 0u);
  EXPECT_EQ(base->m_dwItemTemplateId, idOf(L"btn"));
  // A pushpop item uses the popup template, found through the base and cached here.
  EXPECT_EQ(kid->FindItemTemplateId(QVS_TBI_PUSHPOP), idOf(L"pushpopbtn"));
  // The kid's popup name still has its default "pushpopbtn". The search therefore starts with the
  // kid's name, and the kid keeps the id even though the element stands in the base.
  EXPECT_EQ(kid->m_dwPopupItemTemplateId, idOf(L"pushpopbtn"));
  // A separator shares the template of the push items.
  EXPECT_EQ(kid->FindItemTemplateId(QVS_TBI_SEPARATOR), idOf(L"btn"));
  // The name "#mine" finds the element with the id "mine", so the leading '#' is not part of the
  // id.
  EXPECT_EQ(Toolbar(L"named")->FindItemTemplateId(QVS_TBI_PUSH), idOf(L"mine"));
  // A derive cycle ends the look-up.
  EXPECT_EQ(Toolbar(L"loop1")->FindItemTemplateId(QVS_TBI_PUSH), 0u);
}

TEST_F(ToolbarPropsTest, AnItemAppliesOnlyItsSetAppearance) {
  CQVSToolbarItemInfo item;
  // Given a value, but its bit is left out of m_ullBits below, so it must not reach the target.
  item.m_strIcon.Assign(L"unset");
  item.m_strText.Assign(L"Label");
  item.m_strSelectIcon.Assign(L"sel");
  item.m_nType = QVS_TBI_SEPARATOR;
  item.m_strCloseElement.Assign(L"");
  // Marks the text, the select icon, the type and the close element. The last one is empty and
  // still applies, since the bit counts and not the content.
  item.m_ullBits = 0x8 | 0x40 | 0x8000 | 0x20000;
  CQVSDrawElementToolbarItem target(1, &set);
  item.ApplyTo(&target);
  EXPECT_EQ(target.m_nItemType, QVS_TBI_SEPARATOR);
  EXPECT_STREQ(target.m_strSelectIcon.GetString(), L"sel");
  EXPECT_STREQ(target.m_strCloseElement.GetString(), L"");
  EXPECT_STREQ(target.m_strIcon.GetString(), L"");
  // The marks are translated into the element's own numbering: type 0x1, select icon 0x10, close
  // element 0x400. The label text is marked on the item but adds no bit here.
  EXPECT_EQ(target.m_ullItemBits, 0x1u | 0x10 | 0x400);

  // The clone gets the new id 7 and takes over the item type and the marks.
  std::unique_ptr<CQVSObject> clone(target.Clone(7));
  auto* copy = dynamic_cast<CQVSDrawElementToolbarItem*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), 40u);
  EXPECT_EQ(copy->m_nItemType, QVS_TBI_SEPARATOR);
  EXPECT_EQ(copy->m_ullItemBits, target.m_ullItemBits);
}

}  // namespace
