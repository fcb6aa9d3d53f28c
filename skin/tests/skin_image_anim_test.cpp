// The animation of multi-frame images: delays from the frame-delay property,
// the frame order, listeners, the thread ending by itself or being stopped.
#include <gtest/gtest.h>

#include <chrono>

#include "skin/model/skin_image.h"
#include "skin/tests/skin_image_fixture.h"
#include "testing/temp_program_folder.h"
#include "testing/wait.h"

namespace {

using skin_image_test::FrameRecorder;
using skin_image_test::GifBytes;

class SkinImageAnimTest : public ::testing::Test {
 protected:
  // An image loaded from a GIF with these frame delays.
  void LoadGif(CQVSImage& image, const std::vector<int>& delays) {
    skin_image_test::WriteBytes(folder.NativePath("anim.gif"), GifBytes(delays));
    ASSERT_EQ(image.Load(folder.Path(L"anim.gif").c_str()), 1);
  }

  pelk::testing::TempProgramFolder folder;
};

TEST_F(SkinImageAnimTest, FramesAndDelaysAreReadWhenDecoded) {
  struct Case {
    std::vector<int> delays;
    UINT frames;
    bool animated;
  };
  const Case cases[] = {{{1000, 0, 1000}, 3, true}, {{7}, 1, false}};
  for (const Case& c : cases) {
    CQVSImage image(nullptr, nullptr);
    LoadGif(image, c.delays);
    EXPECT_EQ(image.GetFrameCount(), c.frames);
    EXPECT_EQ(image.IsAnimated(), c.animated);
    EXPECT_EQ(image.GetWidth(), 4u);
    const std::vector<UINT> expected =
        c.animated ? std::vector<UINT>(c.delays.begin(), c.delays.end()) : std::vector<UINT>();
    EXPECT_EQ(image.GetDelays(), expected);
  }
}

TEST_F(SkinImageAnimTest, ASingleFrameStartsNoThread) {
  CQVSImage image(nullptr, nullptr);
  LoadGif(image, {7});
  FrameRecorder first(&image), second(&image);
  EXPECT_EQ(image.AddListener(&first.listener), 0);
  EXPECT_EQ(image.AddListener(&second.listener), 1);
  EXPECT_FALSE(image.IsThreadRunning());
  EXPECT_EQ(image.StartAnimation(), 1);
  EXPECT_FALSE(image.IsThreadRunning());
  image.RemoveListener(0);
  image.RemoveListener(1);
  EXPECT_TRUE(first.Frames().empty());
  EXPECT_TRUE(second.Frames().empty());
}

TEST_F(SkinImageAnimTest, AnUnloadedImageStartsNothing) {
  CQVSImage image(nullptr, nullptr);
  EXPECT_EQ(image.StartAnimation(), 0);
  FrameRecorder recorder(&image);
  EXPECT_EQ(image.AddListener(&recorder.listener), 0);
  EXPECT_FALSE(image.IsThreadRunning());
}

// The pause after frame k is the delay of frame k + 1: frame 1's delay of 0
// follows frame 0 at once, then frame 2's delay of 10 s holds the thread,
// and removing the last listener stops it there at once.
TEST_F(SkinImageAnimTest, AZeroDelayMovesOnAtOnceAndAStopCutsALongDelay) {
  CQVSImage image(nullptr, nullptr);
  LoadGif(image, {1000, 0, 1000});
  image.AddRef();
  FrameRecorder recorder(&image);
  EXPECT_EQ(image.AddListener(&recorder.listener), 0);
  EXPECT_TRUE(image.IsThreadRunning());
  ASSERT_TRUE(recorder.WaitForCalls(2, 5000));
  EXPECT_EQ(recorder.Frames(), (std::vector<UINT>{0, 1}));

  const auto start = std::chrono::steady_clock::now();
  image.RemoveListener(0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(image.IsThreadRunning());
  EXPECT_TRUE(image.IsLoaded());
  EXPECT_EQ(image.GetRefCount(), 1);
  EXPECT_EQ(recorder.Frames(), (std::vector<UINT>{0, 1}));
}

// Frames wrap after the last; when every listener answers 0 the thread ends
// by itself, and resuming the listener starts a new thread at frame 0.
TEST_F(SkinImageAnimTest, ListenersAnsweringZeroEndTheThreadAndAResumeStartsAtFrameZero) {
  CQVSImage image(nullptr, nullptr);
  LoadGif(image, {0, 0, 0});
  FrameRecorder recorder(&image, 7);
  const int id = image.AddListener(&recorder.listener);
  ASSERT_TRUE(pelk::testing::WaitUntil([&] { return !image.IsThreadRunning(); }, 10000));
  EXPECT_EQ(recorder.Frames(), (std::vector<UINT>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(recorder.listener.active.load(), 0);

  recorder.KeepFor(9);
  image.ResumeListener(id);
  ASSERT_TRUE(recorder.WaitForCalls(9));
  ASSERT_TRUE(pelk::testing::WaitUntil([&] { return !image.IsThreadRunning(); }, 10000));
  EXPECT_EQ(recorder.Frames(), (std::vector<UINT>{0, 1, 2, 0, 1, 2, 0, 0, 1}));
  image.RemoveListener(id);
}

// One listener still answering keeps the thread for both; the one that
// answered 0 is called no more.
TEST_F(SkinImageAnimTest, AListenerAnsweringZeroIsLeftOutWhileAnotherKeepsTheThread) {
  CQVSImage image(nullptr, nullptr);
  LoadGif(image, {0, 0, 0});
  FrameRecorder quits(&image, 1), stays(&image, 6);
  image.AddListener(&quits.listener);
  image.AddListener(&stays.listener);
  ASSERT_TRUE(pelk::testing::WaitUntil([&] { return !image.IsThreadRunning(); }, 10000));
  EXPECT_EQ(quits.Frames().size(), 1u);
  const std::vector<UINT> frames = stays.Frames();
  ASSERT_EQ(frames.size(), 6u);
  for (size_t k = 1; k < frames.size(); ++k) EXPECT_EQ(frames[k], (frames[k - 1] + 1) % 3);
}

// Destroying an image whose thread sits in a long delay ends the thread.
TEST_F(SkinImageAnimTest, DestroyingAnAnimatingImageStopsItsThread) {
  auto image = std::make_unique<CQVSImage>(nullptr, nullptr);
  LoadGif(*image, {1000, 1000});
  FrameRecorder recorder(image.get());
  image->AddListener(&recorder.listener);
  ASSERT_TRUE(recorder.WaitForCalls(1));
  const auto start = std::chrono::steady_clock::now();
  image.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(recorder.Frames(), (std::vector<UINT>{0}));
}

}  // namespace
