// The list box and header kinds: their windows and elements in a loaded
// document at three screen scales, by-name access (none on the list-box info),
// queries along "derive", and applying an element onto a clone of its info.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skin/ctrlskins/header_skin.h"
#include "skin/ctrlskins/listbox_skin.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

using ListBoxDocTest = DpiSkinSetTest;

// Sizes written in the document are expected through Scaled, while built-in defaults are expected
// as plain numbers, since they are the same at each screen scale.
TEST_P(ListBoxDocTest, ListBoxAndHeaderWindowsAndElements) {
  LoadWindows(
      "<window name=\"listbox\" type=\"listbox\"><property/>"
      "<listitem id=\"a\" height=\"20\"><column id=\"not-a-cell\"/></listitem><listitem id=\"b\"/></window>"
      "<window name=\"drop\" type=\"combolistbox\"><listboxinfo itemwidth=\"50\" singleselection=\"FALSE\" "
      "itemtemplate=\"row\"/></window>"
      "<window name=\"headerctrl\" type=\"headerctrl\"><headerinfo itemheight=\"24\" itemtemplate=\"cap\"/>"
      "<column id=\"h1\" width=\"60\"/><column id=\"h2\"/></window>"
      "<window name=\"page\" type=\"dialog\">"
      "<listbox id=\"lb\" itemheight=\"10\"><listitem id=\"x\"/></listbox>"
      "<header id=\"hd\" itemwidth=\"8\"><column id=\"h3\" text=\"Three\"/></header>"
      "</window>");

  auto* list = dynamic_cast<CQVSListBoxInfo*>(set.FindWindowObj(L"listbox", L'-'));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetType(), kQvsTypeListBoxInfo);
  EXPECT_STREQ(list->GetWindowClassName(), L"ListBox");
  EXPECT_EQ(list->m_bSingleSelection, 1);
  EXPECT_EQ(list->m_itemWidth.m_value, 0);
  // The default of 32 sits only in the scaled field; the plain value stays 0 because the document
  // gave none.
  EXPECT_EQ(list->m_itemWidth.m_scaled, 32);
  EXPECT_EQ(list->m_itemHeight.m_scaled, 32);
  // The bits record which attributes were given. The defaults can be read above, yet no bit is set
  // for them.
  EXPECT_EQ(list->m_ullListBoxBits, 0u);
  EXPECT_EQ(list->m_bEnableHScroll, 1);
  ASSERT_EQ(list->m_items.GetCount(), 2);
  auto* a = static_cast<CQVSListViewItemInfo*>(list->m_items.GetHead());
  EXPECT_STREQ(a->m_strId.GetString(), L"a");
  EXPECT_EQ(a->m_height.m_scaled, Scaled(20));
  EXPECT_EQ(a->m_cells.GetCount(), 0);  // a list-box item has no cells

  auto* drop = dynamic_cast<CQVSListBoxInfo*>(set.FindWindowObj(L"drop", L'-'));
  ASSERT_NE(drop, nullptr);
  // Both type names make the same info class, and the type string keeps the name that was written.
  EXPECT_STREQ(drop->m_strType.GetString(), L"combolistbox");
  EXPECT_EQ(drop->m_itemWidth.m_scaled, Scaled(50));
  EXPECT_EQ(drop->m_bSingleSelection, 0);
  // Three attributes were given, so three bits are set. The missing 0x2 is "itemheight", which
  // this window leaves out.
  EXPECT_EQ(drop->m_ullListBoxBits, 0x1u | 0x4 | 0x8);

  auto* header = dynamic_cast<CQVSHeaderInfo*>(set.FindWindowObj(L"headerctrl", L'-'));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetType(), kQvsTypeHeaderInfo);
  EXPECT_STREQ(header->GetWindowClassName(), L"SysHeader32");
  // Unlike the list box above, which starts with horizontal scrolling on, a header has both
  // directions off.
  EXPECT_EQ(header->m_bEnableHScroll, 0);
  EXPECT_EQ(header->m_bEnableVScroll, 0);
  EXPECT_EQ(header->m_itemHeight.m_scaled, Scaled(24));
  EXPECT_EQ(header->m_itemWidth.m_scaled, 32);
  // Here 0x2 stands for "itemheight" and 0x4 for "itemtemplate". The item width was not given, so
  // its bit 0x1 is clear and the width keeps the default 32.
  EXPECT_EQ(header->m_ullHeaderBits, 0x2u | 0x4);
  ASSERT_EQ(header->m_columns.GetCount(), 2);
  EXPECT_EQ(static_cast<CQVSListViewColumn*>(header->m_columns.GetHead())->m_width.m_scaled, Scaled(60));

  auto* page = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"page", L'-'));
  ASSERT_NE(page, nullptr);
  auto* lb = dynamic_cast<CQVSDrawElementListBox*>(page->FindElement(L"lb", kQvsTypeListBoxElm));
  ASSERT_NE(lb, nullptr);
  EXPECT_EQ(lb->m_itemHeight.m_scaled, Scaled(10));
  EXPECT_EQ(lb->m_items.GetCount(), 1);
  // The element names no window, so it resolves to the info called "listbox", the very object
  // found above.
  ASSERT_EQ(set.FindObject(lb->GetWindowObjId()), list);

  auto* hd = dynamic_cast<CQVSDrawElementHeader*>(page->FindElement(L"hd", kQvsTypeHeaderElm));
  ASSERT_NE(hd, nullptr);
  EXPECT_STREQ(hd->GetTagName().GetString(), L"header");
  EXPECT_EQ(hd->m_bEnableHScroll, 0);
  // An empty "window" uses the info named "headerctrl".
  ASSERT_EQ(set.FindObject(hd->GetWindowObjId()), header);
  // The element is applied to a clone so that the info in the set, which other elements may share,
  // keeps its own values. The clone belongs to the pointer here.
  std::unique_ptr<CQVSObject> clone(header->Clone(header->GetObjId()));
  auto* copy = dynamic_cast<CQVSHeaderInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Attributes given on the element replace those of the info and the others stay: the width
  // becomes 8, while the height remains 24. Columns are added and not replaced, so 2 + 1 = 3, with
  // the element's column last.
  copy->CopyInfoDataTo(hd);
  EXPECT_EQ(copy->m_itemWidth.m_scaled, Scaled(8));
  EXPECT_EQ(copy->m_itemHeight.m_scaled, Scaled(24));
  ASSERT_EQ(copy->m_columns.GetCount(), 3);
  EXPECT_STREQ(static_cast<CQVSListViewColumn*>(copy->m_columns.GetTail())->m_strText.GetString(), L"Three");

  std::unique_ptr<CQVSObject> listClone(list->Clone(list->GetObjId()));
  auto* listCopy = dynamic_cast<CQVSListBoxInfo*>(listClone.get());
  ASSERT_NE(listCopy, nullptr);
  // The same rule for the list box: the element's height 10 wins, and its one item joins the two
  // of the info.
  listCopy->CopyInfoDataTo(lb);
  EXPECT_EQ(listCopy->m_itemHeight.m_scaled, Scaled(10));
  EXPECT_EQ(listCopy->m_items.GetCount(), 3);
}

