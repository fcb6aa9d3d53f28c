// Drawing images through a colour key and the colour matrices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "skin/model/recolour.h"
#include "skin/model/skin_image.h"
#include "skin/model/skin_set.h"
#include "skin/tests/skin_image_fixture.h"
#include "skin/toolkit/qv_dc.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

namespace {

using skin_image_test::SavePng;

// Draws a picture one pixel high and reads it back, so that entry x of the result answers to
// colour x of the row loaded. LoadRow has to come before DrawRow, which takes its width from the
// loaded image; one loaded row can be drawn many times with different keys and matrix modes.
class SkinImageDrawTest : public ::testing::Test {
 protected:
  // Loads a picture of one row of these opaque colours.
  void LoadRow(const std::vector<COLORREF>& colours) {
    Gdiplus::Bitmap bitmap(static_cast<INT>(colours.size()), 1);
    for (size_t x = 0; x < colours.size(); ++x) {
      const COLORREF c = colours[x];
      bitmap.SetPixel(static_cast<INT>(x), 0, Gdiplus::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    ASSERT_EQ(image.Load(SavePng(folder, bitmap, L"row.png").c_str()), 1);
  }
  // Draws the picture 1:1 on white; the pixels of the row drawn.
  std::vector<COLORREF> DrawRow(BOOL useKey, COLORREF key, int matrixMode) {
    const int width = static_cast<int>(image.GetWidth());
    CQVMemDC dc;
    EXPECT_EQ(dc.Create(nullptr, width, 1), 1);
    // The white shows through wherever the key leaves a pixel out.
    dc.FillColorRect(0, 0, width, 1, RGB(255, 255, 255));
    EXPECT_EQ(image.Draw(dc, 0, 0, width, 1, 0, 0, width, 1, useKey, key, matrixMode), 1);
    std::vector<COLORREF> row;
    for (int x = 0; x < width; ++x) row.push_back(GetPixel(dc, x, 0));
    return row;
  }

  pelk::testing::TempProgramFolder folder;
  // Declared after folder, so it is destroyed before the folder that holds its file.
  CQVSImage image{nullptr, nullptr};
};

// Compares channel by channel; the small default tolerance absorbs rounding in the matrix
// arithmetic.
bool Near(COLORREF a, COLORREF b, int tolerance = 2) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST_F(SkinImageDrawTest, AColourKeyTakesExactlyOneColour) {
  // The neighbours differ from the key by one step in a single channel, so a key with any
  // tolerance would take them too.
  const COLORREF key = RGB(255, 0, 255), red = RGB(254, 0, 255), blue = RGB(255, 0, 254);
  LoadRow({key, red, blue});
  EXPECT_EQ(DrawRow(TRUE, key, QVS_IMAGE_PLAIN), (std::vector<COLORREF>{RGB(255, 255, 255), red, blue}));
  EXPECT_EQ(DrawRow(FALSE, key, QVS_IMAGE_PLAIN), (std::vector<COLORREF>{key, red, blue}));
}

// The colour through the matrix the window manager holds now.
COLORREF ThroughManagerMatrix(COLORREF c) {
  const float(&m)[5][5] = CQVSSet::Recolour().GetColorMatrix();
  // The colour is a row vector: the fourth entry is full opacity, and the constant 1 at the end
  // adds the matrix's last row as an offset.
  const float in[5] = {GetRValue(c) / 255.0f, GetGValue(c) / 255.0f, GetBValue(c) / 255.0f, 1.0f, 1.0f};
  int out[3];
  for (int j = 0; j < 3; ++j) {
    float v = 0;
    for (int i = 0; i < 5; ++i) v += in[i] * m[i][j];
    // Clamping comes before scaling, so a sum of 1.2 gives 255 and one of -0.1 gives 0.
    out[j] = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  }
  return RGB(out[0], out[1], out[2]);
}

TEST_F(SkinImageDrawTest, MatrixModesGreyAndRecolourAtTheTimeOfDrawing) {
  const COLORREF probe = RGB(200, 100, 50);
  LoadRow({probe});
  EXPECT_EQ(DrawRow(FALSE, 0, QVS_IMAGE_PLAIN)[0], probe);
  // 0.299 * 200 + 0.587 * 100 + 0.114 * 50 = 124.2 in every channel.
  EXPECT_TRUE(Near(DrawRow(FALSE, 0, QVS_IMAGE_GREY)[0], RGB(124, 124, 124)));

  EXPECT_EQ(DrawRow(FALSE, 0, QVS_IMAGE_RECOLOUR)[0], probe);  // no recolouring set
  g_qvsWndMang.SetHls(160, 80, 200);
  // Must be worked out before ClearHls, because the matrix is read from the manager's present
  // state.
  const COLORREF expected = ThroughManagerMatrix(probe);
  EXPECT_FALSE(Near(expected, probe, 10));  // the probe really changes
  const COLORREF recoloured = DrawRow(FALSE, 0, QVS_IMAGE_RECOLOUR)[0];
  g_qvsWndMang.ClearHls();
  EXPECT_TRUE(Near(recoloured, expected)) << std::hex << recoloured << " " << expected;
  // The same loaded picture shows its own colour again, so recolouring did not alter its pixels.
  EXPECT_EQ(DrawRow(FALSE, 0, QVS_IMAGE_RECOLOUR)[0], probe);
}

}  // namespace
