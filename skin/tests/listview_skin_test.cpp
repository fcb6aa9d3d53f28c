// The list view kind: "listview" windows and elements of a loaded document at
// three screen scales, the info's own writers beside the element's table,
// copying and applying an element, and finding an item's cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

// Texts of the items of a list, in order.
template <class Item>
std::vector<std::wstring> Ids(const CQVList2& list) {
  // The cast to Item is unchecked, so the caller has to name the type the list really holds:
  // CQVSListViewColumn for m_columns, CQVSListViewItemInfo for m_items, CQVSListViewItemColumnInfo
  // for m_cells. An empty list gives an empty vector.
  std::vector<std::wstring> ids;
  for (CQVListNode* node = list.GetHead(); node != nullptr; node = node->GetNext())
    ids.emplace_back(static_cast<const Item*>(node)->m_strId.GetString());
  return ids;
}
using W = std::vector<std::wstring>;

// The expected sizes go through Scaled(), so the same document and the same checks hold at each
// scale the suite runs with.
class ListViewDocTest : public DpiSkinSetTest {
 protected:
  CQVSListView* Info(const wchar_t* name) { return Window<CQVSListView>(name); }
};

TEST_P(ListViewDocTest, WindowsAndElementsCarryTheirListData) {
  // One window is itself named "listview", the default window name of a list view element. That
  // lets "lve" on the page resolve to it without a window attribute, which the clone-and-apply
  // part at the end relies on.
  LoadWindows(
      "<window name=\"plain\" type=\"listview\"><property/></window>"
      "<window name=\"listview\" type=\"ListView\"><property text=\"L\"/>"
      "<lvinfo itemwidth=\"40\" itemheight=\"30\" mode=\"REPORT\" singleselection=\"false\" header=\"hd\" "
      "columntemplate=\"ct\" itemtemplate=\"it\"/>"
      "<column id=\"c1\" width=\"100\" height=\"20\" minwidth=\"10\" text=\"One\"/>"
      "<listitem id=\"early\"/>"  // before the last column: not read
      "<column id=\"c2\"/>"
      "<listitem id=\"i1\" width=\"7\" textelement=\"\"><column id=\"a\" column=\"c1\" text=\"x\"/>"
      "<column id=\"b\" column=\"c2\"/></listitem>"
      "<listitem id=\"i2\"/><listitem id=\"i3\"/>"
      "</window>"
      "<window name=\"odd\" type=\"listview\"><lvinfo mode=\"tiles\" singleselection=\"maybe\"/></window>"
      "<window name=\"page\" type=\"dialog\">"
      "<listview id=\"lve\" mode=\"icon\" itemheight=\"12\"><column id=\"ignored\"/>"
      "<listitem id=\"e1\"/><listitem id=\"e2\"><column id=\"cell\"/></listitem></listview>"
      "</window>");

  CQVSListView* plain = Info(L"plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetType(), kQvsTypeListView);
  EXPECT_STREQ(plain->GetWindowClassName(), L"SysListView32");
  // "plain" has no lvinfo, so this and the next checks pin the defaults: list mode, single
  // selection on, the header name "header", no marks and an info position of 0.
  EXPECT_EQ(plain->m_nMode, QVS_LIST_LIST);
  EXPECT_EQ(plain->m_bSingleSelection, 1);
  EXPECT_STREQ(plain->m_strHeader.GetString(), L"header");
  // The default lives in the scaled member only, whatever the screen.
  EXPECT_EQ(plain->m_itemWidth.m_value, 0);
  EXPECT_EQ(plain->m_itemWidth.m_scaled, 32);
  EXPECT_EQ(plain->m_itemHeight.m_scaled, 32);
  EXPECT_EQ(plain->m_ullListViewBits, 0u);
  EXPECT_EQ(plain->m_dwInfoPos, 0u);

  CQVSListView* info = Info(L"listview");
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->m_strText.GetString(), L"L");
  EXPECT_NE(info->m_dwInfoPos, 0u);
  EXPECT_EQ(info->m_itemWidth.m_value, 40);
  EXPECT_EQ(info->m_itemWidth.m_scaled, Scaled(40));
  EXPECT_EQ(info->m_itemHeight.m_scaled, Scaled(30));
  EXPECT_EQ(info->m_nMode, QVS_LIST_REPORT);
  EXPECT_EQ(info->m_bSingleSelection, 0);
  EXPECT_STREQ(info->m_strHeader.GetString(), L"hd");
  // Each lvinfo attribute has its own mark: itemwidth 0x1, itemheight 0x2, itemtemplate 0x4,
  // columntemplate 0x8, singleselection 0x10, mode 0x20, header 0x40. All seven are given here,
  // which adds up to 0x7F.
  EXPECT_EQ(info->m_ullListViewBits, 0x7Fu);
  EXPECT_EQ(Ids<CQVSListViewColumn>(info->m_columns), (W{L"c1", L"c2"}));
  auto* c1 = static_cast<CQVSListViewColumn*>(info->m_columns.GetHead());
  EXPECT_EQ(c1->m_width.m_scaled, Scaled(100));
  EXPECT_EQ(c1->m_height.m_scaled, Scaled(20));
  EXPECT_EQ(c1->m_minWidth.m_scaled, Scaled(10));
  EXPECT_EQ(c1->m_ullBits, 0x100u | 0x200 | 0x400 | 0x1 | 0x20);
  // "early" stands between c1 and c2 and is missing from the result. Moving a column further down
  // the document would drop the items above it in the same way.
  EXPECT_EQ(Ids<CQVSListViewItemInfo>(info->m_items), (W{L"i1", L"i2", L"i3"}));
  auto* i1 = static_cast<CQVSListViewItemInfo*>(info->m_items.GetHead());
  EXPECT_EQ(i1->m_width.m_scaled, Scaled(7));
  EXPECT_STREQ(i1->m_strTextElement.GetString(), L"");  // present but empty empties the default
  EXPECT_STREQ(i1->m_strIconElement.GetString(), L"icon");
  EXPECT_EQ(i1->m_ullBits, 0x40u | 0x1 | 0x4);
  EXPECT_EQ(Ids<CQVSListViewItemColumnInfo>(i1->m_cells), (W{L"a", L"b"}));
  EXPECT_NE(i1->m_dwIndex, 0u);

  CQVSListView* odd = Info(L"odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->m_nMode, QVS_LIST_LIST);
  EXPECT_EQ(odd->m_bSingleSelection, 1);
  // Both values are unusable and both fields hold their defaults, so only the marks tell the two
  // cases apart: singleselection sets 0x10, mode leaves 0x20 clear.
  EXPECT_EQ(odd->m_ullListViewBits, 0x10u);  // an unknown boolean marks, an unknown mode does not

  auto* page = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"page", L'-'));
  ASSERT_NE(page, nullptr);
  auto* element = dynamic_cast<CQVSDrawElementListView*>(page->FindElement(L"lve", kQvsTypeListViewElm));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->m_nMode, QVS_LIST_ICON);
  EXPECT_EQ(element->m_itemHeight.m_scaled, Scaled(12));
  // Only mode (0x20) and itemheight (0x2) are given on the element. These marks decide below which
  // values replace those of the info.
  EXPECT_EQ(element->m_ullListViewBits, 0x20u | 0x2);
  EXPECT_EQ(element->m_bEnableHScroll, 1);
  EXPECT_EQ(element->m_columns.GetCount(), 0);  // an element has no predefined columns
  EXPECT_EQ(Ids<CQVSListViewItemInfo>(element->m_items), (W{L"e1", L"e2"}));
  // A column nested in a listitem is read as a cell of that item, although the column directly
  // under the element was dropped.
  EXPECT_EQ(static_cast<CQVSListViewItemInfo*>(element->m_items.GetTail())->m_cells.GetCount(), 1);

  // The element uses the window named after its tag; its items follow the info's.
  ASSERT_EQ(set.FindObject(element->GetWindowObjId()), info);
  // Applying changes the object it is called on, so the test works on a clone and can check at the
  // end that the loaded info still has its three items.
  std::unique_ptr<CQVSObject> clone(info->Clone(info->GetObjId()));
  auto* copy = dynamic_cast<CQVSListView*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Ids<CQVSListViewItemInfo>(copy->m_items), (W{L"i1", L"i2", L"i3"}));
  // The data flows from the argument into the object called, whatever the method's name suggests:
  // the element is the source and the copy is filled.
  copy->CopyInfoDataTo(element);
  EXPECT_EQ(copy->m_nMode, QVS_LIST_ICON);
  // The element's marked height replaces the info's 30. Its width has no mark, so the 40 taken
  // from the info stays in the next check.
  EXPECT_EQ(copy->m_itemHeight.m_scaled, Scaled(12));
  EXPECT_EQ(copy->m_itemWidth.m_scaled, Scaled(40));  // not set on the element
  EXPECT_STREQ(copy->m_strHeader.GetString(), L"hd");
  // Lists are joined, not replaced: the three items of the info come first, then the two of the
  // element.
  EXPECT_EQ(Ids<CQVSListViewItemInfo>(copy->m_items), (W{L"i1", L"i2", L"i3", L"e1", L"e2"}));
  EXPECT_EQ(Ids<CQVSListViewColumn>(copy->m_columns), (W{L"c1", L"c2"}));
  EXPECT_EQ(info->m_items.GetCount(), 3);  // the info itself is untouched
}

