// Recolouring a skinned window through the exports: a skin whose colour style
// is "global" shows through the manager's matrix while the target differs
// from the source; clearing gives the plain colours back.
#include "skin/api/imaging_exports.h"
#include "skin/tests/skinned_dialog_fixture.h"

namespace {

using skinned_dialog::DialogSkinDesc;

class ImagingRecolourTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void TearDown() override {
    qvsSetSourceHls(0, 0, 0);
    qvsClearHls();
    SkinnedDialogTest::TearDown();
  }
  // The client background (white) inside the skinned dialog.
  uint32_t ClientProbe(HWND dlg) {
    pelk::testing::Pump();
    return pelk::testing::CaptureWindowImage(dlg).Pixel(60, 60);
  }
};

TEST_F(ImagingRecolourTest, SetHlsRecoloursAGlobalStyleWindowAndClearHlsRestoresIt) {
  HWND dlg = SkinnedDialog(DialogSkinDesc{.property = "colorstyle=\"global\""});
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(qvsSetSourceColor(RGB(255, 0, 0)), QVS_OK);  // (0, 120, 240)
  EXPECT_EQ(ClientProbe(dlg), 0xFFFFFFu) << "target equals source: plain colours";

  // Lightness 120 of 239 halves every channel; hue and saturation stay off.
  ASSERT_EQ(qvsSetHls(-1, 120, -1), QVS_OK);
  const uint32_t dimmed = ClientProbe(dlg);
  for (int shift : {0, 8, 16})
    EXPECT_NEAR(static_cast<int>((dimmed >> shift) & 0xFF), 128, 2) << std::hex << dimmed;

  ASSERT_EQ(qvsClearHls(), QVS_OK);
  EXPECT_EQ(ClientProbe(dlg), 0xFFFFFFu) << "the identity matrix again";
}

}  // namespace
