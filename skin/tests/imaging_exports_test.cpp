// The imaging exports: saving bitmaps and icons (and their refusals, with
// their log lines), image sizes, grey and recoloured copies on probe pixels,
// and the icon of a file type from a tiny icon theme.
#include "skin/api/imaging_exports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/tests/icon_theme_fixture.h"
#include "platform/win/codepage.h"
#include "skin/model/skin_types.h"
#include "skin/tests/skin_log_capture.h"
#include "testing/temp_program_folder.h"

namespace {

using Gdiplus::Bitmap;
using Gdiplus::Color;

// Four 4x4 quarters: red, green, blue and grey, 8x8 in all.
HBITMAP MakeQuarters() {
  // This format stores no alpha, so the tests compare only red, green and blue.
  Bitmap bitmap(8, 8, Gdiplus::PixelFormat32bppRGB);
  const Color colours[4] = {Color(255, 200, 0, 0), Color(255, 0, 200, 0), Color(255, 0, 0, 200),
                            Color(255, 100, 100, 100)};
  // The index picks the quarter: (5, 1) gives 0 * 2 + 1 = 1, green, and (1, 5) gives 1 * 2 + 0 =
  // 2, blue.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) bitmap.SetPixel(x, y, colours[(y / 4) * 2 + x / 4]);
  HBITMAP out = nullptr;
  // GetHBITMAP makes a new GDI bitmap that outlives the local Bitmap. The caller owns it and must
  // release it with DeleteObject.
  bitmap.GetHBITMAP(Color(255, 0, 0, 0), &out);
  return out;
}

// The quarters' centres, in the order red, green, blue, grey.
constexpr int kProbes[4][2] = {{1, 1}, {5, 1}, {1, 5}, {5, 5}};

struct Rgb {
  int r, g, b;
};

// A failed read is an EXPECT, not an ASSERT, because ASSERT macros can't be used in a function
// that returns a value; the test goes on after it.
Rgb PixelOf(Bitmap& bitmap, int x, int y) {
  Color c;
  EXPECT_EQ(bitmap.GetPixel(x, y, &c), Gdiplus::Ok);
  return Rgb{c.GetR(), c.GetG(), c.GetB()};
}

// Two steps of slack per channel absorb rounding in the colour arithmetic, for example 0.0820 *
// 200 = 16.4 against an expected 16.
void ExpectNear(const Rgb& got, const Rgb& want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 2) << what;
  EXPECT_NEAR(got.g, want.g, 2) << what;
  EXPECT_NEAR(got.b, want.b, 2) << what;
}

class ImagingExportsTest : public ::testing::Test {
 protected:
  std::wstring Path(const char* name) { return folder.Path(win::FromUtf8(name)); }

  // GoogleTest builds a new fixture for each test, so no test sees another's pictures or log.
  pelk::testing::TempProgramFolder folder;
};

