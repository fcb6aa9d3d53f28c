// CWnd on the headless screen: message maps and their chain, creation through
// the creation hook, subclassing, handle maps, PreTranslateMessage through the
// parents, CPaintDC in WM_PAINT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/gdi/draw_journal.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr UINT kPing = WM_APP + 1;
constexpr UINT kBaseOnly = WM_APP + 2;

// Its handlers append a line to seen and the tests compare that list, so an extra, lost or
// reordered message shows up as a failure.
class CRecordingWnd : public CWnd {
 public:
  std::vector<std::string> seen;
  // 0 passes the decision to CWnd::OnCreate; any other value is returned as it is, so -1 refuses
  // the creation.
  int createAnswer = 0;
  bool postNcDestroyed = false;
  BOOL eatKeys = FALSE;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (eatKeys && pMsg->message == WM_KEYDOWN) {
      seen.push_back("pretranslate");
      return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
  }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW cs) {
    seen.push_back("create");
    return createAnswer != 0 ? createAnswer : CWnd::OnCreate(cs);
  }
  afx_msg void OnTimer(UINT_PTR id) { seen.push_back("timer " + std::to_string(id)); }
  // The two OnPing versions add different amounts, so the result tells which one ran: for wParam 1
  // this gives 2, the derived one 101.
  afx_msg LRESULT OnPing(WPARAM wParam, LPARAM) {
    seen.push_back("base ping");
    return static_cast<LRESULT>(wParam) + 1;
  }
  afx_msg LRESULT OnBaseOnly(WPARAM, LPARAM) {
    seen.push_back("base only");
    return 7;
  }
  afx_msg void OnSave() { seen.push_back("command"); }
  afx_msg void OnPaint() {
    // Its constructor calls BeginPaint and its destructor EndPaint, so the update region is
    // validated when the handler returns.
    CPaintDC dc(this);
    dc.TextOut(2, 2, L"painted by CPaintDC");
  }
  // The tests keep these windows on the stack, so this must only record the call and not delete
  // the object.
  void PostNcDestroy() override { postNcDestroyed = true; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_PAINT()
ON_MESSAGE(kPing, OnPing)
ON_MESSAGE(kBaseOnly, OnBaseOnly)
ON_COMMAND(100, OnSave)
END_MESSAGE_MAP()

class CDerivedWnd : public CRecordingWnd {
 protected:
  // This hides the base handler and does not override it, as OnPing isn't virtual. The entry in
  // the derived map is what selects it.
  afx_msg LRESULT OnPing(WPARAM wParam, LPARAM) {
    seen.push_back("derived ping");
    return static_cast<LRESULT>(wParam) + 100;
  }
  DECLARE_MESSAGE_MAP()
};

// Naming CRecordingWnd as the base links the maps: kBaseOnly, WM_COMMAND and WM_TIMER have no
// entry here and are found there.
BEGIN_MESSAGE_MAP(CDerivedWnd, CRecordingWnd)
ON_MESSAGE(kPing, OnPing)
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;  // a plain class: CWnd takes it over while creating
    wc.lpszClassName = L"AfxWndTestPlain";
    RegisterClassExW(&wc);
  }
  void SetUp() override { ASSERT_TRUE(pelk::testing::OpenTestScreen()); }
  void TearDown() override {
    // Pumped first, so that temporary wrappers made while the remaining messages are handled are
    // freed too.
    pelk::testing::Pump();
    AfxDeleteTempMaps();
  }
};

