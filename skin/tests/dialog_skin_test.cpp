// The dialog kind: "dialoginfo" at each screen density, its sizes answered by
// name only as reads, copies, and sizes that "derive" does not carry.
#include <gtest/gtest.h>

#include <memory>

#include "skin/ctrlskins/dialog_skin.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

// Each test loads a few small windows from XML through the density fixture, then compares the
// loaded sizes with the values from the XML and with Scaled() of them.
class DialogSkinTest : public DpiSkinSetTest {
 protected:
  CQVSDialog* Dialog(const wchar_t* name) { return Window<CQVSDialog>(name); }
};
QVS_DPI_SUITE(DialogSkinTest);

TEST_P(DialogSkinTest, DialogInfoSizesAreScaledAndReadByName) {
  // "dlg" puts dialoginfo after property, "bare" has no child elements and "early" puts dialoginfo
  // first. The attributes cover two good numbers, a non-number and an empty value.
  LoadWindows(
      "<window name=\"dlg\" type=\"dialog\"><property/>"
      "<dialoginfo minwidth=\"300\" captionheight=\"30\" maxheight=\"x\" clientstarty=\"\"/></window>"
      "<window name=\"bare\" type=\"dialog\"/>"
      "<window name=\"early\" type=\"dialog\"><dialoginfo minwidth=\"1\"/><property/></window>");
  CQVSDialog* dlg = Dialog(L"dlg");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetType(), 55u);
  EXPECT_STREQ(dlg->GetWindowClassName(), L"#32770");
  EXPECT_EQ(dlg->m_minWidth.m_value, 300);
  EXPECT_EQ(dlg->m_minWidth.m_scaled, Scaled(300));
  EXPECT_EQ(dlg->m_captionHeight.m_scaled, Scaled(30));
  EXPECT_EQ(dlg->m_maxHeight.m_value, 0);
  // The sum is 0x91. The masks checked below give 0x10 to minwidth and 0x1 to captionheight, so
  // 0x80 comes from one of the other two attributes and the remaining one sets no bit.
  EXPECT_EQ(dlg->m_ullDialogBits, 0x10u | 0x1 | 0x80);
  EXPECT_NE(dlg->m_dwInfoPos, 0u);
  // A dialoginfo placed before property is not read: "early" ends like "bare", with no bits set
  // and its minwidth of 1 dropped.
  for (const wchar_t* name : {L"bare", L"early"}) {
    ASSERT_NE(Dialog(name), nullptr) << name;
    EXPECT_EQ(Dialog(name)->m_ullDialogBits, 0u) << name;
    EXPECT_EQ(Dialog(name)->m_minWidth.m_scaled, 0) << name;
  }

  CQVString text;
  ULONGLONG* bits = nullptr;
  ULONGLONG mask = 0;
  // The lookup ignores case and answers the unscaled 300. The caller also gets the address of the
  // dialog's own bit field and the mask for this size.
  ASSERT_EQ(dlg->GetPropText(L"MinWidth", &text, &bits, &mask), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"300");
  EXPECT_EQ(bits, &dlg->m_ullDialogBits);
  EXPECT_EQ(mask, 0x10u);
  VARIANT v;
  VariantInit(&v);
  ASSERT_EQ(dlg->GetPropVar(L"captionheight", &v, nullptr, &mask), QVS_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 30);
  EXPECT_EQ(mask, 0x1u);
  // Everything else is the base control's, which knows none of the sizes.
  EXPECT_EQ(dlg->PutPropText(L"minwidth", L"5", L"API", nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(dlg->QueryPropVar(L"captionheight", &v, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(dlg->RemoveProp(L"minwidth", L"API", nullptr), QVS_E_NOTSUPPORTED);
  // The refused write and removal must leave the stored size untouched.
  EXPECT_EQ(dlg->m_minWidth.m_value, 300);
  ASSERT_EQ(dlg->GetPropText(L"type", &text, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(text.GetString(), L"dialog");
}

TEST_P(DialogSkinTest, CopiesCarryTheSizesButDeriveDoesNot) {
  LoadWindows(
      "<window name=\"base\" type=\"dialog\"><property text=\"T\"/><dialoginfo maxwidth=\"640\"/></window>"
      "<window name=\"child\" type=\"dialog\" derive=\"base\"><dialoginfo minheight=\"20\"/></window>");
  CQVSDialog* child = Dialog(L"child");
  ASSERT_NE(child, nullptr);
  std::unique_ptr<CQVSObject> clone(child->Clone(child->GetObjId()));
  auto* copy = dynamic_cast<CQVSDialog*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_minHeight.m_scaled, Scaled(20));
  EXPECT_EQ(copy->m_ullDialogBits, 0x40u);
  // The chain is run by hand on the copy. The base's text "T" arrives, while its maxwidth of 640
  // and that size's bit do not.
  set.ApplyDeriveChain(copy, L"base");
  EXPECT_STREQ(copy->m_strText.GetString(), L"T");  // the base control data is inherited
  EXPECT_EQ(copy->m_maxWidth.m_value, 0);
  EXPECT_EQ(copy->m_ullDialogBits, 0x40u);

  CQVSDialogRoot root(1, &set);
  EXPECT_EQ(root.GetType(), 54u);
  EXPECT_STREQ(root.GetId().GetString(), L"Dialog");
  std::unique_ptr<CQVSObject> rootClone(root.Clone(2));
  // The root reports type 54, yet its clone must be usable as a CQVSDialog.
  EXPECT_NE(dynamic_cast<CQVSDialog*>(rootClone.get()), nullptr);
}

}  // namespace
