// The animation kind: "animateinfo" defaults, switches, scaled frame sizes and
// integers, and copies.
#include <gtest/gtest.h>

#include <memory>

#include "skin/ctrlskins/animation_skin.h"
#include "skin/loader/basic_kind_reader.h"
#include "skin/tests/skin_dpi_fixture.h"

namespace {

// Feeds small window markup strings through the loader into a fresh animation object and compares
// the resulting fields, then those of a clone. The order matters: Open positions the shared
// reader, _LoadCtrlProperty handles the common part, and _ReadAnimateInfoData runs only if an
// animateinfo child is found after that. The checks at the end cover type numbers, names and a
// refused property write.
class AnimationSkinTest : public DpiSkinSetTest {
 protected:
  CMarkup reader;
};
QVS_DPI_SUITE(AnimationSkinTest);

TEST_P(AnimationSkinTest, AnimateInfoOfAWindow) {
  struct Case {
    const wchar_t* window;
    int start;
    int cycle;
    int width;
    int height;
    int delay;
    int frames;
    // The second case gives six attributes but expects five bits, so a bit does not simply follow
    // from an attribute being present.
    ULONGLONG bits;
  } const cases[] = {
      {L"<window><property/></window>", 1, 1, 0, 0, 0, 0, 0},
      {L"<window><property/><animateinfo start=\"FALSE\" cycle=\"maybe\" width=\"40\" height=\"20\" "
       L"delaytime=\"100ms\" nframecount=\"\"/></window>",
       0, 1, 40, 20, 100, 0, 0x1 | 0x2 | 0x4 | 0x8 | 0x10},
      {L"<window><animateinfo nframecount=\"x\"/><property/></window>", 1, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    CQVSAnimation info(1, &set);
    Open(reader, c.window);
    ASSERT_EQ(doc()->_LoadCtrlProperty(&reader, &info), QVS_OK);
    // FindChildElem searches forward from the current child, so an animateinfo placed before
    // property, as in the third case, is not found and the defaults stay.
    if (reader.FindChildElem(L"animateinfo")) {
      EXPECT_EQ(CQVSBasicKindReader(*doc())._ReadAnimateInfoData(&reader, &info), QVS_OK);
    }
    EXPECT_EQ(info.m_bStart, c.start) << c.window;
    EXPECT_EQ(info.m_bCycle, c.cycle) << c.window;
    EXPECT_EQ(info.m_width.m_value, c.width) << c.window;
    EXPECT_EQ(info.m_width.m_scaled, Scaled(c.width)) << c.window;
    EXPECT_EQ(info.m_height.m_scaled, Scaled(c.height)) << c.window;
    EXPECT_EQ(info.m_nDelayTime, c.delay) << c.window;
    EXPECT_EQ(info.m_nFrameCount, c.frames) << c.window;
    EXPECT_EQ(info.m_ullAnimateBits, c.bits) << c.window;

    std::unique_ptr<CQVSObject> clone(info.Clone(2));
    auto* copy = dynamic_cast<CQVSAnimation*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_bStart, c.start);
    EXPECT_EQ(copy->m_height.m_value, c.height);
    EXPECT_EQ(copy->m_ullAnimateBits, c.bits);
  }
  CQVSAnimation info(1, &set);
  EXPECT_EQ(info.GetType(), 48u);
  EXPECT_STREQ(info.GetWindowClassName(), L"SysAnimate32");
  // The fields have no names.
  EXPECT_EQ(info.PutPropText(L"delaytime", L"5", L"API", nullptr), QVS_E_NOTSUPPORTED);
  CQVSAnimationRoot root(2, &set);
  EXPECT_EQ(root.GetType(), 47u);
  EXPECT_STREQ(root.GetId().GetString(), L"Animation");
}

}  // namespace
