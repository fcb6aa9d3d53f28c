// Frames of animated images handed from the animation thread to the window
// thread of a skinned window, which selects and draws them.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <vector>

#include "skin/instances/image_frame_relay.h"
#include "skin/model/skin_image.h"
#include "skin/tests/skin_image_fixture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/toolkit/qv_dc.h"
#include "testing/wait.h"

namespace {

using skinned_dialog::SkinnedDialogTest;

// Registers sinks under tokens, posts frame numbers to a skinned dialog with such a token, and
// pumps messages so that each number reaches the sink behind its token. In the animated test the
// animation thread enters through Poster::Post and only posts; DrawingSink selects and draws
// inside Pump on the test's thread. The sinks' fields therefore need no lock. A sink must stay
// alive until it is unregistered.
struct RecordingSink : CQVSFrameSink {
  void OnImageFrame(UINT frame) override { frames.push_back(frame); }
  std::vector<UINT> frames;
};

using SkinImageRelayTest = SkinnedDialogTest;

TEST_F(SkinImageRelayTest, FramesPostedToASkinnedWindowReachTheirSinkOnly) {
  HWND dlg = SkinnedDialog();
  ASSERT_NE(dlg, nullptr);
  RecordingSink first, second;
  const UINT_PTR a = QvsRegisterFrameSink(&first);
  const UINT_PTR b = QvsRegisterFrameSink(&second);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(QvsImageFrameMessage(), 0u);

  // The two sinks get different frame numbers, so a message delivered to the wrong one would show.
  // The two refused posts, with token 0 and with no window, must add nothing.
  EXPECT_TRUE(QvsPostImageFrame(dlg, a, 2));
  EXPECT_TRUE(QvsPostImageFrame(dlg, b, 1));
  EXPECT_FALSE(QvsPostImageFrame(dlg, 0, 1));
  EXPECT_FALSE(QvsPostImageFrame(nullptr, a, 1));
  pelk::testing::Pump();
  EXPECT_EQ(first.frames, (std::vector<UINT>{2}));
  EXPECT_EQ(second.frames, (std::vector<UINT>{1}));

  // A sink gone before its message arrives is not called.
  EXPECT_TRUE(QvsPostImageFrame(dlg, a, 0));
  // The message is already queued here, so the token has to be looked up on delivery, not when
  // posting.
  QvsUnregisterFrameSink(a);
  pelk::testing::Pump();
  EXPECT_EQ(first.frames, (std::vector<UINT>{2}));
  QvsUnregisterFrameSink(b);
  EXPECT_NE(QvsRegisterFrameSink(&first), a);  // never reused
}

// The animation thread only announces frames; the window thread selects each
// one and draws it while the thread keeps running (run under TSan too).
class DrawingSink : public CQVSFrameSink {
 public:
  explicit DrawingSink(CQVSImage* image) : m_image(image) { EXPECT_EQ(m_dc.Create(nullptr, 4, 4), 1); }
  void OnImageFrame(UINT frame) override {
    EXPECT_EQ(m_image->SelectFrame(frame), 1);
    // Black is not in the GIF palette, so a Draw that reports success but paints nothing is
    // counted as a wrong colour.
    m_dc.FillColorRect(0, 0, 4, 4, RGB(0, 0, 0));
    EXPECT_EQ(m_image->Draw(m_dc, 0, 0, 4, 4, 0, 0, 4, 4, FALSE, 0, QVS_IMAGE_PLAIN), 1);
    if (GetPixel(m_dc, 1, 1) != skin_image_test::GifPalette()[frame]) ++wrongColours;
    seen.insert(frame);
    ++count;
  }
  std::set<UINT> seen;
  int count = 0;
  int wrongColours = 0;

 private:
  CQVSImage* m_image;
  CQVMemDC m_dc;
};

// Context for a plain function callback. Post answers 1 while the window accepts the message and 0
// once a post is refused.
struct Poster {
  static int Post(int /*reason*/, void* context) {
    auto* self = static_cast<Poster*>(context);
    return QvsPostImageFrame(self->hwnd, self->token, self->image->GetCurrentFrame()) ? 1 : 0;
  }
  HWND hwnd;
  UINT_PTR token;
  CQVSImage* image;
};

TEST_F(SkinImageRelayTest, AnimatedFramesAreSelectedAndDrawnOnTheWindowThread) {
  HWND dlg = SkinnedDialog();
  ASSERT_NE(dlg, nullptr);
  skin_image_test::WriteBytes(folder.NativePath("anim.gif"), skin_image_test::GifBytes({1, 1, 1}));
  CQVSImage image(nullptr, nullptr);
  ASSERT_EQ(image.Load(folder.Path(L"anim.gif").c_str()), 1);

  DrawingSink sink(&image);
  Poster poster{dlg, QvsRegisterFrameSink(&sink), &image};
  CQVSImageFrameListener listener;
  listener.callback = &Poster::Post;
  listener.context = &poster;
  listener.active = 1;
  const int id = image.AddListener(&listener);
  // Pumping inside the condition is what lets sink.count grow. Twelve draws of a three-frame GIF
  // at 10 ms a frame make about four rounds.
  EXPECT_TRUE(pelk::testing::WaitUntil(
      [&] {
        pelk::testing::Pump();
        return sink.count >= 12 && sink.seen.size() == 3;
      },
      20000));
  // Order matters: removing the only listener stops the thread, Pump then delivers frames already
  // posted while sink and image still exist, and only then is the token dropped.
  image.RemoveListener(id);
  EXPECT_FALSE(image.IsThreadRunning());
  pelk::testing::Pump();
  QvsUnregisterFrameSink(poster.token);
  EXPECT_EQ(sink.wrongColours, 0);
}

}  // namespace
