// A tiny icon theme in a test's folder, made the desktop's choice through the
// XDG variables (restored afterwards). The theme "Tiny" (chosen in the GTK
// settings) inherits "Base"; the folder's hicolor comes last; the system's
// MIME database stays reachable after the test folder.
//   text/plain: Tiny 48x48 green, hicolor 32x32 red
//   text-x-generic (e.g. text/html): Base 32x32 blue
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/win/codepage.h"
#include "testing/file_helpers.h"

namespace icon_theme_fixture {

constexpr uint32_t kGreen = 0xFF00C000u;
constexpr uint32_t kRed = 0xFFC00000u;
constexpr uint32_t kBlue = 0xFF0000C0u;

inline bool WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return pelk::testing::WriteFile(path, text);
}

// A PNG of one colour.
inline void WritePng(const std::filesystem::path& path, int size, uint32_t argb) {
  std::filesystem::create_directories(path.parent_path());
  Gdiplus::Bitmap bitmap(size, size, Gdiplus::PixelFormat32bppARGB);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) ASSERT_EQ(bitmap.SetPixel(x, y, Gdiplus::Color(argb)), Gdiplus::Ok);
  UINT count = 0, bytes = 0;
  ASSERT_EQ(Gdiplus::GetImageEncodersSize(&count, &bytes), Gdiplus::Ok);
  std::vector<unsigned char> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  ASSERT_EQ(Gdiplus::GetImageEncoders(count, bytes, codecs), Gdiplus::Ok);
  std::optional<CLSID> png;
  for (UINT i = 0; i < count; ++i)
    if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0) png = codecs[i].Clsid;
  ASSERT_TRUE(png);
  ASSERT_EQ(bitmap.Save(win::FromUtf8(path.string()).c_str(), &*png), Gdiplus::Ok);
}

// Environment variables, put back when it goes.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  void Set(const char* name, const std::string& value) {
    const char* old = getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first, it->second->c_str(), 1);
      else
        unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Makes the theme under root and points the environment at it.
inline void MakeTinyTheme(const std::string& root, ScopedEnv* env) {
  const char* dirs = getenv("XDG_DATA_DIRS");
  const std::string system = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  env->Set("XDG_DATA_HOME", root + "/home");
  env->Set("XDG_DATA_DIRS", root + "/share:" + system);
  env->Set("XDG_CONFIG_HOME", root + "/config");
  env->Set("XDG_CONFIG_DIRS", root + "/etc");
  ASSERT_TRUE(WriteText(root + "/config/gtk-3.0/settings.ini", "[Settings]\ngtk-icon-theme-name = Tiny\n"));
  const std::filesystem::path icons = std::filesystem::path(root) / "share/icons";
  ASSERT_TRUE(WriteText((icons / "Tiny/index.theme").string(), "[Icon Theme]\nName=Tiny\nInherits=Base\n"));
  // Plain text: only a larger size in the chosen theme, an exact one in hicolor.
  WritePng(icons / "Tiny/48x48/mimetypes/text-plain.png", 48, kGreen);
  WritePng(icons / "hicolor/32x32/mimetypes/text-plain.png", 32, kRed);
  // HTML and the like: only the generic name, in the inherited theme.
  WritePng(icons / "Base/32x32/mimetypes/text-x-generic.png", 32, kBlue);
}

}  // namespace icon_theme_fixture
