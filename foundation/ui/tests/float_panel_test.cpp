// The floating panel and message windows on the headless screen with the
// virtual clock: delays are checked one millisecond either side.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ui/float_panel.h"
#include "foundation/ui/ui_manager.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace {

// Gives each test a fresh headless screen and a hidden 200 x 60 message panel. Creating the panel
// also registers the window class that several tests use for their own plain windows.
class FloatPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ui::OpenScreen("headless:1024x768"));
    ASSERT_TRUE(panel_.Create());
    panel_.SetWindowPos(nullptr, 0, 0, 200, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void TearDown() override {
    // The window goes before the screen it lives on, and pumping in between lets queued messages
    // drain.
    if (panel_.GetSafeHwnd() != nullptr) panel_.DestroyWindow();
    AfxSetMainWnd(nullptr);
    pelk::testing::Pump();
    ui::CloseScreen();
  }

  bool Visible() const { return panel_.IsWindowVisible() != FALSE; }
  CRect Rect() const {
    CRect rect;
    panel_.GetWindowRect(&rect);
    return rect;
  }

  CWndFloatMsg panel_;
};

TEST_F(FloatPanelTest, ClassIsRegisteredOnceWithItsStyles) {
  CWndFloatPanel second;
  // A second panel can be created although the class already exists, because registration finds
  // and reuses it.
  ASSERT_TRUE(second.Create());
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  ASSERT_TRUE(::GetClassInfoExW(AfxGetInstanceHandle(), L"PELK_FLOAT_PANEL", &wc));
  EXPECT_EQ(wc.style, 11u);
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1)));
  EXPECT_EQ(wc.hCursor, nullptr);
  EXPECT_EQ(panel_.GetExStyle() & 0x88u, 0x88u);
  EXPECT_EQ(panel_.GetStyle() & WS_CHILD, static_cast<DWORD>(WS_CHILD));
  EXPECT_EQ(::GetAncestor(panel_.m_hWnd, GA_PARENT), ::GetDesktopWindow());
  EXPECT_FALSE(Visible());
  second.DestroyWindow();
}

TEST_F(FloatPanelTest, DelayedShowAppearsAfterTheShowDelay) {
  panel_.Show(POINT{10, 20}, TRUE);
  // The message panel changes only the hide delay, so the base's 500 ms applies to showing.
  pelk::testing::Advance(499);
  EXPECT_FALSE(Visible());
  pelk::testing::Advance(1);
  EXPECT_TRUE(Visible());
  // The point gives the top left corner and the size is kept: 10 + 200 = 210 and 20 + 60 = 80.
  EXPECT_EQ(Rect(), CRect(10, 20, 210, 80));
  EXPECT_NE(::GetActiveWindow(), panel_.m_hWnd);  // shown without taking the keyboard
}

TEST_F(FloatPanelTest, HidingBeforeTheShowDelayMeansItNeverShows) {
  panel_.Show(POINT{10, 20}, TRUE);
  pelk::testing::Advance(499);
  // An immediate hide also cancels the pending show, even though there is nothing visible to hide
  // yet.
  panel_.Hide(FALSE);
  pelk::testing::Advance(5000);
  EXPECT_FALSE(Visible());
}

TEST_F(FloatPanelTest, DelayedHideTakesTheHideDelayAndTheLastTimerWins) {
  // The base version shows the panel without starting the automatic hide, so the Hide calls below
  // are the sole source of a hide timer.
  panel_.CWndFloatPanel::Show(POINT{0, 0}, FALSE);
  ASSERT_TRUE(Visible());
  panel_.Hide(TRUE);  // 5000 ms for the message window
  pelk::testing::Advance(4999);
  EXPECT_TRUE(Visible());
  panel_.SetDelayHideTime(500);
  // Changing the delay does not touch a running timer; the new value takes effect with this call,
  // which replaces the timer.
  panel_.Hide(TRUE);  // restarts with the new delay
  pelk::testing::Advance(499);
  EXPECT_TRUE(Visible());
  pelk::testing::Advance(1);
  EXPECT_FALSE(Visible());
}

