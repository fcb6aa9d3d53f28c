// CWinApp: the program's loop with its idle work (command-UI updates of the
// main window, temporaries freed where no handler holds one), profile values
// in the registry or the ini file, the program entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

// Main window that records the idle messages it receives and can keep a temporary wrapper in use
// while idle work runs beneath it.
class CMainWnd : public CWnd {
 public:
  std::vector<std::string> seen;
  int tempsSeen = 0;

 protected:
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    seen.push_back("idle update " + std::to_string(wParam));
    return 0;
  }
  afx_msg LRESULT OnHoldTemporary(WPARAM, LPARAM) {
    // A handler holding a temporary across a nested loop keeps it.
    HWND desktop = ::GetDesktopWindow();
    // The desktop window has no wrapper of its own here, so this one is temporary and could be
    // freed by idle work.
    CWnd* temporary = CWnd::FromHandle(desktop);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    // Turn 1 is the one that frees temporaries; it runs here inside the handler, the case in which
    // they must survive.
    AfxGetApp()->OnIdle(1);
    if (temporary->m_hWnd == desktop) ++tempsSeen;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

constexpr UINT kHold = WM_APP + 7;

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(kHold, OnHoldTemporary)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp(L"收银测试") {}
  std::vector<LONG> idleCounts;
  int initResult = TRUE;
  bool quitOnSecondTurn = false;
  BOOL InitInstance() override { return initResult; }
  // Notes the turn number before the base class does the idle work. On the second turn it also
  // posts quit code 9, which ends Run.
  BOOL OnIdle(LONG lCount) override {
    idleCounts.push_back(lCount);
    if (quitOnSecondTurn && idleCounts.size() == 2) ::PostQuitMessage(9);
    return CWinApp::OnIdle(lCount);
  }
  // The added 100 shows in a result that ExitInstance really ran and that its value was passed on.
  int ExitInstance() override { return CWinApp::ExitInstance() + 100; }
};

// A failed assertion in SetUp keeps the test body from running without a screen.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  void TearDown() override {
    // Pending messages are handled first, so temporaries made by their handlers are freed as well.
    pelk::testing::Pump();
    AfxDeleteTempMaps();
  }
};