TEST_F(WndTest, MessagesReachTheMapFromCreationOnAndTheDerivedEntryWins) {
  CDerivedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"AfxWndTestPlain", L"map", WS_POPUP, CRect(10, 10, 110, 60), nullptr, 0));
  // Messages without a recording handler leave no trace, so "create" stands alone.
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"create"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_EQ(wnd.SendMessage(kPing, 1), 101);
  EXPECT_EQ(wnd.SendMessage(kBaseOnly), 7);  // the base class's entry
  // The low word is the command ID, which matches ON_COMMAND(100, OnSave); the high word 0 is the
  // notification code of a menu choice.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0));
  // Advancing by exactly one 10 ms period gives one tick. A second would add another "timer 5" and
  // break the list below.
  wnd.SetTimer(5, 10);
  pelk::testing::Advance(10);
  wnd.KillTimer(5);
  EXPECT_EQ(wnd.seen,
            (std::vector<std::string>{"create", "derived ping", "base only", "command", "timer 5"}));
  // Saved now because DestroyWindow clears m_hWnd, and the lookup in the permanent map still needs
  // the old value.
  HWND hwnd = wnd.m_hWnd;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_TRUE(wnd.postNcDestroyed);
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(WndTest, CreateFailsWhenOnCreateRefuses) {
  CRecordingWnd wnd;
  wnd.createAnswer = -1;
  // A WM_CREATE result of -1 makes Windows destroy the half-made window, so the object is detached
  // and PostNcDestroy runs although creation failed.
  EXPECT_FALSE(wnd.CreateEx(0, L"AfxWndTestPlain", L"refused", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_TRUE(wnd.postNcDestroyed);
}

TEST_F(WndTest, SubclassingAnExistingWindowAndGivingItBack) {
  HWND hwnd = CreateWindowExW(0, L"AfxWndTestPlain", L"plain", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.SubclassWindow(hwnd));
  EXPECT_EQ(wnd.SendMessage(kPing, 1), 2);
  EXPECT_EQ(wnd.UnsubclassWindow(), hwnd);
  EXPECT_EQ(SendMessageW(hwnd, kPing, 1, 0), 0);  // back to the plain procedure
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProcW));
  // One entry only: the window existed before it was subclassed, so there is no "create", and the
  // second ping went past the map.
  EXPECT_EQ(wnd.seen, (std::vector<std::string>{"base ping"}));
  DestroyWindow(hwnd);
}

TEST_F(WndTest, TemporaryWrappersLastUntilTheIdleStep) {
  HWND hwnd = CreateWindowExW(0, L"AfxWndTestPlain", L"temp", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
  CWnd* first = CWnd::FromHandle(hwnd);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(CWnd::FromHandle(hwnd), first);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  // From here on first may dangle and must not be used; the wrapper is looked up again below.
  AfxDeleteTempMaps();
  EXPECT_TRUE(IsWindow(hwnd));  // freeing a wrapper never destroys its window
  CWnd* again = CWnd::FromHandle(hwnd);
  EXPECT_EQ(again->m_hWnd, hwnd);
  DestroyWindow(hwnd);
}

TEST_F(WndTest, PreTranslateRunsFromTheWindowUpThroughItsParents) {
  CRecordingWnd parent;
  parent.eatKeys = TRUE;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWndTestPlain", L"parent", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // Created without a CWnd, so the key can only be eaten by the parent's override. Destroying the
  // parent destroys this child too.
  HWND child = CreateWindowExW(0, L"AfxWndTestPlain", L"child", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                               nullptr, nullptr, nullptr);
  MSG key{child, WM_KEYDOWN, 'A', 0, 0, POINT{0, 0}};
  EXPECT_TRUE(AfxPreTranslateMessage(&key));
  MSG other{child, WM_CHAR, 'a', 0, 0, POINT{0, 0}};
  EXPECT_FALSE(AfxPreTranslateMessage(&other));
  EXPECT_EQ(parent.seen.back(), "pretranslate");
  parent.DestroyWindow();
}

TEST_F(WndTest, PaintDcDrawsInWmPaint) {
  CRecordingWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, L"AfxWndTestPlain", L"paint", WS_POPUP | WS_VISIBLE, CRect(20, 20, 220, 70),
                           nullptr, 0));
  // Emptied after switching on, so that only text drawn by the repaint below counts.
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  wnd.Invalidate();
  // Sends WM_PAINT straight to the window procedure without waiting for the queue, so the journal
  // can be read on return.
  wnd.UpdateWindow();
  bool drawn = false;
  for (const auto& run : gdi::TakeDrawJournal()) drawn = drawn || run.text == L"painted by CPaintDC";
  gdi::EnableDrawJournal(false);
  EXPECT_TRUE(drawn);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, &update, FALSE));  // EndPaint validated it
  wnd.DestroyWindow();
}

}  // namespace