TEST_F(FloatPanelTest, MessageHidesItselfAfterFiveSecondsAndANewOneRestartsTheWait) {
  panel_.Show(L"商品库存不足！", TRUE, TRUE);
  EXPECT_TRUE(Visible());
  EXPECT_EQ(panel_.GetMessage(), CString(L"商品库存不足！"));
  pelk::testing::Advance(3000);
  panel_.Show(L"second", TRUE, TRUE);
  // 7999 ms after the first message, past its own 5000 ms limit: the second Show must have dropped
  // the first timer.
  pelk::testing::Advance(4999);
  EXPECT_TRUE(Visible());
  pelk::testing::Advance(1);
  EXPECT_FALSE(Visible());
}

TEST_F(FloatPanelTest, MessageWithoutAutoHideStays) {
  panel_.Show(L"text", FALSE, TRUE);
  pelk::testing::Advance(60000);
  EXPECT_TRUE(Visible());
}

TEST_F(FloatPanelTest, LosingActivationHidesTheMessage) {
  const HWND other = ::CreateWindowExW(0, L"PELK_FLOAT_PANEL", L"other", WS_POPUP | WS_VISIBLE, 500, 500, 50,
                                       50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // Showing does not activate the panel, so the test does that itself below; without it there
  // would be no activation to lose. Becoming active also drops the automatic hide, which leaves
  // the loss of activation as the cause of hiding.
  panel_.Show(L"text", TRUE, TRUE);
  ::SetActiveWindow(panel_.m_hWnd);
  pelk::testing::Pump();
  EXPECT_TRUE(Visible());
  ::SetActiveWindow(other);
  pelk::testing::Pump();
  EXPECT_FALSE(Visible());
  ::DestroyWindow(other);
}

// The program's loop as MFC runs it: PreTranslateMessage first.
void PumpAfx() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Mouse tracking lives in the panel's PreTranslateMessage, so a loop that dispatched directly
    // would never hold or hide the panel.
    if (AfxPreTranslateMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  pelk::testing::Pump();
}

void MouseTo(int x, int y) {
  pelk::testing::MoveMouse(x, y);
  PumpAfx();
}

void ClickAt(int x, int y) {
  pelk::testing::Click(x, y);
  PumpAfx();
}

TEST_F(FloatPanelTest, TheMouseOverTheMessageHoldsItAndLeavingHidesItAtOnce) {
  // Parks the mouse away from the centre, where the panel will appear, so that moving onto it is a
  // real entry.
  MouseTo(5, 5);
  panel_.Show(L"held", TRUE, TRUE);
  const CRect rect = Rect();
  MouseTo(rect.CenterPoint().x, rect.CenterPoint().y);
  // Longer than the 5000 ms hide delay: the first mouse move over the panel killed the timer.
  pelk::testing::Advance(6000);
  EXPECT_TRUE(Visible());
  MouseTo(rect.left + 3, rect.top + 3);  // still over it
  pelk::testing::Advance(100);
  EXPECT_TRUE(Visible());
  MouseTo(5, 5);
  // No time has been advanced since the mouse left, so this hide does not come from a timer.
  EXPECT_FALSE(Visible());
}

TEST_F(FloatPanelTest, WithoutHideOnLeaveTheMouseChangesNothing) {
  MouseTo(5, 5);
  // With hide on leave off, mouse messages are ignored both ways: moving over the panel does not
  // hold it, and leaving does not hide it. The 5000 ms timer from this call runs on.
  panel_.Show(L"stays", TRUE, FALSE);
  const CRect rect = Rect();
  MouseTo(rect.CenterPoint().x, rect.CenterPoint().y);
  MouseTo(5, 5);
  EXPECT_TRUE(Visible());
  pelk::testing::Advance(4999);
  EXPECT_TRUE(Visible());
  pelk::testing::Advance(1);
  EXPECT_FALSE(Visible());
}

TEST_F(FloatPanelTest, AClickOnAnotherWindowHidesAnActivePanel) {
  const HWND other = ::CreateWindowExW(0, L"PELK_FLOAT_PANEL", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                       100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // Both flags are off, so neither a timer nor the mouse leaving can hide the panel; only the
  // change of activation is left.
  panel_.Show(L"click me", FALSE, FALSE);
  const CRect rect = Rect();
  ClickAt(rect.CenterPoint().x, rect.CenterPoint().y);
  EXPECT_EQ(::GetActiveWindow(), panel_.m_hWnd);
  EXPECT_TRUE(Visible());
  // Inside the other window, which covers 0 to 100 both ways.
  ClickAt(50, 50);
  EXPECT_EQ(::GetActiveWindow(), other);
  EXPECT_FALSE(Visible());
  ::DestroyWindow(other);
}

// One layout: the main window, the panel size and where the panel's corner must land.
struct CentreCase {
  const char* name;
  RECT main;  // empty: no main window
  SIZE panel;
  POINT expected;  // top left of the panel
};

class FloatMsgCentreTest : public FloatPanelTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(FloatMsgCentreTest, CentresOverTheMainWindow) {
  const CentreCase& c = GetParam();
  CWnd main;
  if (!::IsRectEmpty(&c.main)) {
    // Left invisible, because centring needs just the window's rectangle.
    ASSERT_TRUE(main.CreateEx(0, L"PELK_FLOAT_PANEL", L"main", WS_POPUP, c.main, nullptr, 0));
    AfxSetMainWnd(&main);
  }
  panel_.SetWindowPos(nullptr, 0, 0, c.panel.cx, c.panel.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  panel_.Show(L"x", TRUE, TRUE);
  const CRect rect = Rect();
  EXPECT_EQ(rect.TopLeft(), CPoint(c.expected)) << c.name;
  EXPECT_EQ(rect.Size(), CSize(c.panel)) << c.name;
  // The main window is a local object, so the application must let go of it before it is
  // destroyed.
  AfxSetMainWnd(nullptr);
}

// Odd sizes show the rounding: a panel 201 wide over a centre of 400 starts at 400 - 100 = 300.
// Left of the screen origin, the centre is (-801 - 1) / 2 = -401, giving -501. Without a main
// window the 1024 x 768 desktop counts: 512 - 100 = 412 and 384 - 50 = 334.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatMsgCentreTest,
    ::testing::Values(CentreCase{"even", {0, 0, 800, 600}, {200, 100}, {300, 250}},
                      CentreCase{"odd panel", {0, 0, 800, 600}, {201, 101}, {300, 250}},
                      CentreCase{"odd main", {0, 0, 801, 601}, {200, 100}, {300, 250}},
                      CentreCase{"negative", {-801, -601, -1, -1}, {201, 101}, {-501, -351}},
                      CentreCase{"no main window", {0, 0, 0, 0}, {200, 100}, {412, 334}}),
    [](const ::testing::TestParamInfo<CentreCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        // GoogleTest does not accept spaces in the names of parameterised tests.
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// Keeps the last alert and counts them. Constructing it is enough to receive alerts, because the
// base constructor makes it the process's manager. The text is copied, since PELKAutoAlert formats
// into a local buffer.
class RecordingUiManager : public CUIManager {
 public:
  void ShowFloatMsg(LPCWSTR lpszMsg, BOOL bAutoHide, BOOL bHideOnLeave) override {
    text = lpszMsg;
    autoHide = bAutoHide;
    hideOnLeave = bHideOnLeave;
    ++shown;
  }
  std::wstring text;
  BOOL autoHide = FALSE;
  BOOL hideOnLeave = FALSE;
  int shown = 0;
};

TEST(UiManagerTest, AlertsGoToTheUiManagerCutAt2046Characters) {
  PELKAutoAlert(L"%s", L"nobody listens");  // no manager: nothing happens
  RecordingUiManager manager;
  ASSERT_EQ(CUIManager::GetInstance(), &manager);
  PELKAutoAlert(L"小票打印模板未配置！%d", 7);
  EXPECT_EQ(manager.text, L"小票打印模板未配置！7");
  EXPECT_TRUE(manager.autoHide);
  EXPECT_TRUE(manager.hideOnLeave);
  const std::wstring longText(3000, L'x');
  PELKAutoAlert(L"%s", longText.c_str());
  EXPECT_EQ(manager.text, std::wstring(2046, L'x'));
  CUIManager::AutoAlert(L"direct");
  EXPECT_EQ(manager.text, L"direct");
  // Formatted, cut and direct alerts make three; the one sent before the manager existed is not
  // counted or delivered later.
  EXPECT_EQ(manager.shown, 3);
}

TEST(UiManagerTest, DestroyingTheManagerClearsTheInstance) {
  { RecordingUiManager manager; }
  EXPECT_EQ(CUIManager::GetInstance(), nullptr);
}

}  // namespace
