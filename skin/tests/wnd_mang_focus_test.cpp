// The engine focus: which controls hear of losing and getting it, and a
// dragging control that loses it stops its drag first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/tests/wnd_mang_fixture.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace mang_test {
namespace {

// A function-local static is shared by every recorder, so calls on different controls end up in
// one list in the order they happened. The test empties it before its first step.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class FocusRecorder : public CQVSWndless {
 public:
  FocusRecorder(CQVSSet* set, HWND host, const char* name)
      : CQVSWndless(set, host, L"rec", 1, nullptr), m_name(name) {}
  void OnPxySetFocus(HWND, CQVSWndPxy* old) override {
    Events().push_back(std::string("set ") + m_name + " from " + NameOf(old));
  }
  void OnPxyKillFocus(HWND, CQVSWndPxy* next) override {
    Events().push_back(std::string("kill ") + m_name + " for " + NameOf(next));
  }
  // The first argument of SetFlags adds bits and the second removes them. The bit is cleared here
  // so that the control no longer counts as dragging once its drag is cancelled.
  void CancelDrag() override {
    Events().push_back(std::string("cancel ") + m_name);
    SetFlags(0, QVS_PXYF_DRAGGING);
  }
  static std::string NameOf(CQVSWndPxy* proxy) {
    // A dynamic_cast of null gives null, so "-" stands both for no control and for a proxy that is
    // not a recorder.
    auto* recorder = dynamic_cast<FocusRecorder*>(proxy);
    return recorder ? recorder->m_name : "-";
  }

 private:
  const char* m_name;
};

TEST_F(WndMangTest, FocusMovesBetweenControlsAndWindows) {
  CQVSSet* set = Load("skin.xml");
  HWND first = Window(L"#32770", 0);
  HWND second = Window(L"#32770", 0);
  CQVSWndPanel* firstPanel = mang().GetWndPanel(set, first);
  mang().GetWndPanel(set, second);
  FocusRecorder a(set, first, "a"), b(set, first, "b"), c(set, second, "c");
  Events().clear();

  // The return value is the window that had the focus before: null at first, then the first
  // window.
  EXPECT_EQ(mang().SetFocusCtrl(first, &a), nullptr);
  EXPECT_EQ(mang().GetFocusWnd(), first);
  EXPECT_EQ(GetFocus(), first);
  EXPECT_EQ(mang().SetFocusCtrl(first, &a), first);  // the same pair: nothing happens
  b.SetFlags(QVS_PXYF_DRAGGING, 0);
  mang().SetFocusCtrl(first, &b);
  EXPECT_EQ(firstPanel->GetFocusCtrl(), &b);
  mang().SetFocusCtrl(first, &a);  // b was dragging: the drag stops before b loses the focus
  EXPECT_EQ(mang().SetFocusCtrl(second, &c), first);
  EXPECT_EQ(mang().GetFocusWnd(), second);
  EXPECT_EQ(mang().GetFocusCtrl(), &c);
  mang().OnWndKillFocus(first, nullptr);  // not the focus window: ignored
  mang().OnWndKillFocus(second, first);
  EXPECT_EQ(mang().GetFocusWnd(), nullptr);
  EXPECT_EQ(mang().GetFocusCtrl(), nullptr);

  const std::vector<std::string> expected = {
      "set a from -", "kill a for b", "set b from a", "cancel b",     "kill b for a",
      "set a from b", "kill a for c", "set c from a", "kill c for -",
  };
  EXPECT_EQ(Events(), expected);
  b.SetFlags(0, QVS_PXYF_DRAGGING);
  // The recorders are locals and are destroyed before TearDown runs, so the panels are freed here,
  // while the controls they may refer to still exist.
  mang().FreeAllPanels();
}

}  // namespace
}  // namespace mang_test
