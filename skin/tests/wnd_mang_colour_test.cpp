// Recolouring: colours to hue, lightness and saturation, the colour matrix
// operations, and the manager's shift state.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "skin/model/color_matrix.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"

namespace {

TEST(ColorMatrixTest, RgbToHls) {
  struct Case {
    COLORREF color;
    int h, l, s;
  };
  const Case cases[] = {
      {RGB(0, 0, 0), 0, 0, 0},           {RGB(255, 255, 255), 0, 240, 0}, {RGB(128, 128, 128), 0, 120, 0},
      {RGB(255, 0, 0), 0, 120, 240},     {RGB(0, 255, 0), 80, 120, 240},  {RGB(0, 0, 255), 160, 120, 240},
      {RGB(255, 0, 128), 220, 120, 240},
  };
  for (const Case& c : cases) {
    int h = -9, l = -9, s = -9;
    RGBToHLS(c.color, &h, &l, &s);
    EXPECT_EQ(h, c.h) << std::hex << c.color;
    EXPECT_EQ(l, c.l) << std::hex << c.color;
    EXPECT_EQ(s, c.s) << std::hex << c.color;
  }
}

// The row vector (r, g, b, a, 1) through the matrix.
std::array<float, 4> Apply(const CQVSColorMatrix& m, float r, float g, float b) {
  const float in[5] = {r, g, b, 1.0f, 1.0f};
  std::array<float, 4> out{};
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 5; ++row) out[col] += in[row] * m.m[row][col];
  }
  return out;
}

void ExpectIdentity(const CQVSColorMatrix& m, const char* what) {
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 4; ++col) {
      EXPECT_NEAR(m.m[row][col], row == col ? 1.0f : 0.0f, 1e-4) << what << " [" << row << "][" << col << "]";
    }
  }
}

TEST(ColorMatrixTest, SaturateAndRotateHue) {
  CQVSColorMatrix grey;
  grey.Saturate(0.0f);
  const auto out = Apply(grey, 1.0f, 0.0f, 0.0f);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(out[c], 0.3086f, 1e-5);
  EXPECT_NEAR(out[3], 1.0f, 1e-6);
  CQVSColorMatrix same;
  same.Saturate(1.0f);
  ExpectIdentity(same, "saturate 1");

  for (float degrees : {0.0f, 360.0f}) {
    CQVSColorMatrix turned;
    turned.RotateHue(degrees);
    ExpectIdentity(turned, "rotate 0/360");
  }
  CQVSColorMatrix turned;
  turned.RotateHue(123.0f);
  const auto greyOut = Apply(turned, 0.4f, 0.4f, 0.4f);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(greyOut[c], 0.4f, 1e-4);
  // A real turn moves a pure colour's channels.
  const auto red = Apply(turned, 1.0f, 0.0f, 0.0f);
  EXPECT_GT(std::fabs(red[0] - 1.0f), 0.1f);

  ExpectIdentity(CQVSColorMatrix::FromHls(-1, -1, -1), "hls -1");
  ExpectIdentity(CQVSColorMatrix::FromHls(0, 239, 239), "hls 0,239,239");
}

TEST(WndMangColourTest, SetHlsKeepsComponentsOutOfRange) {
  CQVSWndMang& mang = g_qvsWndMang;
  mang.SetSourceColor(RGB(255, 0, 0));
  short h, l, s;
  CQVSSet::Recolour().GetSourceHls(&h, &l, &s);
  EXPECT_EQ((std::array<short, 3>{h, l, s}), (std::array<short, 3>{0, 120, 240}));
  EXPECT_FALSE(CQVSSet::Recolour().IsHlsActive());

  mang.SetHls(100, 200, 50);
  mang.SetHls(240, -2, 239);  // 240 and -2 leave hue and lightness as they were
  CQVSSet::Recolour().GetTargetHls(&h, &l, &s);
  EXPECT_EQ((std::array<short, 3>{h, l, s}), (std::array<short, 3>{100, 200, 239}));
  EXPECT_TRUE(CQVSSet::Recolour().IsHlsActive());
  const CQVSColorMatrix expected = CQVSColorMatrix::FromHls(100, 200, 239);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col)
      EXPECT_FLOAT_EQ(CQVSSet::Recolour().GetColorMatrix()[row][col], expected.m[row][col]);
  }

  mang.SetHls(-1, -1, -1);  // every step off
  CQVSSet::Recolour().GetTargetHls(&h, &l, &s);
  EXPECT_EQ((std::array<short, 3>{h, l, s}), (std::array<short, 3>{-1, -1, -1}));
  mang.SetHls(100, 200, 50);
  mang.ClearHls();
  ExpectIdentity(CQVSColorMatrix(), "identity");
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col)
      EXPECT_FLOAT_EQ(CQVSSet::Recolour().GetColorMatrix()[row][col], row == col ? 1.0f : 0.0f);
  }
  mang.SetSourceHls(-1, -1, -1);  // nothing stored, the target follows the source
  CQVSSet::Recolour().GetTargetHls(&h, &l, &s);
  EXPECT_EQ((std::array<short, 3>{h, l, s}), (std::array<short, 3>{0, 120, 240}));
  mang.SetSourceHls(0, 0, 0);
}

}  // namespace