QVS_DPI_SUITE(ListViewDocTest);

class ListViewPropsTest : public SkinSetTest {
 protected:
  // Ties VariantClear to the scope, so the string allocated below is released even when a failed
  // ASSERT leaves the test early.
  struct Var {
    Var() { VariantInit(&v); }
    ~Var() { VariantClear(&v); }
    VARIANT v;
  };
};

TEST_F(ListViewPropsTest, TheInfoWritesSixNamesItselfAndReadsNone) {
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    int code;
    DWORD flags;
    ULONGLONG bits;
  } const cases[] = {
      {L"itemwidth", L"50px", QVS_OK, 0x1B, 0x1}, {L"itemwidth", L"", QVS_OK, 0x1B, 0},
      {L"ITEMHEIGHT", L"9", QVS_OK, 0x1B, 0x2},   {L"itemtemplate", L"", QVS_OK, 0x1B, 0x4},
      {L"singleselection", L"", QVS_OK, 0x1B, 0}, {L"singleselection", L"maybe", QVS_OK, 0x1B, 0x10},
      {L"mode", L"Report", QVS_OK, 0x1B, 0x20},   {L"mode", L"tiles", QVS_OK, 0x1B, 0},
      {L"header", L"h", QVS_OK, 0, 0x40},         {L"columntemplate", L"c", QVS_E_NOTSUPPORTED, 0, 0},
  };
  for (const Case& c : cases) {
    // A fresh info for each row keeps marks from piling up, so m_ullListViewBits shows the effect
    // of that single write.
    CQVSListView info(1, &set);
    info.m_bSingleSelection = 0;
    info.m_nMode = QVS_LIST_ICON;
    DWORD flags = 0;
    EXPECT_EQ(info.PutPropText(c.name, c.text, L"API", &flags), c.code) << c.name << c.text;
    EXPECT_EQ(flags, c.flags) << c.name << c.text;
    // An empty text leaves itemwidth and singleselection unmarked, yet an empty itemtemplate still
    // sets 0x4. The ITEMHEIGHT row shows that names are matched without regard to case.
    EXPECT_EQ(info.m_ullListViewBits, c.bits) << c.name << c.text;
  }

  CQVSListView info(1, &set);
  ASSERT_EQ(info.PutPropText(L"itemwidth", L"50px", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_itemWidth.m_value, 50);
  // Moved off the default first, so the 1 checked below proves that an empty text writes the
  // default back and does not merely leave the field alone.
  info.m_bSingleSelection = 0;
  ASSERT_EQ(info.PutPropText(L"singleselection", L"", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_bSingleSelection, 1);
  ASSERT_EQ(info.PutPropText(L"mode", L"tiles", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_nMode, QVS_LIST_LIST);

  // As a VARIANT only a text names a mode; a number stores "list" unmarked.
  Var text;
  text.v.vt = VT_BSTR;
  text.v.bstrVal = SysAllocString(L"report");
  ASSERT_EQ(info.PutPropVar(L"mode", &text.v, L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_nMode, QVS_LIST_REPORT);
  // The mark is masked out because this info still carries 0x1 from the itemwidth write above.
  EXPECT_EQ(info.m_ullListViewBits & QvsListViewProp::m_nMode, QvsListViewProp::m_nMode);
  Var number;
  number.v.vt = VT_I4;
  // The number equals the mode the info already holds, so ending up with list mode shows that the
  // value is not read as a mode.
  number.v.lVal = QVS_LIST_REPORT;
  // Clearing the earlier marks lets the zero below show that the numeric write adds none.
  info.m_ullListViewBits = 0;
  DWORD flags = 0;
  ASSERT_EQ(info.PutPropVar(L"mode", &number.v, L"API", &flags), QVS_OK);
  EXPECT_EQ(info.m_nMode, QVS_LIST_LIST);
  EXPECT_EQ(info.m_ullListViewBits, 0u);
  EXPECT_EQ(flags, 0x1Bu);
  Var flag;
  flag.v.vt = VT_BOOL;
  flag.v.boolVal = VARIANT_TRUE;
  ASSERT_EQ(info.PutPropVar(L"singleselection", &flag.v, L"API", nullptr), QVS_OK);
  // VARIANT_TRUE is a 16-bit -1, while the text default stores 1. Code reading this field has to
  // test for nonzero, not compare with 1.
  EXPECT_EQ(info.m_bSingleSelection, -1);  // sign-extended
  // The variant is still VT_I4. For a size the number is taken as it is, unlike for mode.
  number.v.lVal = 64;
  ASSERT_EQ(info.PutPropVar(L"itemheight", &number.v, L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_itemHeight.m_value, 64);

  // Reads, marks and queries are the base control's, which knows none of these names.
  CQVString out;
  EXPECT_EQ(info.GetPropText(L"mode", &out, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.RemoveProp(L"mode", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.QueryPropText(L"header", &out, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  // The variant holds a valid string, the same one mode accepted, so the refusal is due to the
  // name and not to the type.
  EXPECT_EQ(info.PutPropVar(L"columntemplate", &text.v, L"API", nullptr), QVS_E_NOTSUPPORTED);
}

TEST_F(ListViewPropsTest, TheElementAnswersItsTable) {
  CQVSDrawElementListView element(1, &set);
  EXPECT_EQ(element.GetType(), kQvsTypeListViewElm);
  EXPECT_STREQ(element.GetWindowName().GetString(), L"listview");
  DWORD flags = 0;
  // The element accepts columntemplate, which the info's own writer refuses with
  // QVS_E_NOTSUPPORTED.
  ASSERT_EQ(element.PutPropText(L"columntemplate", L"ct", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x1Bu);
  flags = 0;
  ASSERT_EQ(element.PutPropText(L"header", L"hd", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0u);
  ASSERT_EQ(element.PutPropText(L"mode", L"REPORT", L"API", nullptr), QVS_OK);
  CQVString out;
  ULONGLONG* bits = nullptr;
  ULONGLONG mask = 0;
  // The call also hands out the address of the element's own mark word and the bit for this name.
  // The pointer is usable only as long as the element lives. The text comes back as "report"
  // although "REPORT" was written.
  ASSERT_EQ(element.GetPropText(L"mode", &out, &bits, &mask), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"report");
  EXPECT_EQ(bits, &element.m_ullListViewBits);
  EXPECT_EQ(mask, 0x20u);
  EXPECT_EQ(element.m_ullListViewBits, 0x8u | 0x40 | 0x20);
  ASSERT_EQ(element.RemoveProp(L"columntemplate", L"API", nullptr), QVS_OK);
  // Removal turns 0x68 into 0x60. Since the string stays behind, the mark and not the value tells
  // whether a property is set.
  EXPECT_EQ(element.m_ullListViewBits, 0x40u | 0x20);
  EXPECT_STREQ(element.m_strColumnTemplate.GetString(), L"ct");  // removing leaves the value
  // Names outside the table are the control element's.
  ASSERT_EQ(element.PutPropText(L"window", L"other", L"API", nullptr), QVS_OK);
  EXPECT_STREQ(element.GetWindowName().GetString(), L"other");
  EXPECT_EQ(element.PutPropText(L"nosuchname", L"x", L"API", nullptr), QVS_E_NOTSUPPORTED);

  std::unique_ptr<CQVSObject> clone(element.Clone(2));
  auto* copy = dynamic_cast<CQVSDrawElementListView*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // A clone takes over the value even though its mark was removed, and the marks exactly as they
  // stand.
  EXPECT_STREQ(copy->m_strColumnTemplate.GetString(), L"ct");
  EXPECT_EQ(copy->m_ullListViewBits, 0x40u | 0x20);
}

TEST_F(ListViewPropsTest, ApplyingKeepsTheTargetsCachedIdsAndAppendsEachTime) {
  CQVSListView info(1, &set);
  // The target gets 7 and the element 9, so the check after applying can tell whose cached id
  // survived.
  info.m_dwColumnTemplateId = 7;
  CQVSDrawElementListView element(2, &set);
  ASSERT_EQ(element.PutPropText(L"columntemplate", L"ct", L"API", nullptr), QVS_OK);
  element.m_dwColumnTemplateId = 9;
  element.m_items.AddTail(new CQVSListViewItemInfo);
  element.m_columns.AddTail(new CQVSListViewColumn);
  info.CopyInfoDataTo(&element);
  // The second application overwrites the template name with the same text but appends the lists
  // again, giving 0 + 1 + 1 = 2 items and 2 columns. Applying to a fresh clone avoids such
  // duplicates.
  info.CopyInfoDataTo(&element);
  EXPECT_STREQ(info.m_strColumnTemplate.GetString(), L"ct");
  EXPECT_EQ(info.m_dwColumnTemplateId, 7u);
  EXPECT_EQ(info.m_items.GetCount(), 2);
  EXPECT_EQ(info.m_columns.GetCount(), 2);

  // A copy carries the cached ids along.
  std::unique_ptr<CQVSObject> clone(info.Clone(1));
  // The cast to a reference throws std::bad_cast if the clone has another type, so no null check
  // is needed.
  EXPECT_EQ(dynamic_cast<CQVSListView&>(*clone).m_dwColumnTemplateId, 7u);

  // An element of another kind leaves the list data alone.
  CQVSDrawElementCtrl other(3, &set, L"ctrl");
  ASSERT_EQ(other.PutPropText(L"text", L"t", L"API", nullptr), QVS_OK);
  info.CopyInfoDataTo(&other);
  // The common control data, here the text, is still taken over from such an element; only the
  // list part is skipped.
  EXPECT_STREQ(info.m_strText.GetString(), L"t");
  EXPECT_EQ(info.m_items.GetCount(), 2);
}

TEST(ListViewItemTest, CellsAreFoundByColumnNameOrById) {
  CQVSListViewItemInfo item;
  EXPECT_EQ(item.FindColumnByColumnName(L"A"), nullptr);  // no cells
  auto* cell = new CQVSListViewItemColumnInfo;
  cell->m_strColumn = L"Amount";
  cell->m_strId = L"B";
  item.m_cells.AddTail(cell);
  EXPECT_EQ(item.FindColumnByColumnName(L"AMOUNT"), cell);
  // "amount" matches the cell's column but not its id: the two lookups use separate keys, and both
  // ignore case.
  EXPECT_EQ(item.FindColumnById(L"amount"), nullptr);
  EXPECT_EQ(item.FindColumnById(L"b"), cell);

  // A copy has its own cells and no document position.
  item.m_dwIndex = 5;
  CQVSListViewItemInfo copy(item);
  EXPECT_EQ(copy.m_dwIndex, 0u);
  // Has to be an ASSERT, because the lines below use the first cell and dereference the result of
  // a lookup.
  ASSERT_EQ(copy.m_cells.GetCount(), 1);
  EXPECT_NE(copy.m_cells.GetHead(), cell);
  EXPECT_STREQ(copy.FindColumnById(L"B")->m_strColumn.GetString(), L"Amount");
}

}  // namespace
