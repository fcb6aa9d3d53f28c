// The panel's routing: keys to the engine-focus control first, hover and
// leave between windowless controls, timers by each control's own block of
// ids, proxy actions only for the panel's live proxies, and script calls by
// object id.
#include "skin/tests/wnd_panel_fixture.h"

namespace panel_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PanelTest, KeysGoToTheEngineFocusControlBeforeTheWindow) {
  HWND hwnd = Host();
  TestWndless* a = Add(hwnd, "A", RECT{0, 0, 50, 50});
  Add(hwnd, "B", RECT{60, 0, 110, 50});
  a->handledKeys = {'A'};
  g_qvsWndMang.SetFocusCtrl(hwnd, a);
  ASSERT_EQ(Panel(hwnd)->GetFocusCtrl(), a);

  SendMessageW(hwnd, WM_KEYDOWN, 'A', 0);
  SendMessageW(hwnd, WM_KEYDOWN, 'B', 0);
  EXPECT_EQ(Events(), (Strings{"A:key:65", "A:key:66", "host:key:66"}));
}

TEST_F(PanelTest, MouseLeavesOneControlAndHoversTheNextBeforeTheMove) {
  HWND hwnd = Host();
  Add(hwnd, "A", RECT{0, 0, 50, 50});
  TestWndless* b = Add(hwnd, "B", RECT{60, 0, 110, 50});

  Mouse(hwnd, WM_MOUSEMOVE, 10, 10);
  Mouse(hwnd, WM_MOUSEMOVE, 20, 10);
  Mouse(hwnd, WM_MOUSEMOVE, 70, 10);
  EXPECT_EQ(Events(), (Strings{"A:hover", "A:move", "A:move", "A:leave", "B:hover", "B:move"}));
  EXPECT_EQ(Panel(hwnd)->GetHoverCtrl(), b);

  // A press on a focusable control gives it the engine focus.
  Events().clear();
  Mouse(hwnd, WM_LBUTTONDOWN, 70, 10);
  EXPECT_EQ(Events(), (Strings{"B:down"}));
  EXPECT_EQ(g_qvsWndMang.GetFocusCtrl(), b);
  EXPECT_EQ(Panel(hwnd)->GetFocusCtrl(), b);

  // The hover control goes with the window's focus.
  Events().clear();
  SendMessageW(hwnd, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(Events(), (Strings{"B:leave"}));
  EXPECT_EQ(Panel(hwnd)->GetHoverCtrl(), nullptr);
}

TEST_F(PanelTest, EachWindowlessControlHasItsOwnTimerIds) {
  HWND hwnd = Host();
  TestWndless* a = Add(hwnd, "A", RECT{0, 0, 50, 50});
  TestWndless* b = Add(hwnd, "B", RECT{60, 0, 110, 50});
  EXPECT_EQ(a->GetTimerBase(), QvsWndlessTimerBase(1));
  EXPECT_EQ(b->GetTimerBase(), QvsWndlessTimerBase(2));
  // The offsets keep their meaning: both first user timers are 7.
  EXPECT_EQ(a->SetUserTimer(60000), 7u);
  EXPECT_EQ(b->SetUserTimer(60000), 7u);
  a->KillPxyTimer(a->GetTimerBase() + 7);
  b->KillPxyTimer(b->GetTimerBase() + 7);
  RecordingDisp script(b, "B");
  b->UseScript(&script);

  const struct {
    UINT_PTR id;
    Strings events;
  } cases[] = {
      {a->GetTimerBase() + 7, {"A:timer:7"}},
      {b->GetTimerBase() + 7, {"B:timer:7", "B:script:7"}},
      // The window proxy's hover timer and first user timer are no windowless control's.
      {QVS_TIMER_BASE + QVS_TIMER_HOVER, {}},
      {QVS_TIMER_BASE + QVS_TIMER_USER, {}},
  };
  for (const auto& c : cases) {
    Events().clear();
    SendMessageW(hwnd, WM_TIMER, c.id, 0);
    EXPECT_EQ(Events(), c.events) << c.id;
  }
}

TEST_F(PanelTest, ProxyActionsRunOnlyForThePanelsLiveProxies) {
  HWND hwnd = Host();
  TestWndless* a = Add(hwnd, "A", RECT{0, 0, 50, 50});
  TestWndless* b = Add(hwnd, "B", RECT{60, 0, 110, 50});
  // A proxy on the same window that no panel took in (a temporary one).
  TestWndless loose(&set, hwnd, "L");
  // Placing the controls posted their own redraws: those are done first.
  pelk::testing::Pump();
  a->redraws = 0;

  PostMessageW(hwnd, QVS_MSG_PXYACT, a->GetPxyId(), QVS_PXYACT_REDRAW);
  PostMessageW(hwnd, QVS_MSG_PXYACT, b->GetPxyId(), QVS_PXYACT_REDRAW);
  PostMessageW(hwnd, QVS_MSG_PXYACT, loose.GetPxyId(), QVS_PXYACT_REDRAW);
  loose.PostSyncRequest(tagQVSPXYACTION{});
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(hwnd, b), QVS_OK);
  pelk::testing::Pump();

  EXPECT_EQ(a->redraws, 1);
  EXPECT_EQ(loose.redraws, 0);
  EXPECT_EQ(loose.GetPostedRecordCount(), 0u);  // dropped with its message
}

