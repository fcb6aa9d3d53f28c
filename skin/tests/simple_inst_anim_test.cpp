// An animated GIF in an image element of a skinned dialog: its frames reach
// the window thread and redraw it; hiding it ends the animation, showing it
// again starts it anew. Never cached.
#include <set>

#include "skin/tests/simple_inst_fixture.h"
#include "skin/tests/skin_image_fixture.h"
#include "testing/wait.h"

namespace {

class SimpleInstAnimTest : public simple_inst::SimpleInstTest {
 protected:
  // The colours the probe pixel showed while the window ran for a while (at most ms).
  std::set<uint32_t> ColoursSeen(int x, int y, size_t want, int ms) {
    std::set<uint32_t> seen;
    pelk::testing::WaitUntil(
        [&] {
          pelk::testing::Pump();
          seen.insert(Pixel(pelk::testing::CaptureWindowImage(dlg), x, y));
          return seen.size() >= want;
        },
        ms);
    return seen;
  }
};

uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

TEST_F(SimpleInstAnimTest, FramesRedrawTheElementOnTheWindowThreadUntilItIsHidden) {
  skin_image_test::WriteBytes(folder.NativePath("anim.gif"), skin_image_test::GifBytes({2, 2, 2}));
  ASSERT_NE(Show("<image name=\"anim\" left=\"10\" top=\"10\" width=\"8\" height=\"8\" picfile=\"anim\" "
                 "paintmode=\"stretch\"/>",
                 "<dsimage><image id=\"anim\" value=\"anim.gif\"/></dsimage>"),
            nullptr);
  auto* inst = Find<CQVSDrawElementImageInst>(L"anim");
  ASSERT_NE(inst, nullptr);
  ASSERT_NE(inst->GetLoadedImage(), nullptr);
  CQVSImage* image = inst->GetLoadedImage();
  EXPECT_EQ(image->GetFrameCount(), 3u);

  const auto& palette = skin_image_test::GifPalette();
  const std::set<uint32_t> frames{Rgb(palette[0]), Rgb(palette[1]), Rgb(palette[2])};
  EXPECT_EQ(ColoursSeen(14, 14, 3, 20000), frames);
  EXPECT_FALSE(inst->HasCachedPicture());

  // Hidden: the listener goes and the thread with it.
  ASSERT_EQ(inst->SetProp(L"visible", L"false", nullptr, 0), QVS_OK);
  EXPECT_TRUE(pelk::testing::WaitUntil(
      [&] {
        pelk::testing::Pump();
        return !image->IsThreadRunning();
      },
      20000));
  // Shown and drawn again: frames come back.
  ASSERT_EQ(inst->SetProp(L"visible", L"true", nullptr, 0), QVS_OK);
  pelk::testing::Pump();
  EXPECT_EQ(ColoursSeen(14, 14, 3, 20000), frames);
  EXPECT_TRUE(image->IsThreadRunning());

  // Hidden without a property write: the next frame finds it hidden, the
  // listener answers 0 and the thread ends by itself; a draw resumes it.
  ASSERT_EQ(inst->SetVisible(FALSE, nullptr, 0), QVS_OK);
  EXPECT_TRUE(pelk::testing::WaitUntil(
      [&] {
        pelk::testing::Pump();
        return !image->IsThreadRunning();
      },
      20000));
  EXPECT_FALSE(inst->WantsFrames());
  ASSERT_EQ(inst->SetVisible(TRUE, nullptr, 0), QVS_OK);
  pelk::testing::Pump();
  EXPECT_EQ(ColoursSeen(14, 14, 3, 20000), frames);
}

}  // namespace
