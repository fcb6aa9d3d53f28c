// The shell's file-type icons from a tiny icon theme in the test's folder.
#include "platform/ui/shell_file_info.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/icon_theme.h"
#include "platform/ui/tests/icon_theme_fixture.h"
#include "platform/win/codepage.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

using namespace icon_theme_fixture;

// Gives each test its own folder with the tiny theme built inside it. Members are destroyed in
// reverse order, so env_ goes before folder_ and the folder outlives the settings made for it.
class ShellFileInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = folder_.NativePath();
    MakeTinyTheme(root_, &env_);
  }

  std::string root_;
  pelk::testing::TempProgramFolder folder_;
  ScopedEnv env_;
};

struct IconPixels {
  UINT width = 0, height = 0;
  uint32_t centre = 0, corner = 0, leftEdge = 0;
};

// Samples an icon through a GDI+ bitmap. The icon stays the caller's to destroy. If it cannot be
// converted the result keeps its zeros, which then fail the size checks in the caller.
IconPixels Read(HICON icon) {
  IconPixels out;
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromHICON(icon));
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return out;
  out.width = bitmap->GetWidth();
  out.height = bitmap->GetHeight();
  // Half the width serves as both x and y, which relies on the icon being square.
  const INT mid = static_cast<INT>(out.width / 2);
  Gdiplus::Color c;
  bitmap->GetPixel(mid, mid, &c);
  out.centre = c.GetValue();
  bitmap->GetPixel(0, 0, &c);
  out.corner = c.GetValue();
  // Scales the outline's column with the icon: x is 6 at 32 pixels and 3 at 16.
  bitmap->GetPixel(static_cast<INT>(out.width * 6 / 32), mid, &c);
  out.leftEdge = c.GetValue();
  return out;
}

TEST_F(ShellFileInfoTest, IconsComeFromTheThemesInOrderElseAPlainDocument) {
  struct Case {
    const wchar_t* name;
    UINT flags;
    UINT size;
    uint32_t centre;
    const char* why;
  };
  // SHGFI_USEFILEATTRIBUTES makes the name alone decide the type, so a bare extension or a path
  // that does not exist on this machine will do.
  const UINT icon = SHGFI_USEFILEATTRIBUTES | SHGFI_ICON;
  const Case cases[] = {
      {L".txt", icon | SHGFI_LARGEICON, 32, kGreen, "the chosen theme's larger icon, before hicolor"},
      {L"C:\\notes\\readme.txt", icon | SHGFI_SMALLICON, 16, kGreen, "a small icon of a path's type"},
      {L".html", icon, 32, kBlue, "the generic name, in the inherited theme"},
      {L".qqzz-unknown", icon, 32, 0xFFFFFFFFu, "no theme icon: the white page"},
  };
  for (const Case& c : cases) {
    SHFILEINFOW info{};
    ASSERT_NE(SHGetFileInfoW(c.name, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, c.flags), 0u) << c.why;
    ASSERT_NE(info.hIcon, nullptr) << c.why;
    const IconPixels pixels = Read(info.hIcon);
    EXPECT_EQ(pixels.width, c.size) << c.why;
    EXPECT_EQ(pixels.height, c.size) << c.why;
    EXPECT_EQ(pixels.centre, c.centre) << c.why;
    // White is expected only for the fallback page, so it also selects the checks of that page's
    // shape. The top byte of the ARGB value is alpha, and 0 there means fully transparent.
    if (c.centre == 0xFFFFFFFFu) {
      EXPECT_EQ(pixels.corner >> 24, 0u) << "transparent round the page";
      EXPECT_EQ(pixels.leftEdge, 0xFF808080u) << "grey outline";
    }
    // The icon handed out by SHGetFileInfoW belongs to the caller.
    DestroyIcon(info.hIcon);
  }
}

TEST_F(ShellFileInfoTest, NamesAndRefusals) {
  SHFILEINFOW info{};
  ASSERT_NE(
      SHGetFileInfoW(L"/tmp/report.txt", 0, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME),
      0u);
  EXPECT_STREQ(info.szDisplayName, L"report.txt");
  EXPECT_EQ(info.hIcon, nullptr) << "no icon asked for";

  // A null name or a null result structure is refused with 0.
  EXPECT_EQ(SHGetFileInfoW(nullptr, 0, &info, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_ICON), 0u);
  EXPECT_EQ(SHGetFileInfoW(L".txt", 0, nullptr, sizeof info, SHGFI_USEFILEATTRIBUTES | SHGFI_ICON), 0u);
  // Without SHGFI_USEFILEATTRIBUTES the file must exist.
  const std::wstring missing = win::FromUtf8(root_ + "/missing.txt");
  EXPECT_EQ(SHGetFileInfoW(missing.c_str(), 0, &info, sizeof info, SHGFI_ICON), 0u);
  ASSERT_TRUE(pelk::testing::WriteFile(root_ + "/present.txt", "x"));
  const std::wstring present = win::FromUtf8(root_ + "/present.txt");
  // With a real file the same call succeeds without the attributes flag, and its .txt ending leads
  // to the theme's green icon again.
  ASSERT_NE(SHGetFileInfoW(present.c_str(), 0, &info, sizeof info, SHGFI_ICON), 0u);
  EXPECT_EQ(Read(info.hIcon).centre, kGreen);
  DestroyIcon(info.hIcon);
}

TEST_F(ShellFileInfoTest, LookupFollowsTheChosenThemeAndItsParents) {
  EXPECT_EQ(ui::CurrentIconTheme(), "Tiny");
  const std::vector<std::string> files = ui::FindThemeIconFiles({"text-plain", "text-x-generic"}, 32);
  // Stops the test before the indexing below could run past the end of the list.
  ASSERT_GE(files.size(), 3u);
  // Theme order outranks exact size: a 32-pixel icon was asked for, yet the chosen theme's 48x48
  // file comes before the 32x32 files of its parent Base and of hicolor.
  EXPECT_NE(files[0].find("/Tiny/48x48/"), std::string::npos) << files[0];
  EXPECT_NE(files[1].find("/Base/32x32/"), std::string::npos) << files[1];
  EXPECT_NE(files[2].find("/hicolor/32x32/"), std::string::npos) << files[2];
}

}  // namespace
