// The panel's subclassing: the procedure and "QVS_WNDLESSLIST" come and go
// with the window's windowless controls, a module that subclassed the window
// after us keeps its procedure, and a window without a panel answers -1.
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/wnd_panel_fixture.h"

namespace panel_test {
namespace {

WNDPROC ProcOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)); }

// Another module's subclass procedure, installed after ours.
WNDPROC g_laterSaved = nullptr;
LRESULT CALLBACK LaterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPing) Events().push_back("later:ping");
  return CallWindowProcW(g_laterSaved, hwnd, message, wParam, lParam);
}

TEST_F(PanelTest, LastWindowlessControlTakesProcedureAndListPropertyWithIt) {
  HWND hwnd = Host();
  TestWndless* a = Add(hwnd, "A", RECT{0, 0, 50, 50});
  CQVSWndPanel* panel = Panel(hwnd);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ProcOf(hwnd), &QVSWndProc);
  EXPECT_EQ(GetPropW(hwnd, QVS_PROP_WNDLESSLIST), reinterpret_cast<HANDLE>(panel));
  EXPECT_EQ(GetPropW(hwnd, QVS_PROP_SKINED), nullptr);
  EXPECT_NE(panel->GetTooltipWnd(), nullptr);
  // Messages the panel does not take reach the window's own procedure.
  EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), kHostAnswer);

  TestWndless* b = Add(hwnd, "B", RECT{60, 0, 110, 50});
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(hwnd, a), QVS_OK);
  EXPECT_EQ(ProcOf(hwnd), &QVSWndProc);
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(hwnd, b), QVS_OK);
  EXPECT_EQ(ProcOf(hwnd), &HostProc);
  EXPECT_EQ(GetPropW(hwnd, QVS_PROP_WNDLESSLIST), nullptr);
  EXPECT_EQ(Panel(hwnd), nullptr);
  EXPECT_EQ(Events(), (std::vector<std::string>{"host:ping"}));
}

TEST_F(PanelTest, LaterSubclasserKeepsItsProcedureAfterOurUnskin) {
  LogCapture log(folder);
  HWND hwnd = Host();
  TestWndless* a = Add(hwnd, "A", RECT{0, 0, 50, 50});
  g_laterSaved = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterProc)));
  ASSERT_EQ(g_laterSaved, &QVSWndProc);

  EXPECT_EQ(g_qvsWndMang.DeleteWndless(hwnd, a), QVS_OK);
  EXPECT_EQ(Panel(hwnd), nullptr);
  EXPECT_EQ(ProcOf(hwnd), &LaterProc);
  char line[128];
  snprintf(line, sizeof line, "proc was repace by other module:hwnd=%08x,class=QvsPanelTestHost",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(hwnd)));
  EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
  // Neither subclasser is cut off, and our procedure no longer answers -1.
  EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), kHostAnswer);
  EXPECT_EQ(Events(), (std::vector<std::string>{"later:ping", "host:ping"}));

  // Taken in again, the panel sits in the chain once, below the later procedure.
  Events().clear();
  Add(hwnd, "B", RECT{0, 0, 50, 50});
  EXPECT_EQ(ProcOf(hwnd), &LaterProc);
  EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), kHostAnswer);
  EXPECT_EQ(Events(), (std::vector<std::string>{"later:ping", "host:ping"}));
  DestroyWindow(hwnd);
  EXPECT_EQ(Panel(hwnd), nullptr);
}

TEST_F(PanelTest, WindowWhosePanelIsGoneAnswersMinusOne) {
  HWND hwnd = Host();
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QVSWndProc));
  EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), -1);
  EXPECT_TRUE(Events().empty());
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostProc));
}

TEST_F(PanelTest, WindowlessControlOfAnotherWindowIsRefused) {
  HWND first = Host();
  HWND second = Host(RECT{240, 20, 340, 120});
  Add(first, "A", RECT{0, 0, 50, 50});
  EXPECT_EQ(Panel(first)->AddWndless(second, std::make_unique<TestWndless>(&set, second, "S")),
            QVS_E_WRONGWINDOW);
}

TEST_F(PanelTest, FailedFirstAttachLeavesNoControlObjectBehind) {
  LogCapture log(folder);
  HWND hwnd = Host();
  CQVSWndPanel* panel = g_qvsWndMang.GetWndPanel(&set, hwnd);
  CQVSWndPxy* made = nullptr;
  // No skin object: the control object cannot build its tree before the window is subclassed.
  EXPECT_EQ(panel->SkinWindow(hwnd, nullptr, 45, nullptr, FALSE, 0, &made), QVS_E_LOADCTRLFAILED);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(panel->GetCtrlObject(), nullptr);
  EXPECT_EQ(ProcOf(hwnd), &HostProc);
  EXPECT_EQ(GetPropW(hwnd, QVS_PROP_SKINED), nullptr);
  EXPECT_NE(log.Text().find("load skin ctrl failed:xml window="), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("skin window failed:hwnd="), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace panel_test