TEST_F(ImagingExportsTest, SavingRefusesWithItsLogLines) {
  HBITMAP bitmap = MakeQuarters();
  ASSERT_NE(bitmap, nullptr);
  // The icon is made from the same pixels, so both save exports can be run through matching rows.
  std::unique_ptr<Bitmap> iconSource(Bitmap::FromHBITMAP(bitmap, nullptr));
  HICON icon = nullptr;
  ASSERT_EQ(iconSource->GetHICON(&icon), Gdiplus::Ok);
  const std::wstring noType = Path("picture.xyz");
  const std::wstring asIco = Path("picture.ico");
  struct Case {
    bool isIcon;
    bool nullHandle;
    std::wstring path;
    int code;
    std::string line;
  };
  // The null rows use the .ico path, which fails with another code when the handle is valid. They
  // therefore also show that the handle is checked before the encoder is looked up.
  const Case cases[] = {
      {false, true, asIco, QVS_E_NULLARG, "invalid parameter\n"},
      {true, true, asIco, QVS_E_NULLARG, "icon or file is invalid\n"},
      {false, false, noType, QVS_E_CREATEFAILED,
       "get encoder by extension failed:file=" + win::ToUtf8(noType) + "\n"},
      {true, false, noType, QVS_E_CREATEFAILED,
       "get encoder by extension failed:file=" + win::ToUtf8(noType) + "\n"},
      // No icon encoder: the encoder step fails with these words whatever the type.
      {false, false, asIco, QVS_E_CREATEFAILED, "get encoder clsid for jpeg failed\n"},
      {true, false, asIco, QVS_E_CREATEFAILED, "get encoder clsid for jpeg failed\n"},
  };
  for (const Case& c : cases) {
    // The log must start empty for each row, or a line left by an earlier row could satisfy the
    // search. On the first pass there may be no file, and remove then just returns false.
    std::filesystem::remove(folder.NativePath("qvskin.log"));
    LogCapture log(folder);
    const int code = c.isIcon ? qvsSaveIconAs(c.nullHandle ? nullptr : icon, c.path.c_str())
                              : qvsSaveBitmapAs(c.nullHandle ? nullptr : bitmap, c.path.c_str());
    EXPECT_EQ(code, c.code) << c.line;
    // The whole message field: the log ends each line with CR LF.
    const std::string field = std::string(c.isIcon ? "qvsSaveIconAs," : "qvsSaveBitmapAs,") +
                              c.line.substr(0, c.line.size() - 1) + "\r\n";
    // The search text joins the export's name, a comma and the message, with the row's final LF
    // replaced by CR LF, as in "qvsSaveIconAs,icon or file is invalid\r\n".
    EXPECT_NE(log.Text().find(field), std::string::npos) << log.Text();
  }
  // A refused save must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.NativePath("picture.ico")));
  DestroyIcon(icon);
  DeleteObject(bitmap);
}

TEST_F(ImagingExportsTest, SavedPngReadsBackWithItsSize) {
  HBITMAP bitmap = MakeQuarters();
  const std::wstring png = Path("saved.png");
  ASSERT_EQ(qvsSaveBitmapAs(bitmap, png.c_str()), QVS_OK);
  UINT width = 0, height = 0;
  ASSERT_EQ(qvsGetImageDimension(png.c_str(), &width, &height), QVS_OK);
  EXPECT_EQ(width, 8u);
  EXPECT_EQ(height, 8u);
  // Decoding the file directly checks the pixels without relying on the export that reported the
  // size.
  Bitmap back(png.c_str());
  ASSERT_EQ(back.GetLastStatus(), Gdiplus::Ok);
  // These two probes catch layout mistakes: upside down, (5, 1) would read grey, and with red and
  // blue swapped, (1, 5) would read red.
  ExpectNear(PixelOf(back, 5, 1), Rgb{0, 200, 0}, "green quarter");
  ExpectNear(PixelOf(back, 1, 5), Rgb{0, 0, 200}, "blue quarter");

  // 77 is neither the real size nor zero, so a failed call that wrote either output would show.
  width = height = 77;
  EXPECT_EQ(qvsGetImageDimension(Path("missing.png").c_str(), &width, &height), QVS_E_CREATEFAILED);
  EXPECT_EQ(width, 77u) << "outputs left alone";
  EXPECT_EQ(height, 77u);
  DeleteObject(bitmap);
}

