// The button kinds: reading "buttoninfo" and button elements, the defaults of
// each element class, the info's few names, and a button element's explicit
// settings applied onto a clone of its control info.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "skin/ctrlskins/button_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_set.h"
#include "testing/temp_program_folder.h"

namespace {

// The reader walks a small document of its own, while the set supplies the CQVSXml that does the
// loading and is the set every info and element here is made with.
class ButtonSkinTest : public ::testing::Test {
 protected:
  // The reader at the "window" node of a document, as the windows section holds it.
  void OpenWindow(const wchar_t* text) {
    reader.SetSkinMode(true);
    ASSERT_TRUE(reader.SetDoc(text));
    // Steps from the start of the document onto its root, the node whose children the loading
    // functions search. A failed assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(reader.FindElem());
  }
  CQVSXml& Doc() { return *set.GetTempXML(); }

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
  CMarkup reader;
};

// Each attribute that is taken sets a bit: subtype 0x1, buttonstate 0x2, group 0x4, operation
// 0x10, file 0x20. An unknown subtype or an empty buttonstate sets none, but an empty file still
// counts as set, so the "toggle" row ends with 0x20 alone.
TEST_F(ButtonSkinTest, ButtonInfoChildOfAWindow) {
  struct Case {
    const wchar_t* window;
    int code;
    int subtype;
    int state;
    ULONGLONG bits;
    const wchar_t* file;
  } const cases[] = {
      {L"<window><property/></window>", QVS_E_NOTFOUND, 0, 0, 0, L""},
      {L"<window><property/><buttoninfo subtype=\"CHECKBOX\" buttonstate=\"Checked\"/></window>", QVS_OK, 2,
       1, 0x3, L""},
      {L"<window><buttoninfo subtype=\"toggle\" buttonstate=\"\" file=\"\"/></window>", QVS_OK, 0, 0, 0x20,
       L""},
      {L"<window><buttoninfo subtype=\"link\" operation=\"open\" file=\"a.txt\" parameters=\"-x\" "
       L"directory=\"/tmp\" group=\"g\"/></window>",
       QVS_OK, 4, 0, 0x1 | 0x4 | 0x10 | 0x20 | 0x40 | 0x80, L"a.txt"},
      // Forward only: an info child before "property" is not seen.
      {L"<window><buttoninfo subtype=\"radiobutton\"/><property/></window>", QVS_E_NOTFOUND, 0, 0, 0, L""},
  };
  for (const Case& c : cases) {
    // A new info for each row, so that no bits or values carry over from the row before.
    CQVSButtonInfo info(1, &set);
    OpenWindow(c.window);
    // Runs before the button info is read, as in a window's loading, and moves the reader past
    // "property". It also succeeds when there is no such child, as in the "toggle" row.
    ASSERT_EQ(Doc()._LoadCtrlProperty(&reader, &info), QVS_OK);
    EXPECT_EQ(CQVSBasicKindReader(Doc())._LoadButtonInfo(&reader, &info), c.code) << c.window;
    EXPECT_EQ(info.m_nSubtype, c.subtype) << c.window;
    EXPECT_EQ(info.m_nButtonState, c.state) << c.window;
    EXPECT_EQ(info.m_ullButtonBits, c.bits) << c.window;
    EXPECT_STREQ(info.m_strFile.GetString(), c.file) << c.window;
    // The position is set only when a "buttoninfo" was found, so zero means that the window has
    // none.
    EXPECT_EQ(info.m_dwInfoPos != 0, c.code == QVS_OK) << c.window;
  }
}

// The check box, radio button and link start with the subtype bit 0x1 already set, though nothing
// was read. That makes their kind count as an explicit setting when it is applied to an info. The
// plain button starts with no bit and leaves the info's subtype alone.
TEST_F(ButtonSkinTest, ElementClassesPresetTheirKind) {
  struct Case {
    std::unique_ptr<CQVSDrawElementButton> element;
    const wchar_t* window;
    int subtype;
    ULONGLONG bits;
  } cases[] = {
      {std::make_unique<CQVSDrawElementButton>(1, &set), L"button", 0, 0},
      {std::make_unique<CQVSDrawElementCheckbox>(2, &set), L"checkbox", 2, 0x1},
      {std::make_unique<CQVSDrawElementRadio>(3, &set), L"radiobutton", 1, 0x1},
      {std::make_unique<CQVSDrawElementLink>(4, &set), L"link", 4, 0x1},
  };
  for (Case& c : cases) {
    CQVSDrawElementButton& e = *c.element;
    // All four classes share the type 24 and the tag name "button", so neither tells them apart.
    // The subtype, the default window name and the C++ class do.
    EXPECT_EQ(e.GetType(), 24u);
    EXPECT_STREQ(e.GetTagName().GetString(), L"button");
    EXPECT_STREQ(e.GetWindowName().GetString(), c.window);
    EXPECT_EQ(e.m_nSubtype, c.subtype);
    EXPECT_EQ(e.m_ullButtonBits, c.bits);
    ASSERT_EQ(e.PutPropText(L"buttonstate", L"checked", L"API", nullptr), QVS_OK);
    // Clone hands its caller a new object, which the unique_ptr deletes.
    std::unique_ptr<CQVSObject> clone(e.Clone(9));
    auto* copy = dynamic_cast<CQVSDrawElementButton*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The cast above would also succeed for a check box copied as a plain button; comparing the
    // exact classes would not.
    EXPECT_EQ(typeid(*copy), typeid(e));
    EXPECT_EQ(copy->m_nButtonState, 1);
    EXPECT_STREQ(copy->GetWindowName().GetString(), c.window);
    // A window named explicitly replaces the default name of the class.
    ASSERT_EQ(e.PutPropText(L"window", L"mine", L"API", nullptr), QVS_OK);
    EXPECT_STREQ(e.GetWindowName().GetString(), L"mine");
  }
}

// The info handles subtype, buttonstate and group itself. The element class also knows the link
// rows and can remove a property, as the second half shows.
TEST_F(ButtonSkinTest, InfoAnswersOnlyItsThreeNames) {
  CQVSButtonInfo info(1, &set);
  EXPECT_EQ(info.GetType(), 50u);
  EXPECT_STREQ(info.m_strType.GetString(), L"button");
  EXPECT_STREQ(info.GetWindowClassName(), L"Button");
  CQVSButtonRoot root(2, &set);
  EXPECT_EQ(root.GetType(), 49u);
  EXPECT_STREQ(root.GetId().GetString(), L"Button");

  DWORD flags = 0;
  ASSERT_EQ(info.PutPropText(L"group", L"g", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x19u);
  // Cleared before the call so that the flags of the group change cannot be mistaken for those of
  // the subtype.
  flags = 0;
  ASSERT_EQ(info.PutPropText(L"subtype", L"groupbox", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x10u);
  // The bits add up over the calls: 0x4 for the group and 0x1 for the subtype.
  EXPECT_EQ(info.m_ullButtonBits, 0x5u);

  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = 1;
  ASSERT_EQ(info.PutPropVar(L"subtype", &v, L"API", nullptr), QVS_OK);  // only a text converts
  // The number was accepted with QVS_OK but the group box, 3, stays. Success alone does not show
  // that a value was taken.
  EXPECT_EQ(info.m_nSubtype, 3);
  // The caller gets the address of the info's own bit field and the mask of this property in it,
  // so the pointer is good only as long as the info lives.
  ULONGLONG* bits = nullptr;
  ULONGLONG mask = 0;
  ASSERT_EQ(info.GetPropVar(L"subtype", &v, &bits, &mask), QVS_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 3);
  EXPECT_EQ(bits, &info.m_ullButtonBits);
  EXPECT_EQ(mask, 0x1u);
  // 7 is none of the button states. Reading it as text still succeeds and gives an empty string,
  // and the "x" put in beforehand proves that the text was overwritten.
  info.m_nButtonState = 7;
  CQVString text(L"x");
  ASSERT_EQ(info.GetPropText(L"buttonstate", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"");

  // The link rows and the set-bit operations are the base control's, which knows none of them.
  EXPECT_EQ(info.GetPropText(L"operation", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.PutPropText(L"file", L"a", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.RemoveProp(L"group", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.QueryPropText(L"subtype", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);

  CQVSDrawElementButton element(3, &set);
  flags = 0;
  ASSERT_EQ(element.PutPropText(L"operation", L"open", L"API", &flags), QVS_OK);
  // Changing a link row raises no flags, whereas the button state below raises the same ones as
  // the group.
  EXPECT_EQ(flags, 0u);
  ASSERT_EQ(element.GetPropText(L"operation", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"open");
  ASSERT_EQ(element.PutPropText(L"buttonstate", L"indeterminate", L"API", &flags), QVS_OK);
  EXPECT_EQ(flags, 0x19u);
  EXPECT_EQ(element.RemoveProp(L"buttonstate", L"API", nullptr), QVS_OK);
  // Operation and buttonstate had made 0x12; removing buttonstate takes away 0x2 and leaves 0x10.
  EXPECT_EQ(element.m_ullButtonBits, 0x10u);
  EXPECT_EQ(element.m_nButtonState, 2);  // removing leaves the value
}

// Only properties whose bit is set on the element may replace those of the info. The element
// therefore gets some values through PutPropText, which sets the bit, and others directly, which
// does not.
TEST_F(ButtonSkinTest, ElementSettingsApplyOntoACloneOfTheInfo) {
  CQVSButtonInfo info(1, &set);
  ASSERT_EQ(info.PutPropText(L"subtype", L"checkbox", L"API", nullptr), QVS_OK);
  ASSERT_EQ(info.PutPropText(L"group", L"g1", L"API", nullptr), QVS_OK);
  ASSERT_EQ(info.PutPropText(L"text", L"Info", L"API", nullptr), QVS_OK);

  CQVSDrawElementButton element(2, &set);
  element.m_nSubtype = QVS_BTN_LINK;  // differs, but not set
  element.m_strText.Assign(L"Element");
  ASSERT_EQ(element.PutPropText(L"group", L"g2", L"API", nullptr), QVS_OK);
  ASSERT_EQ(element.PutPropText(L"font", L"f2", L"API", nullptr), QVS_OK);

  std::unique_ptr<CQVSObject> clone(info.Clone(info.GetObjId()));
  auto* copy = dynamic_cast<CQVSButtonInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Despite its name the call copies from its argument into the object it is called on: here from
  // the element into the clone.
  copy->CopyInfoDataTo(&element);
  EXPECT_STREQ(copy->m_strGroup.GetString(), L"g2");
  EXPECT_EQ(copy->m_nSubtype, QVS_BTN_CHECKBOX);
  // Both bits came with the clone. The element's group replaces "g1" under the bit 0x4 that was
  // already set.
  EXPECT_EQ(copy->m_ullButtonBits, 0x5u);
  EXPECT_STREQ(copy->m_strFont.GetString(), L"f2");
  // The font belongs to the general control properties, whose bits are kept in a separate field
  // from the button's.
  EXPECT_NE(copy->m_ullInfoBits & QvsCtrlDataProp::m_strFont, 0u);
  // The element's own text was assigned without its bit, so it is not applied.
  EXPECT_STREQ(copy->m_strText.GetString(), L"Info");
  EXPECT_STREQ(info.m_strGroup.GetString(), L"g1");  // the info itself is untouched

  // A check box element read with subtype="link" stays a check box, and so does the clone.
  OpenWindow(L"<checkbox id=\"c\" subtype=\"link\" buttonstate=\"checked\"/>");
  CQVSDrawElementCheckbox box(3, &set);
  ASSERT_EQ(CQVSBasicKindReader(Doc()).LoadButtonElement(&reader, &box, &info), QVS_OK);
  EXPECT_EQ(box.m_nSubtype, QVS_BTN_CHECKBOX);
  EXPECT_EQ(box.m_nButtonState, 1);
  // This info has no settings at all, so the subtype it ends with can come only from the bit the
  // check box class presets.
  CQVSButtonInfo plain(4, &set);
  plain.CopyInfoDataTo(&box);
  EXPECT_EQ(plain.m_nSubtype, QVS_BTN_CHECKBOX);
  EXPECT_EQ(plain.m_nButtonState, 1);
}

// The same rules from end to end: a document on disk is loaded, the window and the element are
// found in the set, and the element is applied onto a clone of the window's info.
TEST_F(ButtonSkinTest, ButtonWindowsAndElementsOfALoadedDocument) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(folder.NativePath("skin.xml"))
      << "<theme><manifest/><dswindow>"
         "<window name=\"checkbox\" type=\"Button\"><property text=\"Box\"/>"
         "<buttoninfo subtype=\"pushbutton\" group=\"g\"/></window>"
         "<window name=\"page\" type=\"dialog\"><checkbox id=\"chk\" subtype=\"link\"/></window>"
         "</dswindow></theme>";
  ASSERT_EQ(set.LoadXMLFile(L"skin.xml"), QVS_OK);
  auto* info = dynamic_cast<CQVSButtonInfo*>(set.FindWindowObj(L"checkbox", L'-'));
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(info->m_strText.GetString(), L"Box");
  EXPECT_EQ(info->m_nSubtype, QVS_BTN_PUSHBUTTON);
  EXPECT_STREQ(info->m_strGroup.GetString(), L"g");
  auto* page = dynamic_cast<CQVSCtrl*>(set.FindWindowObj(L"page", L'-'));
  ASSERT_NE(page, nullptr);
  // 24 is the type that the button elements of every kind share.
  auto* box = dynamic_cast<CQVSDrawElementCheckbox*>(page->FindElement(L"chk", 24));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_nSubtype, QVS_BTN_CHECKBOX);  // the tag decides, not the attribute
  // The element's control info is the window named after its default window name.
  ASSERT_EQ(set.FindObject(box->GetWindowObjId()), info);
  std::unique_ptr<CQVSObject> clone(info->Clone(info->GetObjId()));
  auto* copy = dynamic_cast<CQVSButtonInfo*>(clone.get());
  ASSERT_NE(copy, nullptr);
  copy->CopyInfoDataTo(box);
  // The info says push button, but the check box's preset subtype wins. The element names no
  // group, so "g" is kept.
  EXPECT_EQ(copy->m_nSubtype, QVS_BTN_CHECKBOX);
  EXPECT_STREQ(copy->m_strGroup.GetString(), L"g");
}

}  // namespace
