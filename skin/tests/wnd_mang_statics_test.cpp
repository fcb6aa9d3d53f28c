// What the skin model takes from the window runtime: cursor names, paths,
// the screen scale and the default colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/metrics.h"
#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"

namespace {

TEST(SkinRuntime, SystemCursorNames) {
  // The position in this list is the expected index, so the order is part of the check: sizewe is
  // entry 9 and wait is entry 11.
  const wchar_t* const names[] = {L"arrow",    L"cross",  L"hand",     L"help",   L"no",      L"sizeall",
                                  L"sizenesw", L"sizens", L"sizenwse", L"sizewe", L"uparrow", L"wait"};
  for (int i = 0; i < QVS_SYS_CURSOR_COUNT; ++i) {
    EXPECT_EQ(QvsGetSysCursorIndex(names[i]), i);
    EXPECT_NE(QvsGetSysCursor(i), nullptr) << names[i];
  }
  EXPECT_EQ(QvsGetSysCursorIndex(L"SizeWE"), 9);
  EXPECT_EQ(QvsGetSysCursorIndex(L"ibeam"), -1);
  // One past the last valid index, which must give null and not another cursor.
  EXPECT_EQ(QvsGetSysCursor(12), nullptr);
  EXPECT_EQ(QvsGetSysCursor(0), QvsGetSysCursor(0));  // loaded once
}

TEST(SkinRuntime, RelativePathsAreTakenBesideTheEngineLibrary) {
  CQVString path;
  QvsMakeFullPath(L"skins\\main.xml", path);
  const std::wstring full = path.GetString();
  // The tail is cut off by length alone, so the next line confirms that it really was this ending,
  // with the backslash turned into a slash.
  const std::wstring folder = full.substr(0, full.size() - std::wstring(L"/skins/main.xml").size());
  ASSERT_EQ(full, folder + L"/skins/main.xml");
  EXPECT_TRUE(std::filesystem::exists(win::NativePath(folder + L"/libqvskinm12u.so")))
      << win::NativePath(full);
  EXPECT_NE(folder, win::GetProgramFolder());  // the tests run from another folder than the library's
}

TEST(SkinRuntime, FullPathsScaleAndColours) {
  // While this folder object lives, relative paths resolve into it and not beside the library as
  // in the test above.
  pelk::testing::TempProgramFolder folder;
  CQVString path;
  QvsMakeFullPath(L"skins\\main.xml", path);
  EXPECT_STREQ(path.GetString(), folder.Path(L"skins/main.xml").c_str());
  QvsMakeFullPath(L"/opt/skin.xml", path);
  EXPECT_STREQ(path.GetString(), L"/opt/skin.xml");

  // 144 dpi over the standard 96 gives 1.5. The metrics are initialised again after each change,
  // and 96 is put back because the screen outlives the test.
  ui::SetScreenDpi(144);
  QvsInitScreenMetrics();
  EXPECT_FLOAT_EQ(qvsGetSceenScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(qvsGetSceenScaleY(), 1.5f);
  EXPECT_EQ(QvsGetDefaultBkColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(QvsGetDefaultTextColor(), GetSysColor(COLOR_WINDOWTEXT));
  ui::SetScreenDpi(96);
  QvsInitScreenMetrics();
  EXPECT_FLOAT_EQ(qvsGetSceenScaleX(), 1.0f);
}

}  // namespace