TEST_F(ImagingExportsTest, GreyAndRecolouredCopiesOnProbePixels) {
  HBITMAP bitmap = MakeQuarters();
  HBITMAP out = reinterpret_cast<HBITMAP>(1);
  EXPECT_EQ(qvsCreateGrayBitmap(nullptr, &out), QVS_E_NULLARG);
  EXPECT_EQ(qvsCreateBitmapWithSpecHLS(nullptr, 0, 0, 0, &out), QVS_E_NULLARG);

  const Rgb source[4] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {100, 100, 100}};
  ASSERT_EQ(qvsCreateGrayBitmap(bitmap, &out), QVS_OK);
  {
    std::unique_ptr<Bitmap> grey(Bitmap::FromHBITMAP(out, nullptr));
    // 0.299, 0.587 and 0.114 of 200; a grey stays itself.
    const int expected[4] = {60, 117, 23, 100};
    // The products are 59.8, 117.4 and 22.8, rounded to 60, 117 and 23; all three channels must
    // carry the same value.
    for (int i = 0; i < 4; ++i)
      ExpectNear(PixelOf(*grey, kProbes[i][0], kProbes[i][1]), Rgb{expected[i], expected[i], expected[i]},
                 "grey " + std::to_string(i));
    DeleteObject(out);
  }

  struct Case {
    // A value of -1 switches that step off, so each row below tests one step alone.
    int h, l, s;
    Rgb expected[4];
    const char* what;
  };
  // Lightness scales each channel by l / 239: 200 * 120 / 239 is about 100, while 478 gives 400,
  // held at 255. Saturation 0 turns red into 0.3086 * 200, about 62, in every channel.
  const Case cases[] = {
      {-1, -1, -1, {source[0], source[1], source[2], source[3]}, "every step off: unchanged"},
      {-1, 120, -1, {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {50, 50, 50}}, "lightness 120 of 239 halves"},
      // Saturation 0: the luminance weights 0.3086, 0.6094 and 0.0820.
      {-1, -1, 0, {{62, 62, 62}, {122, 122, 122}, {16, 16, 16}, {100, 100, 100}}, "saturation 0"},
      // No range check: lightness 478 doubles.
      {-1, 478, -1, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {200, 200, 200}}, "lightness beyond 239"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(qvsCreateBitmapWithSpecHLS(bitmap, c.h, c.l, c.s, &out), QVS_OK) << c.what;
    std::unique_ptr<Bitmap> copy(Bitmap::FromHBITMAP(out, nullptr));
    for (int i = 0; i < 4; ++i)
      ExpectNear(PixelOf(*copy, kProbes[i][0], kProbes[i][1]), c.expected[i],
                 std::string(c.what) + " " + std::to_string(i));
    // Each call hands back a new bitmap in the same variable, so this one must be deleted before
    // the next pass overwrites its handle.
    DeleteObject(out);
  }
  // A third of a turn moves red towards green; the grey stays grey.
  ASSERT_EQ(qvsCreateBitmapWithSpecHLS(bitmap, 80, -1, -1, &out), QVS_OK);
  std::unique_ptr<Bitmap> turned(Bitmap::FromHBITMAP(out, nullptr));
  const Rgb red = PixelOf(*turned, 1, 1);
  // Only the order of the channels is checked here, so the test doesn't depend on the exact result
  // of the hue matrix.
  EXPECT_GT(red.g, red.r);
  EXPECT_GT(red.g, red.b);
  ExpectNear(PixelOf(*turned, 5, 5), source[3], "grey under a hue turn");
  DeleteObject(out);
  DeleteObject(bitmap);
}

TEST_F(ImagingExportsTest, IconOfAFileTypeAndSavingIt) {
  // This object is handed to the theme maker and lives until the test ends, so it spans every icon
  // lookup below.
  icon_theme_fixture::ScopedEnv env;
  icon_theme_fixture::MakeTinyTheme(folder.NativePath(), &env);
  struct Case {
    const wchar_t* name;
    uint32_t centre;
  };
  // The first name has two dots: cutting at the first would give ".v2.txt", not the ".txt" that
  // the theme's green icon answers.
  const Case cases[] = {
      {L"notes.v2.txt", icon_theme_fixture::kGreen},  // the text from the last dot on
      {L"txt", 0xFFFFFFFFu},                          // no dot: the whole text, an unknown type
      {L".qqzz-unknown", 0xFFFFFFFFu},                // the plain document icon, never null
  };
  for (const Case& c : cases) {
    HICON icon = qvsGetIconByExtension(c.name);
    ASSERT_NE(icon, nullptr);
    const std::wstring png = Path("icon.png");
    ASSERT_EQ(qvsSaveIconAs(icon, png.c_str()), QVS_OK);
    // GDI+ can keep a file open while a Bitmap made from it lives. Declared inside the loop, this
    // one is gone before the next pass writes icon.png again.
    Bitmap saved(png.c_str());
    ASSERT_EQ(saved.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(saved.GetWidth(), 32u);
    Color centre;
    saved.GetPixel(16, 16, &centre);
    // The whole ARGB value is compared with no tolerance, so the centre must also be fully opaque.
    EXPECT_EQ(centre.GetValue(), c.centre);
    DestroyIcon(icon);
  }
  // Only a missing name gives a null icon here; an unknown type still gets one.
  EXPECT_EQ(qvsGetIconByExtension(nullptr), nullptr);
}

}  // namespace