class RecordingObject : public CQVSDispObject {
 public:
  int ExecuteUIMethod(CQVSDispMethod* method) override {
    Events().push_back("run:" + std::string(method->m_strName.GetString(),
                                            method->m_strName.GetString() + method->m_strName.GetLength()));
    return QVS_OK;
  }
};

class TrackedMethod : public CQVSDispMethod {
 public:
  TrackedMethod(const wchar_t* name, bool* freed) : CQVSDispMethod(name, TRUE), m_freed(freed) {}
  ~TrackedMethod() override { *m_freed = true; }

 private:
  bool* m_freed;
};

TEST_F(PanelTest, ScriptCallsFindTheirObjectByIdAndFreeTheirRecord) {
  HWND hwnd = Host();
  Add(hwnd, "A", RECT{0, 0, 50, 50});
  RecordingObject live;
  const UINT gone = (new RecordingObject())->GetDispId();
  delete CQVSDispObject::FindObject(gone);

  const struct {
    UINT id;
    Strings events;
  } cases[] = {
      {live.GetDispId(), {"run:close"}}, {gone, {}},  // freed before the call arrived: not run
  };
  for (const auto& c : cases) {
    Events().clear();
    bool freed = false;
    PostMessageW(hwnd, QVS_MSG_EXECSCRIPT, c.id,
                 reinterpret_cast<LPARAM>(new TrackedMethod(L"close", &freed)));
    pelk::testing::Pump();
    EXPECT_TRUE(freed) << c.id;
    EXPECT_EQ(Events(), c.events) << c.id;
  }
}

// A control whose press handler deletes itself, or destroys its window.
class DeletingOnPress : public TestWndless {
 public:
  DeletingOnPress(CQVSSet* set, HWND host, bool destroyWindow)
      : TestWndless(set, host, "P"), m_destroyWindow(destroyWindow) {}
  LRESULT OnPxyLButtonDown(int, int) override {
    HWND host = GetHostWnd();
    if (m_destroyWindow)
      DestroyWindow(host);
    else
      g_qvsWndMang.DeleteWndless(host, this);
    return 0;
  }

 private:
  bool m_destroyWindow;
};

TEST_F(PanelTest, PressWhoseHandlerDeletesTheControlOrWindowEndsThere) {
  for (bool destroyWindow : {false, true}) {
    SCOPED_TRACE(destroyWindow ? "window destroyed" : "control deleted");
    HWND hwnd = Host();
    Add(hwnd, "A", RECT{0, 0, 50, 50});  // keeps the panel when the pressed control goes
    auto made = std::make_unique<DeletingOnPress>(&set, hwnd, destroyWindow);
    DeletingOnPress* pressed = made.get();
    ASSERT_EQ(Panel(hwnd)->AddWndless(hwnd, std::move(made)), QVS_OK);
    pressed->SetViewRect(60, 0, 50, 50, SWP_NOREDRAW);
    Mouse(hwnd, WM_LBUTTONDOWN, 70, 10);
    EXPECT_EQ(g_qvsWndMang.GetFocusCtrl(), nullptr);
    EXPECT_EQ(IsWindow(hwnd) != FALSE, !destroyWindow);
  }
}

}  // namespace
}  // namespace panel_test
