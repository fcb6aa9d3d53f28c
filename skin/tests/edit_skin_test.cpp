// The edit kind: "editinfo" of edit and rich-edit windows and edit elements at
// each screen density, the rows by name with their change flags, derive
// queries, copies, an element applied onto a clone of its info, and the
// prompt font look-up.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "skin/ctrlskins/edit_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/model/skin_resources.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

// Checks the data behind edit windows and edit elements, from the XML through the reader into info
// and element objects, and from there to access by name, derive look-ups, clones and fonts. Values
// and m_ullEditBits are compared together, since the bits record which settings were given and so
// decide what an element overrides in an info. The fixture's set holds the loaded windows and
// fonts, so a case loads its document before it looks anything up by name.
class EditSkinTest : public DpiSkinSetTest {
 protected:
  // The property loader and the editinfo loader share this reader, and the second goes on from
  // where the first left it.
  CMarkup reader;
};
// TEST_P bodies run once for each parameter of the suite, so expected margins go through Scaled()
// and are not fixed pixel numbers.
QVS_DPI_SUITE(EditSkinTest);

TEST_P(EditSkinTest, EditInfoChildOfAWindow) {
  struct Case {
    const wchar_t* window;
    int code;
    int marginLeft;
    int multiline;
    int readonly;
    int number;
    const wchar_t* passwordChar;
    // A bit says that the attribute was given, not that it is true: readonly="yes" in the second
    // case gives the value 0 and still marks 0x4. An empty passwordchar or prompt is marked too,
    // unlike an empty flag.
    ULONGLONG bits;
  } const cases[] = {
      {L"<window><property/></window>", QVS_E_NOTFOUND, 0, 1, 1, 0, L"*", 0},
      {L"<window><property/><editinfo marginleft=\"8\" multiline=\"TRUE\" readonly=\"yes\" number=\"true\" "
       L"passwordchar=\"\" prompt=\"\"/></window>",
       QVS_OK, 8, 1, 0, 1, L"", 0x1 | 0x8 | 0x4 | 0x200 | 0x40 | 0x80},
      // Flags fall back to 0 (an empty one unmarked); a margin without a number is 0, marked.
      {L"<window><editinfo marginleft=\"wide\" multiline=\"\" passwordchar=\"#\"/></window>", QVS_OK, 0, 0, 0,
       0, L"#", 0x1 | 0x40},
      // Forward only: an info child before "property" is not seen.
      {L"<window><editinfo marginleft=\"8\"/><property/></window>", QVS_E_NOTFOUND, 0, 1, 1, 0, L"*", 0},
  };
  for (const Case& c : cases) {
    CQVSEdit info(1, &set);
    // The third case has a child without readonly and expects 0, so reading a child resets the
    // flags it does not name; the first and fourth keep the 1.
    info.m_bMultiline = info.m_bReadOnly = 1;  // kept only when no child is read
    Open(reader, c.window);
    // This has to run before _LoadEditInfo, as it moves the reader past "property". Without such a
    // child, as in the third case, it still returns QVS_OK and the editinfo is found.
    ASSERT_EQ(doc()->_LoadCtrlProperty(&reader, &info), QVS_OK);
    EXPECT_EQ(CQVSBasicKindReader(*doc())._LoadEditInfo(&reader, &info), c.code) << c.window;
    EXPECT_EQ(info.m_marginLeft.m_value, c.marginLeft) << c.window;
    EXPECT_EQ(info.m_marginLeft.m_scaled, Scaled(c.marginLeft)) << c.window;
    EXPECT_EQ(info.m_bMultiline, c.multiline) << c.window;
    EXPECT_EQ(info.m_bReadOnly, c.readonly) << c.window;
    EXPECT_EQ(info.m_bNumber, c.number) << c.window;
    EXPECT_STREQ(info.m_strPasswordChar.GetString(), c.passwordChar) << c.window;
    EXPECT_EQ(info.m_ullEditBits, c.bits) << c.window;
    // A position other than 0 marks an info whose editinfo child was found.
    EXPECT_EQ(info.m_dwInfoPos != 0, c.code == QVS_OK) << c.window;
  }
  // The defaults; an empty "passwordchar" masks with '*'.
  CQVSEdit info(1, &set);
  EXPECT_EQ(info.GetType(), 57u);
  EXPECT_STREQ(info.m_strType.GetString(), L"edit");
  // One check covers all five flags, since a single one that is set makes the OR differ from 0.
  EXPECT_EQ(info.m_bMultiline | info.m_bReadOnly | info.m_bPassword | info.m_bWantReturn | info.m_bNumber, 0);
  EXPECT_EQ(info.m_marginLeft.m_scaled | info.m_marginRight.m_scaled, 0);
  EXPECT_EQ(info.GetPasswordChar(), L'*');
  info.m_strPasswordChar.Assign(L"");
  // The stored string stays empty and the getter supplies the '*'; of a longer string such as "#!"
  // it takes the first character.
  EXPECT_EQ(info.GetPasswordChar(), L'*');
  info.m_strPasswordChar.Assign(L"#!");
  EXPECT_EQ(info.GetPasswordChar(), L'#');
}

