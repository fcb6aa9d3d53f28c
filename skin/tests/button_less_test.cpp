// Windowless buttons driven by real clicks: a check box toggles, a radio
// button checks and unchecks the others of its group (the group's name
// compared without case), and the skin shows the check; the control's
// properties reach its elements or its skin.
#include <gtest/gtest.h>

#include "skin/ctrlskins/button_skin.h"
#include "skin/tests/btnless_fixture.h"

namespace btnless {
namespace {

class ButtonLessTest : public BtnLessTest {
 protected:
  static DWORD StateBits(CQVSWndless* control) {
    DWORD bits = 0;
    control->GetPxyStateBits(&bits);
    return bits;
  }
  static int CheckState(CQVSButtonLess* button) { return button->GetButtonSkin()->m_nButtonState; }
};

TEST_F(ButtonLessTest, CheckBoxTogglesUnderClicks) {
  ASSERT_NE(Host(), nullptr);
  auto* box = MakeWndless<CQVSButtonLess>(L"lesscheck", L"check", 101);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetButtonSkin(), nullptr);
  EXPECT_EQ(FacePixel(box), kFace);
  for (const bool checked : {true, false}) {
    SCOPED_TRACE(checked ? "first click" : "second click");
    ClickOn(box);
    EXPECT_EQ(CheckState(box), checked ? 1 : 0);
    EXPECT_EQ((StateBits(box) & 0x80) != 0, checked);
    EXPECT_EQ(FacePixel(box), checked ? kCheckMark : kFace);
  }
  // An indeterminate box becomes unchecked.
  ASSERT_EQ(box->SetSkinProp(L"buttonstate", L"indeterminate"), QVS_OK);
  ClickOn(box);
  EXPECT_EQ(CheckState(box), 0);
}

TEST_F(ButtonLessTest, ARadioButtonUnchecksOnlyItsOwnGroup) {
  ASSERT_NE(Host(), nullptr);
  auto* upper = MakeWndless<CQVSButtonLess>(L"lessradioA", L"ra", 102);
  auto* lower = MakeWndless<CQVSButtonLess>(L"lessradioa", L"raa", 103);
  auto* other = MakeWndless<CQVSButtonLess>(L"lessradioB", L"rb", 104);
  ASSERT_TRUE(upper && lower && other);
  const struct {
    const char* name;
    CQVSButtonLess* clicked;
    int upper, lower, other;  // the check states afterwards
  } steps[] = {
      {"A", upper, 1, 0, 0},
      {"B, another group", other, 1, 0, 1},
      {"a, A's group without case", lower, 0, 1, 1},
      {"a again: a radio button only checks", lower, 0, 1, 1},
      {"A", upper, 1, 0, 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    ClickOn(step.clicked);
    EXPECT_EQ(CheckState(upper), step.upper);
    EXPECT_EQ(CheckState(lower), step.lower);
    EXPECT_EQ(CheckState(other), step.other);
    EXPECT_EQ(FacePixel(lower), step.lower ? kCheckMark : kFace);
  }
}

TEST_F(ButtonLessTest, PropertiesGoToTheirElementsOrTheSkin) {
  ASSERT_NE(Host(), nullptr);
  auto* box = MakeWndless<CQVSButtonLess>(L"lesscheck", L"check", 101);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->SetSkinProp(L"text", L"Go"), QVS_OK);
  CQVSDrawElementInst* text = box->GetInstance()->FindInstance(L"text");
  ASSERT_NE(text, nullptr);
  CQVString content;
  ASSERT_EQ(text->GetProp(L"content", &content), QVS_OK);
  EXPECT_STREQ(content.GetString(), L"Go");
  // The skin holds no element "icon".
  EXPECT_EQ(box->SetSkinProp(L"icon", L"go.png"), QVS_E_WNDNOTFOUND);
  ASSERT_EQ(box->SetSkinProp(L"group", L"G"), QVS_OK);
  EXPECT_STREQ(box->GetButtonSkin()->m_strGroup.GetString(), L"G");
}

}  // namespace
}  // namespace btnless