TEST_F(AppTest, RunUpdatesTheMainWindowOnIdleAndEndsWithExitInstance) {
  CTestApp app;
  app.quitOnSecondTurn = true;
  ASSERT_EQ(AfxGetApp(), &app);
  CMainWnd main;
  ASSERT_TRUE(main.CreateEx(0, L"Static", L"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
  app.m_pMainWnd = &main;
  EXPECT_EQ(AfxGetMainWnd(), &main);
  // 9 from the posted quit plus the 100 added by ExitInstance.
  EXPECT_EQ(app.Run(), 109);  // WM_QUIT's code through ExitInstance
  // Turn 0 updates the commands, turn 1 frees the temporaries and ends the
  // idle work (the quit is posted there).
  ASSERT_EQ(app.idleCounts.size(), 2u);
  EXPECT_EQ(app.idleCounts[0], 0);
  EXPECT_EQ(app.idleCounts[1], 1);
  EXPECT_EQ(main.seen.front(), "idle update 1");
  // main is destroyed before app, as it was declared later, so app must not keep a pointer to it.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// A null caption takes the name given to the application object; a caption that was given stays as
// it is.
TEST_F(AppTest, AWindowsBoxWithoutCaptionIsTitledWithTheProgramsName) {
  CTestApp app;
  CMainWnd main;
  ASSERT_TRUE(main.CreateEx(0, L"Static", L"main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
  struct Case {
    const wchar_t* caption;  // given to MessageBox
    const wchar_t* title;    // the box shows
  } cases[] = {{nullptr, L"收银测试"}, {L"提示", L"提示"}};
  for (const Case& c : cases) {
    std::wstring seen;
    // Must be in place before MessageBox, which does not return until the box is answered. The
    // step reads the title and then posts OK.
    pelk::testing::SetIdleStep([&seen] {
      HWND box = ::FindWindowW(L"#32770", nullptr);
      // Waits until the box is on screen, and leaves it alone once its title has been read.
      if (box == nullptr || !::IsWindowVisible(box) || !seen.empty()) return false;
      wchar_t title[64] = {};
      ::GetWindowTextW(box, title, 64);
      seen = title;
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      return true;
    });
    EXPECT_EQ(main.MessageBox(L"已经找零给顾客23.00元？", c.caption, MB_OKCANCEL), IDOK);
    pelk::testing::SetIdleStep(nullptr);
    EXPECT_EQ(seen, c.title);
  }
  main.DestroyWindow();
}

TEST_F(AppTest, TemporariesAreFreedAtIdleButNotUnderARunningHandler) {
  CTestApp app;
  CMainWnd main;
  ASSERT_TRUE(main.CreateEx(0, L"Static", L"main", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  // Sent, not posted, so the handler has finished and tempsSeen is up to date at the next line.
  main.SendMessage(kHold);
  EXPECT_EQ(main.tempsSeen, 1);  // still alive (AddressSanitizer would catch a freed one)
  CWnd* outside = CWnd::FromHandle(::GetDesktopWindow());
  ASSERT_NE(outside, nullptr);
  // FALSE means no further idle turn is wanted. The wrapper in outside is gone after this, so it
  // is not used again.
  EXPECT_FALSE(app.OnIdle(1));  // no handler runs: freed now
  main.DestroyWindow();
}

// Runs the same reads and writes twice, first with no registry key and then with one. The defaults
// expected at the top of the second round prove that the values of the first are not visible
// there.
TEST_F(AppTest, ProfileValuesGoToTheIniFileOrTheRegistry) {
  pelk::testing::TempProgramFolder folder;
  CTestApp app;
  struct Store {
    const wchar_t* registryKey;
  } stores[] = {{nullptr}, {L"pelkcashier"}};
  for (const Store& store : stores) {
    if (store.registryKey != nullptr) app.SetRegistryKey(store.registryKey);
    EXPECT_EQ(app.GetProfileInt(L"窗口", L"宽度", 640), 640u);
    EXPECT_EQ(app.GetProfileString(L"窗口", L"标题", L"默认"), L"默认");
    // A negative number checks the sign: GetProfileInt returns an unsigned value, so the read
    // below casts it back to -3.
    EXPECT_TRUE(app.WriteProfileInt(L"窗口", L"宽度", -3));
    EXPECT_TRUE(app.WriteProfileString(L"窗口", L"标题", L"收银 台"));
    // The leading zero byte would cut the data short if it were handled as a string.
    BYTE bytes[] = {0x00, 0x7F, 0xFF};
    EXPECT_TRUE(app.WriteProfileBinary(L"窗口", L"位置", bytes, 3));
    EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"窗口", L"宽度", 0)), -3);
    EXPECT_EQ(app.GetProfileString(L"窗口", L"标题"), L"收银 台");
    LPBYTE read = nullptr;
    UINT size = 0;
    ASSERT_TRUE(app.GetProfileBinary(L"窗口", L"位置", &read, &size));
    // The read allocates the buffer and the caller must free it with delete[], which this owner
    // does.
    std::unique_ptr<BYTE[]> owned(read);
    EXPECT_EQ(std::vector<BYTE>(read, read + size), std::vector<BYTE>(bytes, bytes + 3));
  }
  // Each went where it should.
  EXPECT_EQ(::GetPrivateProfileIntW(L"窗口", L"宽度", 0, folder.Path(L"收银测试.ini").c_str()),
            static_cast<UINT>(-3));
  HKEY key = nullptr;
  // The path is built from the registry key, the application's name and the section.
  ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\pelkcashier\\收银测试\\窗口", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  ::RegCloseKey(key);
}

TEST_F(AppTest, TheEntryRunsInitInstanceThenExitInstanceWithTheArguments) {
  CTestApp app;
  // A FALSE result skips the message loop but not ExitInstance, hence the 100 below.
  app.initResult = FALSE;  // a dialog program: its work is done in InitInstance
  char program[] = "pelkprinter";
  char file[] = "/tmp/a receipt.prn";
  char flag[] = "-q";
  char* argv[] = {program, file, flag, nullptr};
  EXPECT_EQ(AfxWinMain(3, argv), 100);
  EXPECT_EQ(__argc, 3);
  EXPECT_STREQ(__wargv[1], L"/tmp/a receipt.prn");
  // The program's own name is left out, and the argument with a blank is quoted so that it still
  // reads as one.
  EXPECT_STREQ(app.m_lpCmdLine, L"\"/tmp/a receipt.prn\" -q");
  EXPECT_TRUE(app.idleCounts.empty());  // Run never ran
}

}  // namespace