TEST_P(EditSkinTest, EditWindowsAndElementsOfALoadedDocument) {
  LoadWindows(
      "<window name=\"edit\" type=\"edit\"><property text=\"E\"/>"
      "<editinfo marginright=\"10\" prompt=\"Name\" password=\"true\"/></window>"
      "<window name=\"rich\" type=\"RichEdit\"><property/><editinfo multiline=\"true\"/></window>"
      "<window name=\"page\" type=\"dialog\"><edit id=\"e\" prompt=\"Mine\" number=\"true\" "
      "marginleft=\"4\"/>"
      "</window>");
  auto* edit = Window<CQVSEdit>(L"edit");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetType(), 57u);
  EXPECT_STREQ(edit->GetWindowClassName(), L"Edit");
  EXPECT_EQ(edit->m_marginRight.m_scaled, Scaled(10));
  // marginright is 0x2, prompt 0x80 and password 0x20.
  EXPECT_EQ(edit->m_ullEditBits, 0x2u | 0x80 | 0x20);

  auto* rich = Window<CQVSRichEdit>(L"rich");
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->GetType(), 74u);
  EXPECT_STREQ(rich->GetWindowClassName(), L"Richedit");
  // The type string keeps the spelling of the document, while the window class name has its own
  // fixed spelling.
  EXPECT_STREQ(rich->m_strType.GetString(), L"RichEdit");
  EXPECT_EQ(rich->m_bMultiline, 1);

  CQVSEditRoot root(1, &set);
  EXPECT_EQ(root.GetType(), 56u);
  EXPECT_STREQ(root.GetId().GetString(), L"Edit");
  EXPECT_STREQ(root.GetWindowClassName(), L"Edit");

  auto* page = Window<CQVSCtrl>(L"page");
  ASSERT_NE(page, nullptr);
  auto* element = dynamic_cast<CQVSDrawElementEditCtrl*>(page->FindElement(L"e", 25));
  ASSERT_NE(element, nullptr);
  // The element names no window in the XML, so "edit" is its default, and that is the name of the
  // first window loaded above.
  EXPECT_STREQ(element->GetWindowName().GetString(), L"edit");
  EXPECT_EQ(element->m_bNumber, 1);
  EXPECT_EQ(element->m_marginLeft.m_scaled, Scaled(4));
  EXPECT_EQ(element->m_ullEditBits, 0x80u | 0x200 | 0x1);
  // The element's object id leads to the very same info, not to a copy of it.
  ASSERT_EQ(set.FindObject(element->GetWindowObjId()), edit);

  // The element's explicit settings override a clone of the info; the rest stays the info's.
  std::unique_ptr<CQVSObject> clone(edit->Clone(edit->GetObjId()));
  auto* copy = dynamic_cast<CQVSEdit*>(clone.get());
  ASSERT_NE(copy, nullptr);
  // Bit 0x20 is missing from the element's bits, so this 0 must not reach the copy, whose password
  // stays 1.
  element->m_bPassword = 0;  // differs, but not set on the element
  // The data flows from the argument into the object called, although the name reads the other way
  // round.
  copy->CopyInfoDataTo(element);
  EXPECT_STREQ(copy->m_strPrompt.GetString(), L"Mine");
  EXPECT_EQ(copy->m_bNumber, 1);
  EXPECT_EQ(copy->m_marginLeft.m_value, 4);
  EXPECT_EQ(copy->m_marginLeft.m_scaled, Scaled(4));
  EXPECT_EQ(copy->m_marginRight.m_value, 10);
  EXPECT_EQ(copy->m_bPassword, 1);
  // The bits are joined: 0xA2 from the info and 0x281 from the element give 0x2A3, with prompt
  // (0x80) in both.
  EXPECT_EQ(copy->m_ullEditBits, 0x2u | 0x80 | 0x20 | 0x200 | 0x1);
  EXPECT_STREQ(copy->m_strText.GetString(), L"E");
  EXPECT_STREQ(edit->m_strPrompt.GetString(), L"Name");  // the info itself is untouched
}

