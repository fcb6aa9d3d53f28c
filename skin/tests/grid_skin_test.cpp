// The grid: reading "gridinfo" and "griditem" at each dpi, the item texts'
// odd rules, the grid rows by name with their change flags, inheritance, and a
// grid element's settings and items applied onto a clone of its control info.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "skin/ctrlskins/grid_skin.h"
#include "skin/tests/pane_kinds_fixture.h"

namespace {

// Walks the linked list from its head, so the vector keeps list order and tests can index items.
// The static cast is unchecked and holds only while m_items contains nothing but grid items. The
// pointers are borrowed and end with data.
std::vector<CQVSGridItemInfo*> Items(const CQVSGridInfoData& data) {
  std::vector<CQVSGridItemInfo*> items;
  for (CQVListNode* n = data.m_items.GetHead(); n != nullptr; n = n->GetNext())
    items.push_back(static_cast<CQVSGridItemInfo*>(n));
  return items;
}

// The grid cases get a suite name of their own, which the dpi instantiation at the end of the file
// refers to.
class GridSkinTest : public PaneKindsTest {};

TEST_P(GridSkinTest, GridWindowsAndItems) {
  LoadWindows(
      "<window name=\"bare\" type=\"grid\"><griditem/></window>"
      "<window name=\"full\" type=\"grid\"><griditem id=\"early\"/>"
      "<gridinfo itemwidth=\"40\" itemheight=\"30\" columns=\"4x\" rows=\"\" columnspace=\"6\" "
      "rowspace=\"2\" "
      "itemtemplate=\"tpl\"/>"
      "<griditem id=\"a\" enable=\"no\" check=\"yes\"/>"
      "<griditem id=\"b\" enable=\"FALSE\" check=\"True\" template=\"\" text=\"T\" textelement=\"te\" "
      "icon=\"i\" iconelement=\"ie\" command=\"go\"/>"
      "</window>");
  auto* bare = Window<CQVSGridInfo>(L"bare");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->m_itemWidth.m_value, 0);
  // A plain 32 is expected here rather than Scaled(32): without "gridinfo" the item size is the
  // same at every dpi, while m_value stays 0.
  EXPECT_EQ(bare->m_itemWidth.m_scaled, 32);
  EXPECT_EQ(bare->m_itemHeight.m_scaled, 32);
  EXPECT_EQ(bare->m_ullGridBits, 0u);
  ASSERT_EQ(Items(*bare).size(), 1u);  // items are read without "gridinfo"
  const CQVSGridItemInfo& plain = *Items(*bare)[0];
  EXPECT_EQ(plain.m_bEnable, 1);
  EXPECT_EQ(plain.m_bCheck, 0);
  EXPECT_EQ(plain.m_ullBits, 0u);

  auto* full = Window<CQVSGridInfo>(L"full");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->m_itemWidth.m_value, 40);
  EXPECT_EQ(full->m_itemWidth.m_scaled, Scaled(40));
  EXPECT_EQ(full->m_itemHeight.m_scaled, Scaled(30));
  // The number is read from the front of the text, so "4x" gives 4 and the rest is ignored.
  EXPECT_EQ(full->m_nColumns, 4);
  EXPECT_EQ(full->m_nRows, 0);
  EXPECT_EQ(full->m_columnSpace.m_scaled, Scaled(6));
  EXPECT_EQ(full->m_rowSpace.m_scaled, Scaled(2));
  EXPECT_STREQ(full->m_strItemTemplate.GetString(), L"tpl");
  // The bits add up to 0x77. The one left out is 0x8 for rows: its attribute is there but empty,
  // which counts as not set.
  EXPECT_EQ(full->m_ullGridBits, 0x1u | 0x2 | 0x4 | 0x10 | 0x20 | 0x40);
  const std::vector<CQVSGridItemInfo*> items = Items(*full);
  ASSERT_EQ(items.size(), 2u);  // the one before "gridinfo" is not seen
  // Only "false" disables and only "true" checks; other texts are still marked.
  EXPECT_STREQ(items[0]->m_strId.GetString(), L"a");
  EXPECT_EQ(items[0]->m_bEnable, 1);
  EXPECT_EQ(items[0]->m_bCheck, 0);
  // One bit for each of the three attributes written: id, enable and check. The texts "no" and
  // "yes" leave the defaults 1 and 0 in place but still mark them.
  EXPECT_EQ(items[0]->m_ullBits, 0x1u | 0x100 | 0x200);
  EXPECT_EQ(items[1]->m_bEnable, 0);
  EXPECT_EQ(items[1]->m_bCheck, 1);
  EXPECT_STREQ(items[1]->m_strCommand.GetString(), L"go");
  EXPECT_STREQ(items[1]->m_strIconElement.GetString(), L"ie");
  // Nine attributes give nine bits. The empty template is among them, so an item marks an empty
  // text as set, unlike the empty rows of "gridinfo".
  EXPECT_EQ(items[1]->m_ullBits, 0x3FDu);  // every bit but the unused 0x2
  // Positions grow in document order.
  EXPECT_LT(items[0]->m_dwPos, items[1]->m_dwPos);
}

