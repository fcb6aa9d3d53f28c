// The combo box kind: "combobox" windows and elements of a loaded document at
// three screen scales, "sort" outside by-name access, the element's tag and
// control info following its combo type, and applying an element.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "skin/ctrlskins/combobox_skin.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

// The document tests load one skin text, look up the infos and elements it made, and check both
// the values read and the bits in m_ullComboBits that record them. The property tests build the
// same two types directly and write their settings by name. In both, a bit stands for a setting
// that was given, so a default value shows up without one.
class ComboboxDocTest : public DpiSkinSetTest {
 protected:
  CQVSComboboxInfo* Info(const wchar_t* name) { return Window<CQVSComboboxInfo>(name); }
};

TEST_P(ComboboxDocTest, WindowsAndElementsCarryTheirComboData) {
  // The names "combobox" and "comboboxdropdown" matter: the page's elements name no window, so
  // they find their info by these names, and renaming either window breaks the lookups further
  // down.
  LoadWindows(
      "<window name=\"combobox\" type=\"combobox\"><property/>"
      "<comboboxitem id=\"one\" width=\"30\" height=\"20\" text=\"1\"/><comboboxitem id=\"two\"/></window>"
      "<window name=\"comboboxdropdown\" type=\"combobox\">"
      "<comboboxitem id=\"early\"/>"  // before the info child: not read
      "<comboboxinfo combotype=\"DROPDOWNLIST\" sort=\"desc\" arrowwidth=\"16\" listwidth=\"200\" "
      "listheight=\"100\" autolistwidth=\"maybe\" edit=\"\" list=\"mylist\"/>"
      "<comboboxitem id=\"late\"/></window>"
      "<window name=\"unsorted\" type=\"combobox\"><comboboxinfo sort=\"random\" combotype=\"spin\" "
      "autolistwidth=\"TRUE\"/></window>"
      "<window name=\"page\" type=\"dialog\">"
      "<combobox id=\"plain\"/>"
      "<combobox id=\"dd\" combotype=\"dropdownlist\"/>"
      "<combobox id=\"sorted\" sort=\"asc\"><comboboxitem id=\"e1\"/></combobox>"
      "</window>");

  CQVSComboboxInfo* plain = Info(L"combobox");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetType(), kQvsTypeComboboxInfo);
  EXPECT_STREQ(plain->GetWindowClassName(), L"ComboBox");
  EXPECT_STREQ(plain->GetName().GetString(), L"combobox");  // the window's name replaces the preset
  EXPECT_EQ(plain->m_arrowWidth.m_value, 0);
  // Compared with a bare 24 at each screen scale, while widths read from the document go through
  // Scaled().
  EXPECT_EQ(plain->m_arrowWidth.m_scaled, 24);  // the default lives in the scaled member only
  EXPECT_EQ(plain->m_nSort, 0);
  EXPECT_EQ(plain->m_nComboType, QVS_COMBO_DROPLIST);
  EXPECT_STREQ(plain->m_strEdit.GetString(), L"comboedit");
  EXPECT_STREQ(plain->m_strList.GetString(), L"combolistbox");
  EXPECT_EQ(plain->m_bEnableHScroll, 0);
  EXPECT_EQ(plain->m_bEnableVScroll, 0);
  // The edit and list names above hold their defaults, yet no bit is set, because the window has
  // no info child that gave them.
  EXPECT_EQ(plain->m_ullComboBits, 0u);
  ASSERT_EQ(plain->m_items.GetCount(), 2);  // read without an info child
  auto* one = static_cast<CQVSComboboxItemInfo*>(plain->m_items.GetHead());
  EXPECT_EQ(one->m_width.m_scaled, Scaled(30));
  EXPECT_EQ(one->m_height.m_scaled, Scaled(20));
  // Four bits for the four attributes item "one" carries: id, width, height and text.
  EXPECT_EQ(one->m_ullBits, 0x40u | 0x80 | 0x1 | 0x8);

  CQVSComboboxInfo* drop = Info(L"comboboxdropdown");
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->m_nComboType, QVS_COMBO_DROPDOWNLIST);
  EXPECT_EQ(drop->m_nSort, 2);
  EXPECT_EQ(drop->m_arrowWidth.m_scaled, Scaled(16));
  EXPECT_EQ(drop->m_listWidth.m_scaled, Scaled(200));
  EXPECT_EQ(drop->m_listHeight.m_scaled, Scaled(100));
  // "maybe" reads as false but still counts as given. The empty edit does too, and replaces the
  // default "comboedit" with an empty text.
  EXPECT_EQ(drop->m_bAutoListWidth, 0);
  EXPECT_STREQ(drop->m_strEdit.GetString(), L"");
  EXPECT_STREQ(drop->m_strList.GetString(), L"mylist");
  // The info child has eight attributes, and each sets its own bit from 0x01 to 0x80.
  EXPECT_EQ(drop->m_ullComboBits, 0xFFu);
  ASSERT_EQ(drop->m_items.GetCount(), 1);
  EXPECT_STREQ(static_cast<CQVSComboboxItemInfo*>(drop->m_items.GetHead())->m_strId.GetString(), L"late");

  CQVSComboboxInfo* unsorted = Info(L"unsorted");
  ASSERT_NE(unsorted, nullptr);
  EXPECT_EQ(unsorted->m_nSort, 0);
  EXPECT_EQ(unsorted->m_nComboType, 0);
  EXPECT_EQ(unsorted->m_bAutoListWidth, 1);
  // An unknown word for sort or combotype leaves 0 and no bit, unlike "maybe" for autolistwidth.
  // Only 0x40 remains, from "TRUE", which is accepted in upper case.
  EXPECT_EQ(unsorted->m_ullComboBits, 0x40u);

  auto* page = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"page", L'-'));
  ASSERT_NE(page, nullptr);
  auto* cb = dynamic_cast<CQVSDrawElementCombobox*>(page->FindElement(L"plain", kQvsTypeComboboxElm));
  auto* dd = dynamic_cast<CQVSDrawElementCombobox*>(page->FindElement(L"dd", kQvsTypeComboboxElm));
  ASSERT_NE(cb, nullptr);
  ASSERT_NE(dd, nullptr);
  EXPECT_STREQ(cb->GetTagName().GetString(), L"combobox");
  // The element keeps an object id, not a pointer. Comparing pointers after the lookup shows that
  // it leads to the very same info, not to an equal copy.
  EXPECT_EQ(set.FindObject(cb->GetWindowObjId()), plain);
  // Without "window", combo type 1 picks the info named "comboboxdropdown".
  EXPECT_STREQ(dd->GetTagName().GetString(), L"comboboxdropdown");
  EXPECT_EQ(set.FindObject(dd->GetWindowObjId()), drop);

  // An element whose only own setting is "sort" changes the sort and appends its items.
  auto* sorted = dynamic_cast<CQVSDrawElementCombobox*>(page->FindElement(L"sorted", kQvsTypeComboboxElm));
  ASSERT_NE(sorted, nullptr);
  // Work on a clone, so that the info held by the set stays as loaded; the last check of this test
  // relies on that.
  std::unique_ptr<CQVSObject> clone(plain->Clone(plain->GetObjId()));
  auto* copy = dynamic_cast<CQVSComboboxInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Despite the name, the data moves from the element into the object the call is made on.
  copy->CopyInfoDataTo(sorted);
  EXPECT_EQ(copy->m_nSort, 1);
  // The clone started with no bits, so 0x2 is the element's sort alone. The combo type and arrow
  // width, which the element does not give, keep their values.
  EXPECT_EQ(copy->m_ullComboBits, 0x2u);
  EXPECT_EQ(copy->m_nComboType, QVS_COMBO_DROPLIST);
  EXPECT_EQ(copy->m_arrowWidth.m_scaled, 24);
  // Two items cloned from the window plus "e1" from the element.
  EXPECT_EQ(copy->m_items.GetCount(), 3);
  EXPECT_EQ(plain->m_items.GetCount(), 2);
}