TEST_P(EditSkinTest, RowsByNameReportTheirChangeFlags) {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    ULONGLONG bit;
    DWORD infoFlags;
    DWORD elementFlags;
  } const cases[] = {
      {L"marginleft", L"6", 0x1, 0x10, 0x10},     {L"MarginRight", L"6", 0x2, 0x10, 0x10},
      {L"multiline", L"true", 0x8, 0x1B, 0x19},   {L"readonly", L"true", 0x4, 0x1B, 0x10},
      {L"wantreturn", L"true", 0x10, 0x1B, 0x10}, {L"password", L"true", 0x20, 0x10, 0x10},
      {L"passwordchar", L"", 0x40, 0x1B, 0x10},   {L"prompt", L"p", 0x80, 0x1B, 0x10},
      {L"promptfont", L"f", 0x100, 0x1B, 0x10},
  };
  // Fresh objects for each row let the bits be compared exactly, with nothing left over from the
  // row before.
  for (const Case& c : cases) {
    CQVSEdit info(1, &set);
    CQVSDrawElementEditCtrl element(2, &set);
    DWORD flags = 0;
    ASSERT_EQ(info.PutPropText(c.name, c.value, L"API", &flags), QVS_OK) << c.name;
    // The same name can report different flags on an info and on an element: multiline gives 0x1B
    // here and 0x19 there, readonly 0x1B and 0x10.
    EXPECT_EQ(flags, c.infoFlags) << c.name;
    EXPECT_EQ(info.m_ullEditBits, c.bit) << c.name;
    flags = 0;
    ASSERT_EQ(element.PutPropText(c.name, c.value, L"API", &flags), QVS_OK) << c.name;
    EXPECT_EQ(flags, c.elementFlags) << c.name;
    EXPECT_EQ(element.RemoveProp(c.name, L"API", &flags), QVS_OK) << c.name;
    // Removing a row clears its bit, so the element no longer overrides the info with it.
    EXPECT_EQ(element.m_ullEditBits, 0u) << c.name;
  }
  CQVSEdit info(1, &set);
  ASSERT_EQ(info.PutPropText(L"marginleft", L"8", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.m_marginLeft.m_scaled, Scaled(8));
  CQVString text;
  // The prompt was not set on this info, yet GetPropText succeeds; QueryPropText, used in the next
  // case, is the call that looks to the derive parent.
  ASSERT_EQ(info.GetPropText(L"prompt", &text, nullptr, nullptr), QVS_OK);
  VARIANT v;
  VariantInit(&v);
  ULONGLONG* bits = nullptr;
  ULONGLONG mask = 0;
  ASSERT_EQ(info.GetPropVar(L"readonly", &v, &bits, &mask), QVS_OK);
  // The caller gets a pointer to the object's own bits along with the mask of the row, so it is
  // valid just as long as the info lives.
  EXPECT_EQ(bits, &info.m_ullEditBits);
  EXPECT_EQ(mask, 0x4u);
  // "number" is read and copied but known by no name.
  CQVSDrawElementEditCtrl element(2, &set);
  EXPECT_EQ(info.GetPropText(L"number", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(info.PutPropText(L"number", L"true", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(element.GetPropText(L"number", &text, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  // Base control names still answer.
  ASSERT_EQ(info.PutPropText(L"text", L"t", L"API", nullptr), QVS_OK);
  EXPECT_STREQ(info.m_strText.GetString(), L"t");
}

TEST_P(EditSkinTest, UnsetRowsAreQueriedFromTheDeriveParent) {
  LoadWindows(
      "<window name=\"base\" type=\"edit\"><editinfo prompt=\"Base\"/></window>"
      "<window name=\"child\" type=\"edit\" derive=\"base\"><editinfo readonly=\"true\"/></window>"
      "<window name=\"orphan\" type=\"edit\" derive=\"nowhere\"/>");
  auto* child = Window<CQVSEdit>(L"child");
  auto* orphan = Window<CQVSEdit>(L"orphan");
  ASSERT_NE(child, nullptr);
  // A derive name that matches no window does not stop the load; it shows up later, when an unset
  // row is queried.
  ASSERT_NE(orphan, nullptr);
  CQVString text;
  // The child has no prompt of its own, so the answer is the parent's; readonly below is set on
  // the child and comes from there.
  ASSERT_EQ(child->QueryPropText(L"prompt", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"Base");
  ASSERT_EQ(child->QueryPropText(L"readonly", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"true");
  // The failed parent look-up is reported as not found, and the info's own empty prompt is not
  // returned in its place.
  EXPECT_EQ(orphan->QueryPropText(L"prompt", &text, nullptr, nullptr), QVS_E_NOTFOUND);
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(orphan->QueryPropVar(L"type", &v, nullptr, nullptr), QVS_E_NOTFOUND);  // base rows as well
  VariantClear(&v);
}

TEST_P(EditSkinTest, CopiesKeepTheirClassAndData) {
  CQVSRichEdit rich(1, &set);
  rich.m_bNumber = 1;
  // The number flag has no name for PutPropText, so its value and its bit are set by hand.
  rich.m_ullEditBits = 0x200;
  ASSERT_EQ(rich.PutPropText(L"prompt", L"p", L"API", nullptr), QVS_OK);
  std::unique_ptr<CQVSObject> clone(rich.Clone(7));
  auto* copy = dynamic_cast<CQVSRichEdit*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), 74u);
  EXPECT_EQ(copy->m_bNumber, 1);
  EXPECT_STREQ(copy->m_strPrompt.GetString(), L"p");
  // 0x200 was set by hand and 0x80 came from writing the prompt; the clone carries both.
  EXPECT_EQ(copy->m_ullEditBits, 0x280u);
  // Onto a plain control info only the base data goes.
  CQVSCtrl plain(2, &set);
  rich.CopyTo(&plain);
  // The target remains a CQVSCtrl, which has no edit rows to fill, but its type string now reads
  // "richedit".
  EXPECT_STREQ(plain.m_strType.GetString(), L"richedit");

  CQVSDrawElementEditCtrl element(3, &set);
  ASSERT_EQ(element.PutPropText(L"wantreturn", L"true", L"API", nullptr), QVS_OK);
  std::unique_ptr<CQVSObject> elementClone(element.Clone(8));
  auto* elementCopy = dynamic_cast<CQVSDrawElementEditCtrl*>(elementClone.get());
  ASSERT_NE(elementCopy, nullptr);
  EXPECT_EQ(elementCopy->m_bWantReturn, 1);
  EXPECT_EQ(elementCopy->m_ullEditBits, 0x10u);
}

TEST_P(EditSkinTest, PromptFontPrefersTheCodePageVariantAndFollowsRewrites) {
  LoadDocument(
      "<theme><manifest/><dsfont><font id=\"both\"/><font id=\"both\" codepage=\"936\"/>"
      "<font id=\"plain\"/></dsfont></theme>");
  const DWORD both936 = set.FindFontId(L"both", 936);
  const DWORD plain = set.FindFontId(L"plain", 0);
  ASSERT_NE(both936, 0u);
  // The two fonts named "both" must be different objects, or the check for the preferred one below
  // would prove nothing.
  ASSERT_NE(both936, set.FindFontId(L"both", 0));
  CQVSEdit info(1, &set);
  EXPECT_EQ(info.GetPromptFontRes(), nullptr);  // no name
  // The leading '#' is not part of the font's id: "#both" finds the font "both", and "plain" is
  // found without it.
  ASSERT_EQ(info.PutPropText(L"promptfont", L"#both", L"API", nullptr), QVS_OK);
  ASSERT_NE(info.GetPromptFontRes(), nullptr);
  EXPECT_EQ(info.GetPromptFontRes()->GetObjId(), both936);
  // A rewrite drops the resolved font, so the new name is used.
  ASSERT_EQ(info.PutPropText(L"promptfont", L"plain", L"API", nullptr), QVS_OK);
  ASSERT_NE(info.GetPromptFontRes(), nullptr);
  // "plain" has no entry for code page 936, so the look-up falls back to the one without a code
  // page.
  EXPECT_EQ(info.GetPromptFontRes()->GetObjId(), plain);
  ASSERT_EQ(info.PutPropText(L"promptfont", L"late", L"API", nullptr), QVS_OK);
  EXPECT_EQ(info.GetPromptFontRes(), nullptr);
  EXPECT_EQ(info.m_dwPromptFontId, 0u);
  // Nothing cached, so a font loaded afterwards is found.
  std::ofstream(folder.NativePath("late.xml"))
      << "<theme><manifest/><dsfont><font id=\"late\"/></dsfont></theme>";
  // The ofstream above is a temporary, destroyed at the end of its statement, so the file is
  // flushed and closed before it is loaded here.
  ASSERT_EQ(set.LoadXMLFile(L"late.xml"), QVS_OK);
  // The property is not written again, so this call itself has to repeat the look-up that failed
  // before.
  EXPECT_NE(info.GetPromptFontRes(), nullptr);
}

}  // namespace
