// The colour model beyond the manager's own tests: the shared grey matrix,
// the luminance weights of every channel, the recolouring getters and setters
// of the exports and the browser zoom at the usual screen densities.
#include <gtest/gtest.h>

#include <array>

#include "skin/api/imaging_exports.h"
#include "skin/model/color_matrix.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/window/wnd_mang.h"

namespace {

// The row vector (r, g, b, 1, 1) through a matrix; red, green, blue, alpha out.
std::array<float, 4> Apply(const float (&m)[5][5], float r, float g, float b) {
  const float in[5] = {r, g, b, 1.0f, 1.0f};
  std::array<float, 4> out{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 5; ++row) out[col] += in[row] * m[row][col];
  return out;
}

TEST(ColorModelTest, GreyAndSaturationZeroGiveTheirLuminanceWeights) {
  struct Case {
    float r, g, b;
    float grey;       // through the grey matrix
    float saturated;  // through Saturate(0)
  };
  const Case cases[] = {
      {1, 0, 0, 0.299f, 0.3086f},
      {0, 1, 0, 0.587f, 0.6094f},
      {0, 0, 1, 0.114f, 0.0820f},
      {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
  };
  CQVSColorMatrix saturate;
  saturate.Saturate(0.0f);
  for (const Case& c : cases) {
    const auto grey = Apply(QvsGreyMatrix().m, c.r, c.g, c.b);
    const auto flat = Apply(saturate.m, c.r, c.g, c.b);
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_NEAR(grey[ch], c.grey, 1e-5) << c.r << c.g << c.b;
      EXPECT_NEAR(flat[ch], c.saturated, 1e-5) << c.r << c.g << c.b;
    }
    EXPECT_FLOAT_EQ(grey[3], 1.0f) << "alpha passes";
  }
  EXPECT_FLOAT_EQ(QvsGreyMatrix().m[4][4], 1.0f);

  const CQVSColorMatrix turned = [] {
    CQVSColorMatrix m;
    m.RotateHue(200.0f);
    return m;
  }();
  const Gdiplus::ColorMatrix converted = QvsToGdiplusMatrix(turned);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) EXPECT_EQ(converted.m[row][col], turned.m[row][col]);
}

class RecolourExportsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    qvsSetSourceHls(0, 0, 0);
    qvsClearHls();
  }
};

TEST_F(RecolourExportsTest, GettersWriteOnlyThePointersGiven) {
  ASSERT_EQ(qvsSetSourceColor(RGB(0, 0, 255)), QVS_OK);  // (160, 120, 240)
  int h = -7, l = -7, s = -7;
  EXPECT_EQ(qvsGetSourceHls(nullptr, &l, nullptr), QVS_OK);
  EXPECT_EQ((std::array<int, 3>{h, l, s}), (std::array<int, 3>{-7, 120, -7}));
  EXPECT_EQ(qvsGetSourceHls(nullptr, nullptr, nullptr), QVS_OK);

  EXPECT_EQ(qvsSetHls(30, 200, 100), QVS_OK);
  EXPECT_EQ(qvsSetHls(240, -2, 5000), QVS_OK);  // outside -1..239: each left as it was
  EXPECT_EQ(qvsGetHls(&h, &l, &s), QVS_OK);
  EXPECT_EQ((std::array<int, 3>{h, l, s}), (std::array<int, 3>{30, 200, 100}));
  EXPECT_TRUE(CQVSSet::Recolour().IsHlsActive());
  EXPECT_EQ(qvsSetSourceHls(30, 200, 100), QVS_OK);
  EXPECT_FALSE(CQVSSet::Recolour().IsHlsActive()) << "the target follows a new source";
}

TEST_F(RecolourExportsTest, BrowserZoomRoundsEachScaleUp) {
  const float savedX = qvsGetSceenScaleX(), savedY = qvsGetSceenScaleY();
  struct Case {
    float x, y;
    int zoom;
  };
  const Case cases[] = {
      {96 / 96.0f, 96 / 96.0f, 100},   {120 / 96.0f, 120 / 96.0f, 200},
      {144 / 96.0f, 144 / 96.0f, 200}, {1.0f, 192 / 96.0f, 200},  // the larger axis
      {72 / 96.0f, 72 / 96.0f, 100},
  };
  for (const Case& c : cases) {
    qvsSetScreenScale(c.x, c.y);
    EXPECT_EQ(qvsGetWebBrowserZoom(), c.zoom) << c.x << " " << c.y;
  }
  qvsSetScreenScale(savedX, savedY);
}

}  // namespace