QVS_DPI_SUITE(ComboboxDocTest);

// No document or screen scale is needed here: the objects are built directly on the fixture's set.
class ComboboxPropsTest : public SkinSetTest {};

TEST_F(ComboboxPropsTest, InfoAndElementShareTheirRowsAndChangeFlags) {
  // One write by name: the result code, the change flags reported through the out parameter, and
  // the bits the object holds afterwards.
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    int code;
    DWORD flags;
    ULONGLONG bits;
  } const cases[] = {
      {L"combotype", L"dropdownlist", QVS_OK, 0x1B, 0x1},
      {L"arrowwidth", L"20", QVS_OK, 0x12, 0x4},
      {L"edit", L"e", QVS_OK, 0x1B, 0x8},
      {L"listwidth", L"5", QVS_OK, 0x12, 0x10},
      {L"listheight", L"5", QVS_OK, 0x12, 0x20},
      {L"autolistwidth", L"true", QVS_OK, 0x12, 0x40},
      {L"list", L"l", QVS_OK, 0x1B, 0x80},
      // "sort" has no shared writer: 19, nothing changes.
      {L"sort", L"desc", QVS_E_NOTSUPPORTED, 0, 0},
  };
  for (const Case& c : cases) {
    // Fresh objects for each case, so the bits compared below come from this one write and not
    // from earlier rows.
    CQVSComboboxInfo info(1, &set);
    CQVSDrawElementCombobox element(2, &set);
    // The same two objects seen through two base types: one gives access to the combo data, the
    // other to the property calls. Both arrays must keep the same order, since one index serves
    // them.
    CQVSComboboxInfoData* data[] = {&info, &element};
    CQVSObject* objects[] = {&info, &element};
    for (int i = 0; i < 2; ++i) {
      // Cleared before each write, so the refused "sort" case can show that the flags were left
      // alone.
      DWORD flags = 0;
      EXPECT_EQ(objects[i]->PutPropText(c.name, c.text, L"API", &flags), c.code) << c.name << i;
      EXPECT_EQ(flags, c.flags) << c.name << i;
      EXPECT_EQ(data[i]->m_ullComboBits, c.bits) << c.name << i;
      EXPECT_EQ(data[i]->m_nSort, 0) << c.name << i;
    }
  }

  CQVSComboboxInfo info(1, &set);
  CQVString out;
  // Reading "sort" by name is refused just as writing it is, with the same code an unknown name
  // gets from RemoveProp below.
  EXPECT_EQ(info.GetPropText(L"sort", &out, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.QueryPropText(L"sort", &out, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  ASSERT_EQ(info.GetPropText(L"list", &out, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(out.GetString(), L"combolistbox");
  ASSERT_EQ(info.MarkPropSet(L"sort", L"API", nullptr), QVS_OK);  // the bit alone is the row's
  EXPECT_EQ(info.m_ullComboBits, 0x2u);
  EXPECT_EQ(info.RemoveProp(L"nosuchname", L"API", nullptr), QVS_E_NOTSUPPORTED);

  // Writing the combo type by name moves the element's tag and default info with it.
  CQVSDrawElementCombobox element(2, &set);
  ASSERT_EQ(element.PutPropText(L"combotype", L"dropdownlist", L"API", nullptr), QVS_OK);
  EXPECT_STREQ(element.GetTagName().GetString(), L"comboboxdropdown");
  EXPECT_STREQ(element.GetWindowName().GetString(), L"comboboxdropdown");
  // The clone gets its own id but must carry the tag that follows from the combo type.
  std::unique_ptr<CQVSObject> clone(element.Clone(3));
  auto* copy = dynamic_cast<CQVSDrawElementCombobox*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetTagName().GetString(), L"comboboxdropdown");
  // Going back to "droplist" restores the first tag, so the tag follows each write and not just
  // the first.
  ASSERT_EQ(element.PutPropText(L"combotype", L"droplist", L"API", nullptr), QVS_OK);
  EXPECT_STREQ(element.GetTagName().GetString(), L"combobox");
  // A window name given explicitly wins over the default derived from the combo type.
  ASSERT_EQ(element.PutPropText(L"window", L"mine", L"API", nullptr), QVS_OK);
  EXPECT_STREQ(element.GetWindowName().GetString(), L"mine");
}

}  // namespace
