// The slider kind: "sliderinfo" orientation names and copies.
#include <gtest/gtest.h>

#include <memory>

#include "skin/ctrlskins/slider_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/tests/skin_set_fixture.h"

namespace {

class SliderSkinTest : public SkinSetTest {
 protected:
  CMarkup reader;
};

TEST_F(SliderSkinTest, SliderInfoOrientation) {
  // Bit 0x1 tells a recognised orientation from an absent one: "undef" is a known name, so it sets
  // the bit though the value equals the default, while "vertical" and "" match no name and leave 0
  // with the load still QVS_OK. Only a missing "sliderinfo" gives QVS_E_NOTFOUND.
  struct Case {
    const wchar_t* window;
    int code;
    int orient;
    ULONGLONG bits;
  } const cases[] = {
      {L"<window><property/></window>", QVS_E_NOTFOUND, QVS_SLIDER_UNDEF, 0},
      {L"<window><property/><sliderinfo orient=\"Vert\"/></window>", QVS_OK, QVS_SLIDER_VERT, 0x1},
      {L"<window><sliderinfo orient=\"HORZ\"/></window>", QVS_OK, QVS_SLIDER_HORZ, 0x1},
      {L"<window><sliderinfo orient=\"undef\"/></window>", QVS_OK, QVS_SLIDER_UNDEF, 0x1},
      {L"<window><sliderinfo orient=\"vertical\"/></window>", QVS_OK, QVS_SLIDER_UNDEF, 0},
      {L"<window><sliderinfo orient=\"\"/></window>", QVS_OK, QVS_SLIDER_UNDEF, 0},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so a bit or orientation set by one cannot satisfy the next.
    CQVSSlider info(1, &set);
    Open(reader, c.window);
    // Has to succeed without a "property" child too, as in the last four cases.
    ASSERT_EQ(doc()->_LoadCtrlProperty(&reader, &info), QVS_OK);
    EXPECT_EQ(CQVSBasicKindReader(*doc())._LoadSliderInfo(&reader, &info), c.code) << c.window;
    EXPECT_EQ(info.m_nOrient, c.orient) << c.window;
    EXPECT_EQ(info.m_ullSliderBits, c.bits) << c.window;
    // The test owns the clone and frees it through the base pointer.
    std::unique_ptr<CQVSObject> clone(info.Clone(2));
    auto* copy = dynamic_cast<CQVSSlider*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_nOrient, c.orient);
    EXPECT_EQ(copy->m_ullSliderBits, c.bits);
  }
  CQVSSlider info(1, &set);
  EXPECT_EQ(info.GetType(), 79u);
  EXPECT_STREQ(info.GetWindowClassName(), L"msctls_trackbar32");
  // The orientation is read from its field; as property text the name is refused.
  EXPECT_EQ(info.GetPropText(L"orient", nullptr, nullptr, nullptr), QVS_E_NOTSUPPORTED);
  CQVSSliderRoot root(2, &set);
  EXPECT_EQ(root.GetType(), 78u);
  EXPECT_STREQ(root.GetId().GetString(), L"Slider");
}

}  // namespace
