// The window manager on the headless screen: a skin of one window per kind
// loaded through the manager from a temporary program folder, host windows of
// the standard classes, and a watch that answers the manager's developer
// message boxes from the idle step and counts them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "platform/ui/screen.h"
#include "skin/model/skin_object.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace mang_test {

// One window definition per kind the manager chooses between.
inline const char* kSkinWindows =
    "<window name=\"dialog\" type=\"dialog\"/>"
    "<window name=\"other\" type=\"dialog\"/>"
    "<window name=\"button\" type=\"button\"/>"
    "<window name=\"checkbox\" type=\"button\"/>"
    "<window name=\"radiobutton\" type=\"button\"/>"
    "<window name=\"groupbox\" type=\"button\"/>"
    "<window name=\"static\" type=\"static\"/>"
    "<window name=\"edit\" type=\"edit\"/>";

inline std::string SkinDocument(const std::string& windows = kSkinWindows) {
  return "<theme><manifest/><dswindow>" + windows + "</dswindow></theme>";
}

// Answers every message box that shows (no owner) with OK, counting them.
class BoxWatch {
 public:
  BoxWatch() {
    auto count = m_count;
    ui::SetIdleStep([count] {
      HWND box = FindWindowW(L"#32770", nullptr);
      if (box == nullptr || !IsWindowVisible(box)) return false;
      ++*count;
      SendMessageW(box, WM_COMMAND, IDOK, 0);
      return true;
    });
  }
  ~BoxWatch() { ui::SetIdleStep(nullptr); }
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;
  int Count() const { return *m_count; }

 private:
  std::shared_ptr<int> m_count = std::make_shared<int>(0);
};

class WndMangTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
    ASSERT_TRUE(pelk::testing::OpenTestScreen());
  }
  void TearDown() override {
    g_qvsWndMang.FreeAll();
    for (HWND h : m_windows) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    pelk::testing::Pump();
  }
  CQVSWndMang& mang() { return g_qvsWndMang; }

  // Writes a skin document into the program folder and loads it through the manager.
  CQVSSet* Load(const std::string& name, const std::string& text = SkinDocument()) {
    std::ofstream(folder.NativePath(name)) << text;
    CQVSSet* set = nullptr;
    EXPECT_EQ(mang().LoadSkin(std::wstring(name.begin(), name.end()).c_str(), 0, &set, nullptr), QVS_OK);
    return set;
  }
  HWND Window(const wchar_t* cls, DWORD style, HWND parent = nullptr) {
    const DWORD base = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
    HWND h = CreateWindowExW(0, cls, L"", base | style, 10, 10, 120, 60, parent, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr) << cls;
    if (parent == nullptr) m_windows.push_back(h);
    return h;
  }

  pelk::testing::TempProgramFolder folder;
  std::vector<HWND> m_windows;
};

}  // namespace mang_test