QVS_DPI_SUITE(ListBoxDocTest);

class ListBoxPropsTest : public SkinSetTest {};

// The info and the element have the same fields but differ in access by name: the info refuses
// both writing and marking and keeps its bits clear, while the element accepts the same name and
// value.
TEST_F(ListBoxPropsTest, TheListBoxInfoAnswersNoneOfItsNames) {
  CQVSListBoxInfo info(1, &set);
  CQVSDrawElementListBox element(2, &set);
  DWORD flags = 0;
  EXPECT_EQ(info.PutPropText(L"itemheight", L"9", L"API", &flags), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.MarkPropSet(L"singleselection", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.m_ullListBoxBits, 0u);
  ASSERT_EQ(element.PutPropText(L"itemheight", L"9", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x1Bu);
  EXPECT_EQ(element.m_itemHeight.m_value, 9);
  EXPECT_EQ(element.m_ullListBoxBits, 0x2u);
  CQVString out;
  // This property was never set on the element, yet the query succeeds and answers the default as
  // text.
  ASSERT_EQ(element.GetPropText(L"singleselection", &out, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"true");
  EXPECT_STREQ(element.GetWindowName().GetString(), L"listbox");
}

// Follows one property through its states: inherited, set on the object itself, and removed with
// no parent to fall back on.
TEST_F(ListBoxPropsTest, HeaderNamesOnInfoAndElementAndTheirQueries) {
  CQVSHeaderInfo base(set.NextObjId(1), &set);
  base.SetIdText(L"base");
  base.SetNameText(L"base");
  ASSERT_EQ(base.PutPropText(L"itemtemplate", L"fromBase", L"API", nullptr), QVS_OK);
  // The parent is looked up by its name, so the base has to be in the set and named there before
  // the first query.
  set.RegisterObject(&base);
  set.AddName(&base);

  CQVSHeaderInfo info(2, &set);
  // Only the name is stored. It is resolved at query time, which is why assigning another name
  // further down takes effect at once.
  info.m_strDerive.Assign(L"base");
  CQVString out;
  ULONGLONG* bits = nullptr;
  ULONGLONG mask = 0;
  // Unset here: the derive parent's value, with this object's bit and mask.
  ASSERT_EQ(info.QueryPropText(L"itemtemplate", &out, &bits, &mask), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"fromBase");
  EXPECT_EQ(bits, &info.m_ullHeaderBits);
  EXPECT_EQ(mask, 0x4u);
  DWORD flags = 0;
  ASSERT_EQ(info.PutPropText(L"itemtemplate", L"own", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x1Bu);
  ASSERT_EQ(info.QueryPropText(L"itemtemplate", &out, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"own");
  // Removing the own value brings the derive lookup back. With the parent name changed to one that
  // nobody has, the query finds nothing; a value left behind would still be answered.
  ASSERT_EQ(info.RemoveProp(L"itemtemplate", L"API", nullptr), QVS_OK);
  info.m_strDerive.Assign(L"nobody");
  EXPECT_EQ(info.QueryPropText(L"itemtemplate", &out, nullptr, nullptr), QVS_E_NOTFOUND);
  // Names outside the table go on to the base control.
  ASSERT_EQ(info.PutPropText(L"text", L"t", L"API", nullptr), QVS_OK);
  EXPECT_STREQ(info.m_strText.GetString(), L"t");
  // This name belongs to the list box, and neither the header's table nor the base control takes
  // it.
  EXPECT_EQ(info.PutPropText(L"singleselection", L"true", L"API", nullptr), QVS_E_NOTSUPPORTED);
  // The base lives on the stack, so it is taken out of the set before it is destroyed; otherwise
  // the set would keep a dangling pointer.
  set.UnregisterObject(&base);

  CQVSDrawElementHeader element(3, &set);
  // Marking sets the bit without giving a value, so "itemwidth" counts as set from here on.
  ASSERT_EQ(element.MarkPropSet(L"itemwidth", L"API", nullptr), QVS_OK);
  EXPECT_EQ(element.m_ullHeaderBits, 0x1u);
  ASSERT_EQ(element.PutPropText(L"window", L"mine", L"API", nullptr), QVS_OK);
  EXPECT_STREQ(element.GetWindowName().GetString(), L"mine");
}

}  // namespace