TEST_P(GridSkinTest, RowsByNameOnInfoAndElement) {
  CQVSGridInfo info(1, &set);
  CQVSDrawElementGrid element(2, &set);
  // Info and element must answer the same names with the same masks, so one table runs over both
  // through their common base.
  for (CQVSObject* object : {static_cast<CQVSObject*>(&info), static_cast<CQVSObject*>(&element)}) {
    struct Case {
      const wchar_t* name;
      const wchar_t* text;
      ULONGLONG bit;
    } const cases[] = {
        {L"ItemWidth", L"20", 0x1},    {L"itemheight", L"10", 0x2},  {L"columns", L"4", 0x4},
        {L"rows", L"3", 0x8},          {L"columnspace", L"2", 0x10}, {L"rowspace", L"1", 0x20},
        {L"itemtemplate", L"t", 0x40},
    };
    for (const Case& c : cases) {
      // Cleared for each row, so that 0x1b can only come from this call.
      DWORD flags = 0;
      ASSERT_EQ(object->PutPropText(c.name, c.text, L"API", &flags), QVS_OK) << c.name;
      EXPECT_EQ(flags, 0x1bu) << c.name;
      ULONGLONG* bits = nullptr;
      ULONGLONG mask = 0;
      // A null text is allowed: the call then only hands out the address of the flag word and the
      // row's mask.
      ASSERT_EQ(object->GetPropText(c.name, nullptr, &bits, &mask), QVS_OK) << c.name;
      EXPECT_EQ(mask, c.bit) << c.name;
      ASSERT_NE(bits, nullptr);
      EXPECT_NE(*bits & c.bit, 0u) << c.name;
      EXPECT_EQ(object->RemoveProp(c.name, L"API", &flags), QVS_OK) << c.name;
      // bits was fetched before the removal and points at the object's live flag word, so it shows
      // the cleared bit without another look-up.
      EXPECT_EQ(*bits & c.bit, 0u) << c.name;
    }
  }
  // The loop ended with every row removed, yet the values are still there: removal clears the mark
  // and leaves the number.
  EXPECT_EQ(info.m_itemWidth.m_value, 20);
  EXPECT_EQ(info.m_itemWidth.m_scaled, Scaled(20));
  EXPECT_EQ(element.m_rowSpace.m_scaled, Scaled(1));
  EXPECT_EQ(info.m_nColumns, 4);

  // Scaled sizes have no reader: the caller's VARIANT stays as it was.
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  // A marker value; if the call wrote anything to the VARIANT, 1234 or its type would change.
  v.lVal = 1234;
  ASSERT_EQ(info.GetPropVar(L"itemwidth", &v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 1234);
  // Columns is a plain number and does have a reader, so the same VARIANT is now overwritten with
  // 4.
  ASSERT_EQ(info.GetPropVar(L"columns", &v, nullptr, nullptr), QVS_OK);
  EXPECT_EQ(v.lVal, 4);
  CQVString text;
  ASSERT_EQ(element.GetPropText(L"itemtemplate", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"t");

  // Names outside the grid rows: the base control's on the info; on the
  // element the control data's, never the element's own six rows.
  DWORD flags = 0;
  ASSERT_EQ(info.PutPropText(L"bkcolor", L"#102030", L"API", &flags), QVS_OK);
  EXPECT_EQ(info.PutPropText(L"nosuch", L"1", L"API", nullptr), QVS_E_NOTSUPPORTED);
  ASSERT_EQ(element.PutPropText(L"window", L"w", L"API", nullptr), QVS_OK);
  EXPECT_NE(element.m_ullCtrlBits & QvsCtrlElementProp::m_strWindow, 0u);
  // The control data row can be written but not removed: the call fails and the bit set by the put
  // above must survive.
  EXPECT_NE(element.RemoveProp(L"window", L"API", nullptr), QVS_OK);
  EXPECT_NE(element.m_ullCtrlBits & QvsCtrlElementProp::m_strWindow, 0u);
  // Marks the font as set without giving it a value; the mark lands in m_ullInfoBits, not in the
  // word that holds "window".
  ASSERT_EQ(element.MarkPropSet(L"font", L"API", nullptr), QVS_OK);
  EXPECT_NE(element.m_ullInfoBits & QvsCtrlDataProp::m_strFont, 0u);
}

TEST_P(GridSkinTest, InheritanceAndQueriesAlongDerive) {
  LoadWindows(
      "<window name=\"base\" type=\"grid\"><gridinfo itemwidth=\"50\" columns=\"3\" columnspace=\"9\" "
      "itemtemplate=\"bt\"/><griditem id=\"b1\"/></window>"
      "<window name=\"child\" type=\"grid\" derive=\"base\"><gridinfo columns=\"5\"/></window>");
  auto* base = Window<CQVSGridInfo>(L"base");
  auto* child = Window<CQVSGridInfo>(L"child");
  ASSERT_NE(base, nullptr);
  ASSERT_NE(child, nullptr);
  // Set by hand to show that the id travels together with the template name when it is inherited.
  base->m_dwItemTemplateId = 42;

  CQVString text;
  // The child's own 5 wins over the parent's 3; the query goes up the derive chain only for what
  // the child has not set.
  ASSERT_EQ(child->QueryPropText(L"columns", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"5");
  ASSERT_EQ(child->QueryPropText(L"itemtemplate", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"bt");  // unset here: the derive parent answers

  std::unique_ptr<CQVSObject> clone(child->Clone(child->GetObjId()));
  auto* copy = dynamic_cast<CQVSGridInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // The receiver is the source and the argument is the target. Only rows the target has not marked
  // are filled, so columns stays 5 while the width of 50 comes from base.
  base->InheritTo(copy);
  EXPECT_EQ(copy->m_nColumns, 5);
  EXPECT_EQ(copy->m_itemWidth.m_value, 50);
  EXPECT_EQ(copy->m_itemWidth.m_scaled, Scaled(50));
  EXPECT_STREQ(copy->m_strItemTemplate.GetString(), L"bt");
  EXPECT_EQ(copy->m_dwItemTemplateId, 42u);
  // Spacing and items stay the target's own.
  EXPECT_EQ(copy->m_columnSpace.m_value, 0);
  EXPECT_EQ(copy->m_items.GetCount(), 0);
  // Inherited rows are marked as if set here: 0x4 is the child's own, 0x1 and 0x40 come from base.
  // The base's column space of 9 leaves no 0x10.
  EXPECT_EQ(copy->m_ullGridBits, 0x1u | 0x4 | 0x40);
}

TEST_P(GridSkinTest, ElementSettingsAndItemsApplyOntoAClone) {
  LoadWindows(
      "<window name=\"grid\" type=\"grid\"><gridinfo columns=\"2\"/>"
      "<griditem id=\"i1\"/><griditem id=\"i2\"/><griditem id=\"i3\"/></window>"
      "<window name=\"page\" type=\"dialog\">"
      "<grid id=\"g\" rows=\"6\" columns=\"\"><property text=\"x\"/><griditem id=\"e1\" check=\"true\"/>"
      "<griditem id=\"e2\"/></grid></window>");
  auto* info = Window<CQVSGridInfo>(L"grid");
  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_NE(info, nullptr);
  ASSERT_NE(page, nullptr);
  auto* element = dynamic_cast<CQVSDrawElementGrid*>(page->FindElement(L"g", 0));
  ASSERT_NE(element, nullptr);
  // Only rows="6" counts; the empty columns attribute sets no bit.
  EXPECT_EQ(element->m_ullGridBits, 0x8u);
  // If the merge went by value instead of by bit, this 9 would replace the info's 2 below.
  element->m_nColumns = 9;  // differs from the info's, but not set

  std::unique_ptr<CQVSObject> clone(info->Clone(info->GetObjId()));
  auto* copy = dynamic_cast<CQVSGridInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Here the argument is the source: the element's marked settings and its items go into copy.
  copy->CopyInfoDataTo(element);
  EXPECT_EQ(copy->m_nRows, 6);
  EXPECT_EQ(copy->m_nColumns, 2);
  // 0x4 was cloned from the info and 0x8 came from the element, so the marks are joined and not
  // replaced.
  EXPECT_EQ(copy->m_ullGridBits, 0x4u | 0x8);
  std::vector<const wchar_t*> ids;
  for (CQVSGridItemInfo* item : Items(*copy)) ids.push_back(item->m_strId.GetString());
  // Three items of the window followed by the element's two; the element's never go in front.
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_STREQ(ids[0], L"i1");
  EXPECT_STREQ(ids[2], L"i3");
  EXPECT_STREQ(ids[3], L"e1");
  EXPECT_STREQ(ids[4], L"e2");
  EXPECT_EQ(Items(*copy)[3]->m_bCheck, 1);
  // An item taken from the element has position 0, so m_dwPos does not order the merged list; only
  // the list itself does.
  EXPECT_EQ(Items(*copy)[3]->m_dwPos, 0u);
  // Applied twice, the element's items are appended twice.
  copy->CopyInfoDataTo(element);
  // 5 + 2 = 7, with no check for ids already present. The shared info keeps its 3, as the clone
  // has an item list of its own.
  EXPECT_EQ(copy->m_items.GetCount(), 7);
  EXPECT_EQ(info->m_items.GetCount(), 3);

  // An element of another kind changes only the base control data.
  CQVSDrawElementCtrl plain(5, &set);
  ASSERT_EQ(plain.PutPropText(L"font", L"f", L"API", nullptr), QVS_OK);
  copy->CopyInfoDataTo(&plain);
  EXPECT_STREQ(copy->m_strFont.GetString(), L"f");
  EXPECT_EQ(copy->m_items.GetCount(), 7);
}

// TEST_P bodies do not run until their suite is instantiated, so without this line the cases above
// would be skipped.
QVS_DPI_SUITE(GridSkinTest);

}  // namespace
