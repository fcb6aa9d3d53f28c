// Window panels on the headless screen: host windows whose own procedure
// records what reaches it, windowless test controls that record what the
// panel routes to them, and one event list that keeps the order of both.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "skin/model/skin_set.h"
#include "skin/script/script_objects.h"
#include "skin/tests/wnd_pxy_fixture.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace panel_test {

// What reached the controls and the host procedures, in order ("A:hover", "host:key:66", ...).
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// The host answers this message with kHostAnswer.
constexpr UINT kPing = WM_USER + 5;
constexpr LRESULT kHostAnswer = 42;

inline LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPing) {
    Events().push_back("host:ping");
    return kHostAnswer;
  }
  if (message == WM_KEYDOWN) Events().push_back("host:key:" + std::to_string(wParam));
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr const wchar_t* kHostClass = L"QvsPanelTestHost";

// A script object that records the script timers it is asked for.
class RecordingDisp : public CQVSDispWndLess {
 public:
  RecordingDisp(CQVSWndPxy* owner, std::string name) : CQVSDispWndLess(owner), m_name(std::move(name)) {}
  BOOL OnScriptTimer(UINT offset) override {
    Events().push_back(m_name + ":script:" + std::to_string(offset));
    return TRUE;
  }

 private:
  std::string m_name;
};

class TestWndless : public CQVSWndless {
 public:
  TestWndless(CQVSSet* set, HWND host, const char* name, CQVSWndPxy* parent = nullptr)
      : CQVSWndless(set, host, std::wstring(name, name + strlen(name)).c_str(), 0, parent), m_name(name) {}
  ~TestWndless() override { static_cast<void>(m_pDisp.release()); }  // the test owns the script object

  LRESULT OnPxyMouseMove(int, int) override { return Record("move"); }
  LRESULT OnPxyMouseHover() override { return Record("hover"); }
  LRESULT OnPxyMouseLeave() override { return Record("leave"); }
  LRESULT OnPxyLButtonDown(int, int) override { return Record("down"); }
  BOOL OnPxyKeyDown(WPARAM key, LPARAM, LRESULT*) override {
    Record("key:" + std::to_string(key));
    return handledKeys.count(key) != 0;
  }
  int OnPxyTimer(UINT offset) override {
    Record("timer:" + std::to_string(offset));
    return CQVSWndless::OnPxyTimer(offset);
  }
  void OnPxyRedraw() override { ++redraws; }
  // The test's script object stays the test's: the control lets it go without closing it.
  void ReleaseDispatchPxy() override { static_cast<void>(m_pDisp.release()); }
  void UseScript(CQVSDispPxy* disp) { m_pDisp.reset(disp); }

  std::set<WPARAM> handledKeys;
  int redraws = 0;

 private:
  LRESULT Record(const std::string& what) {
    Events().push_back(m_name + ":" + what);
    return 0;
  }
  std::string m_name;
};

class PanelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(pxy_test::OpenScreenWithClass(kHostClass, HostProc)); }
  void SetUp() override {
    pelk::testing::Pump();
    Events().clear();
    ASSERT_EQ(g_qvsWndMang.GlobalInit(), QVS_OK);
  }
  void TearDown() override {
    g_qvsWndMang.GlobalCleanup();
    for (HWND h : m_windows)
      if (IsWindow(h)) DestroyWindow(h);
    pelk::testing::Pump();
  }

  HWND Host(RECT r = RECT{20, 20, 220, 120}) {
    HWND h = CreateWindowExW(0, kHostClass, L"", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    m_windows.push_back(h);
    return h;
  }
  static CQVSWndPanel* Panel(HWND hwnd) { return g_qvsWndMang.FindWndPanel(hwnd); }
  // A windowless control taken in by the window's panel at a view rectangle (window coordinates).
  TestWndless* Add(HWND hwnd, const char* name, RECT view, TestWndless* parent = nullptr,
                   CQVSSet* skinSet = nullptr) {
    CQVSSet* owner = skinSet ? skinSet : &set;
    auto made = std::make_unique<TestWndless>(owner, hwnd, name, parent);
    TestWndless* control = made.get();
    EXPECT_EQ(g_qvsWndMang.GetWndPanel(owner, hwnd)->AddWndless(hwnd, std::move(made)), QVS_OK);
    control->SetViewRect(view.left, view.top, view.right - view.left, view.bottom - view.top, SWP_NOREDRAW);
    return control;
  }
  // Writes a skin document into the program folder and loads it through the manager.
  CQVSSet* Load(const std::string& windows) {
    std::ofstream(folder.NativePath("panel.xml"))
        << "<theme><manifest/><dswindow>" + windows + "</dswindow></theme>";
    CQVSSet* loaded = nullptr;
    EXPECT_EQ(g_qvsWndMang.LoadSkin(L"panel.xml", 0, &loaded, nullptr), QVS_OK);
    return loaded;
  }
  static CQVSObject* SkinObj(CQVSSet* skin, const wchar_t* name) {
    return skin->FindObject(skin->FindObjectId(8, name));
  }
  static LRESULT Mouse(HWND hwnd, UINT message, int x, int y) {
    return SendMessageW(hwnd, message, 0, MAKELPARAM(x, y));
  }

  pelk::testing::TempProgramFolder folder;
  CQVSSet set;
  std::vector<HWND> m_windows;
};

}  // namespace panel_test
