// A windowless control's children, timers, notifications and text: a child's
// timer reaches only the child, topmost placements are refused, notifications
// go to a callback, as the registered message or nowhere, and the text is
// copied into short buffers always ended.
#include <cwchar>

#include "skin/tests/wndless_fixture.h"

namespace wndless_test {
namespace {

std::vector<UINT>& Notified() {
  static std::vector<UINT> codes;
  return codes;
}

constexpr LRESULT kSinkAnswer = 77;
constexpr LRESULT kCallbackAnswer = 55;

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != 0 && message == QVS_MSG_NOTIFY) {
    Notified().push_back(reinterpret_cast<NMHDR*>(lParam)->code);
    return kSinkAnswer;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Callback(void* /*control*/, NMHDR* record, LONG_PTR data) {
  Notified().push_back(record->code + static_cast<UINT>(data));
  return kCallbackAnswer;
}

class WndlessChildrenTest : public WndlessTest {
 protected:
  ScrollCtrl* Child(ScrollCtrl* parent, const wchar_t* name) {
    CQVSWndless* made = nullptr;
    EXPECT_EQ(
        g_qvsWndMang.CreateWindowsLess(skin, hwnd, SkinObj(skin, L"wl"), name, nullptr, 8, parent, &made),
        QVS_OK);
    return static_cast<ScrollCtrl*>(made);
  }
};

TEST_F(WndlessChildrenTest, AChildsTimerIsHandledByTheChildOnly) {
  ScrollCtrl* parent = Make("", 80, 40);
  ASSERT_NE(parent, nullptr);
  ScrollCtrl* child = Child(parent, L"child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetParentWndless(), parent);
  EXPECT_EQ(parent->FindChild(L"CHILD", FALSE), child);
  const UINT offset = child->SetUserTimer(50);
  pelk::testing::Advance(60);
  EXPECT_EQ(child->timers, (std::vector<UINT>{offset}));
  EXPECT_TRUE(parent->timers.empty());
}

TEST_F(WndlessChildrenTest, TopmostPlacementsOfAChildAreRefused) {
  ScrollCtrl* parent = Make("", 80, 40);
  ASSERT_NE(parent, nullptr);
  ScrollCtrl* child = Child(parent, L"child");
  ASSERT_NE(child, nullptr);
  const struct {
    HWND after;
    UINT flags;
    int result;
  } cases[] = {
      {HWND_TOPMOST, 0, QVS_E_NOTSUPPORTED},
      {HWND_NOTOPMOST, 0, QVS_E_NOTSUPPORTED},
      {HWND_TOPMOST, SWP_NOZORDER, TRUE},  // the z-order is not asked for
      {HWND_BOTTOM, 0, TRUE},
      // Regression: a value that is no sibling was read as one.
      {reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10)), 0, QVS_E_INVALIDARG},
  };
  int x = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(x);
    EXPECT_EQ(parent->SetChildPos(child, c.after, x, 20, 30, 20, c.flags), c.result);
    RECT view{};
    child->GetViewRect(&view);
    EXPECT_EQ(view.left == x, c.result == TRUE);
    x += 5;
  }
}

TEST_F(WndlessChildrenTest, NotificationsGoToTheCallbackTheRegisteredMessageOrNowhere) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = SinkProc;
  wc.lpszClassName = L"QvsWndlessNotifySink";
  RegisterClassExW(&wc);
  HWND sink =
      CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(sink, nullptr);
  m_windows.push_back(sink);
  ScrollCtrl* control = Make("", 80, 40);
  ASSERT_NE(control, nullptr);
  control->SetNotifyWnd(sink);
  ScrollCtrl hostless(skin, nullptr, L"hostless", 9, nullptr);

  const struct {
    const char* name;
    CQVSWndless* control;
    bool callback;
    LRESULT result;
    std::vector<UINT> seen;
  } cases[] = {
      {"by the callback", control, true, kCallbackAnswer, {static_cast<UINT>(-5) + 1000}},
      {"by the registered message", control, false, kSinkAnswer, {static_cast<UINT>(-5)}},
      {"without a host: to nobody", &hostless, false, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Notified().clear();
    c.control->SetNotifyCallback(c.callback ? Callback : nullptr, 1000);
    NMHDR header{};
    EXPECT_EQ(c.control->SendNotify(-5, &header), c.result);
    EXPECT_EQ(Notified(), c.seen);
    if (!c.seen.empty()) {
      EXPECT_EQ(header.hwndFrom, hwnd);
      EXPECT_EQ(header.idFrom, 7u);
      EXPECT_EQ(header.code, static_cast<UINT>(-5));
    }
  }
}

// Regression: the host outlives its controls, so their timers (a drag about to
// start, user timers) went on firing for nobody after the control was deleted.
TEST_F(WndlessChildrenTest, ADeletedControlLeavesNoTimerRunningInItsHost) {
  ScrollCtrl* parent = Make("", 80, 40);
  ASSERT_NE(parent, nullptr);
  ScrollCtrl* child = Child(parent, L"child");
  ASSERT_NE(child, nullptr);
  std::vector<UINT_PTR> ids;
  for (ScrollCtrl* control : {parent, child}) {
    control->StartDragTimer(0, 0);
    ids.push_back(control->GetTimerBase() + QVS_TIMER_DRAG);
    ids.push_back(control->GetTimerBase() + control->SetUserTimer(1000));
  }
  ASSERT_EQ(Panel(hwnd)->DeleteWndless(parent), QVS_OK);
  for (UINT_PTR id : ids) EXPECT_FALSE(KillTimer(hwnd, id)) << id;
}

// Regression: children deleted by their parent stayed the panel's focus and
// hover, so the next key or mouse message went to a deleted control.
TEST_F(WndlessChildrenTest, DeletedChildrenAreForgottenAsFocusAndHover) {
  ScrollCtrl* parent = Make("", 80, 40);
  ASSERT_NE(parent, nullptr);
  ScrollCtrl* child = Child(parent, L"child");
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(parent->SetChildPos(child, HWND_TOP, 20, 20, 30, 20, SWP_SHOWWINDOW), TRUE);
  pelk::testing::Pump();
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(30, 25));
  g_qvsWndMang.SetFocusCtrl(hwnd, child);
  ASSERT_EQ(Panel(hwnd)->GetHoverCtrl(), child);
  ASSERT_EQ(g_qvsWndMang.GetFocusCtrl(), child);
  parent->DeleteChildren();
  EXPECT_NE(Panel(hwnd)->GetHoverCtrl(), static_cast<CQVSWndPxy*>(child));
  EXPECT_NE(g_qvsWndMang.GetFocusCtrl(), static_cast<CQVSWndPxy*>(child));
  // Both reach the living controls only.
  SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(15, 15));
  pelk::testing::Pump();
}

// Regression: the copy is cut to size - 1 characters and always ended.
TEST_F(WndlessChildrenTest, TheTextIsCopiedIntoShortBuffersAlwaysEnded) {
  ScrollCtrl* control = Make("", 80, 40);
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->GetPxyTextLength(), 5);
  const struct {
    int size;
    int copied;
    const wchar_t* text;
  } cases[] = {{1, 0, L""}, {5, 4, L"Hell"}, {6, 5, L"Hello"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    wchar_t buffer[8];
    wmemset(buffer, L'#', 8);
    EXPECT_EQ(control->GetPxyText(buffer, c.size), c.copied);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.size], L'#') << "nothing written past the buffer";
  }
}

// Runs at most limit messages of the thread; the number run.
int PumpAtMost(int limit) {
  MSG msg;
  int n = 0;
  while (n < limit && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++n;
  }
  return n;
}

// A transparent child shows its parent's picture: when the parent presents,
// the child draws itself again, once; the parent is not asked to redraw,
// which would present again without end.
TEST_F(WndlessChildrenTest, ATransparentChildRedrawsOnceWhenItsParentPresents) {
  ScrollCtrl* parent =
      Make("", 80, 40, 100, 60, "",
           "<window name=\"tl\" type=\"progress\"><property transparent=\"true\"/>"
           "<rect id=\"dot\" name=\"dot\" left=\"2\" top=\"2\" width=\"4\" height=\"4\"/></window>");
  ASSERT_NE(parent, nullptr);
  CQVSWndless* made = nullptr;
  ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(skin, hwnd, SkinObj(skin, L"tl"), L"t", nullptr, 9, parent, &made),
            QVS_OK);
  auto* child = static_cast<ScrollCtrl*>(made);
  ASSERT_EQ(parent->SetChildPos(child, HWND_TOP, 20, 20, 30, 20, 0), TRUE);
  ASSERT_LT(PumpAtMost(1000), 1000);
  const int parentRedraws = parent->redraws, childRedraws = child->redraws;

  // The parent draws and presents its whole picture (as its host's painting does).
  parent->MarkFullRedraw();
  parent->SetFlags(QVS_PXYF_WHOLE, 0);
  HDC dc = GetDC(hwnd);
  parent->CQVSWndPxy::PaintClient(dc, 0);
  ReleaseDC(hwnd, dc);
  EXPECT_LT(PumpAtMost(1000), 1000) << "the redraws come to an end";
  EXPECT_EQ(parent->redraws, parentRedraws);
  EXPECT_GT(child->redraws, childRedraws);
}

// A transparent child's background is its parent's picture under it.
TEST_F(WndlessChildrenTest, ATransparentChildShowsItsParentsPictureUnderIt) {
  ScrollCtrl* parent =
      Make("bkcolor=\"RGB(200,10,10)\"", 80, 40, 100, 60, "",
           "<window name=\"tl\" type=\"progress\"><property transparent=\"true\"/></window>");
  ASSERT_NE(parent, nullptr);
  CQVSWndless* made = nullptr;
  ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(skin, hwnd, SkinObj(skin, L"tl"), L"t", nullptr, 9, parent, &made),
            QVS_OK);
  ASSERT_EQ(parent->SetChildPos(made, HWND_TOP, 20, 20, 30, 20, 0), TRUE);
  pelk::testing::Pump();
  HDC reference = GetDC(hwnd);
  CQVMemDC target;
  ASSERT_TRUE(target.Create(reference, 300, 200));
  ReleaseDC(hwnd, reference);
  target.FillColorRect(0, 0, 300, 200, RGB(0, 0, 255));
  parent->PaintWithChildren(target.GetSafeHdc(), 0, nullptr);
  EXPECT_EQ(GetPixel(target.GetSafeHdc(), 15, 15), RGB(200, 10, 10)) << "the parent";
  EXPECT_EQ(GetPixel(target.GetSafeHdc(), 35, 30), RGB(200, 10, 10)) << "the child over it";
  EXPECT_EQ(GetPixel(target.GetSafeHdc(), 150, 150), RGB(0, 0, 255)) << "outside both";
}

}  // namespace
}  // namespace wndless_test
