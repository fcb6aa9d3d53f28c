// Panels of skinned dialogs: "QVS_SKINED" and the procedure follow the
// control object while windowless controls keep the window subclassed, the
// tooltip is rewritten only when it changes, and radio groups clear within
// one list and one group.
#include "platform/ui/controls/commctrl.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/tests/wnd_panel_fixture.h"

namespace skinned_dialog {
namespace {

using panel_test::TestWndless;

// Reads the window's current procedure, so a test can tell whether the panel has replaced it or
// put it back.
WNDPROC ProcOf(HWND hwnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)); }

class PanelDialogTest : public SkinnedDialogTest {
 protected:
  // Adds a test control to the panel that already serves hwnd; FindWndPanel is dereferenced
  // unchecked, so the window must be skinned first. The panel takes ownership and the returned
  // pointer is only borrowed: it dangles once the control is deleted. A null skin leaves the
  // control without a skin object, and a parent places it in that control's list instead of the
  // top one.
  TestWndless* AddTo(HWND hwnd, const char* name, const wchar_t* skin = nullptr,
                     TestWndless* parent = nullptr) {
    auto made = std::make_unique<TestWndless>(set, hwnd, name, parent);
    // Taken before the move, which leaves made empty.
    TestWndless* control = made.get();
    EXPECT_EQ(g_qvsWndMang.FindWndPanel(hwnd)->AddWndless(hwnd, std::move(made)), QVS_OK);
    if (skin) {
      EXPECT_TRUE(control->LoadSkinCtrl(set->FindObject(set->FindObjectId(8, skin)))) << name;
    }
    return control;
  }
};

TEST_F(PanelDialogTest, SkinnedPropertyAndProcedureFollowTheControlObject) {
  ASSERT_TRUE(LoadDialogSkin());
  HWND dlg = MakeDialog();
  // Read before Skin, which replaces the procedure; the last part of the test compares against it.
  const WNDPROC original = ProcOf(dlg);
  ASSERT_EQ(Skin(dlg), QVS_OK);
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(dlg);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_SKINED), reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_WNDLESSLIST), reinterpret_cast<HANDLE>(panel));
  EXPECT_EQ(ProcOf(dlg), &QVSWndProc);
  CQVSWndPxy* again = nullptr;
  // A second skinning of the same window is refused, and the checks that follow still find the
  // first control object in place.
  EXPECT_EQ(panel->SkinWindow(dlg, nullptr, 55, nullptr, FALSE, 0, &again), QVS_E_ALREADYSKINNED);
  // The window proxy keeps the first timer block.
  EXPECT_EQ(control->GetTimerBase(), QVS_TIMER_BASE);

  // Windowless controls over a control object compose in the panel's surface.
  TestWndless* a = AddTo(dlg, "A");
  EXPECT_NE(panel->GetSurface(), nullptr);
  // Only the control object goes here: its property and the shared surface disappear, while A
  // still needs the window's messages, so the panel and its procedure stay.
  EXPECT_EQ(g_qvsWndMang.UnskinWindow(dlg, TRUE), QVS_OK);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_SKINED), nullptr);
  EXPECT_EQ(panel->GetSurface(), nullptr);
  EXPECT_EQ(ProcOf(dlg), &QVSWndProc);  // still hosting A
  // A was the last thing hosted, so removing it restores the original procedure and drops the
  // panel. From here the test asks the manager and no longer uses the panel pointer.
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(dlg, a), QVS_OK);
  EXPECT_EQ(ProcOf(dlg), original);
  EXPECT_EQ(GetPropW(dlg, QVS_PROP_WNDLESSLIST), nullptr);
  EXPECT_EQ(g_qvsWndMang.FindWndPanel(dlg), nullptr);
}

// Counts what reaches a tooltip window.
struct TipSpy {
  // Static because a window procedure has no object to reach. The state therefore serves one
  // tooltip at a time, and a second spy would overwrite the saved procedure and zero the counts.
  static inline WNDPROC saved = nullptr;
  static inline int adds = 0, deletes = 0, rects = 0, texts = 0;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The comparison adds 1 on a match and 0 otherwise; every message is still passed on, so the
    // tooltip works as usual.
    adds += message == TTM_ADDTOOLW;
    deletes += message == TTM_DELTOOLW;
    rects += message == TTM_NEWTOOLRECTW;
    texts += message == TTM_UPDATETIPTEXTW;
    return CallWindowProcW(saved, hwnd, message, wParam, lParam);
  }
  explicit TipSpy(HWND tip) {
    adds = deletes = rects = texts = 0;
    saved =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(tip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
};

TEST_F(PanelDialogTest, TooltipIsWrittenAgainOnlyWhenItChanges) {
  DialogSkinDesc desc;
  desc.elements =
      "<rect id=\"tip\" name=\"tip\" left=\"10\" top=\"40\" width=\"30\" height=\"20\" tooltip=\"Hello\"/>";
  HWND dlg = SkinnedDialog(desc);
  ASSERT_NE(dlg, nullptr);
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(dlg);
  // Installed before the first mouse move, so the tool's first registration is counted.
  TipSpy spy(panel->GetTooltipWnd());
  CQVSDrawElementInst* tip = nullptr;
  ASSERT_EQ(g_qvsWndMang.FindElement(dlg, nullptr, L"tip", nullptr, &tip), QVS_OK);

  // The proxy reports the element under the mouse.
  RECT area = tip->GetArea();
  // The element's area is in skin coordinates, but WM_MOUSEMOVE carries client ones. The
  // conversion is done in place, and the point used is 2 pixels inside the corner.
  control->SkinToClient(&area);
  const POINT client{area.left + 2, area.top + 2};
  SendMessageW(dlg, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
  EXPECT_EQ(panel->GetTooltipTool(), tip);
  EXPECT_EQ(TipSpy::adds, 1);
  // One pixel further is still inside the 30 by 20 element, so neither this move nor the repeated
  // ShowTooltip may send the tooltip anything.
  SendMessageW(dlg, WM_MOUSEMOVE, 0, MAKELPARAM(client.x + 1, client.y));
  panel->ShowTooltip(tip, nullptr);
  EXPECT_EQ(TipSpy::adds, 1);
  EXPECT_EQ(TipSpy::rects + TipSpy::texts, 0);

  panel->ShowTooltip(tip, L"Changed");
  EXPECT_EQ(TipSpy::texts, 1);
  // A null element removes the tool, giving one delete and no current tool.
  panel->ShowTooltip(nullptr, nullptr);
  EXPECT_EQ(TipSpy::deletes, 1);
  EXPECT_EQ(panel->GetTooltipTool(), nullptr);
}

TEST_F(PanelDialogTest, RadioButtonClearsOnlyItsGroupInItsList) {
  DialogSkinDesc desc;
  // Builds one button window of the skin; name is what AddTo looks up, while subtype and group
  // decide who is cleared together.
  auto button = [](const char* name, const char* subtype, const char* group) {
    return std::string("<window name=\"") + name + "\" type=\"button\"><property/><buttoninfo subtype=\"" +
           subtype + "\" group=\"" + group + "\"/></window>";
  };
  desc.moreWindows = button("r1", "radiobutton", "g1") + button("r1upper", "radiobutton", "G1") +
                     button("r2", "radiobutton", "g2") + button("c1", "checkbox", "g1");
  HWND dlg = SkinnedDialog(desc);
  ASSERT_NE(dlg, nullptr);
  TestWndless* pressed = AddTo(dlg, "pressed", L"r1");
  // Created ahead of the table because it is both a row of its own and the parent of "nested".
  TestWndless* other = AddTo(dlg, "other", L"r1upper");
  const struct {
    TestWndless* control;
    int expected;  // 0 unchecked, 1 checked
  } cases[] = {
      {pressed, 1},
      {AddTo(dlg, "same", L"r1"), 0},
      {other, 0},  // group names compare without case
      {AddTo(dlg, "group2", L"r2"), 1},
      {AddTo(dlg, "checkbox", L"c1"), 1},
      {AddTo(dlg, "nested", L"r1", other), 1},  // another list
  };
  // Every control starts checked, so a 0 read later shows that it was cleared.
  for (const auto& c : cases) ASSERT_EQ(c.control->SetSkinProp(L"buttonstate", L"checked"), QVS_OK);
  // Starting from "pressed" in g1, this clears "same" and "other" (G1). "group2" differs by group,
  // "checkbox" by subtype and "nested" by its parent's list, so they stay at 1, as does "pressed"
  // itself.
  g_qvsWndMang.FindWndPanel(dlg)->UncheckRadioGroup(pressed);
  for (const auto& c : cases) {
    auto* info = dynamic_cast<CQVSButtonInfo*>(c.control->GetSkinCtrl());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_nButtonState, c.expected) << c.control->GetPxyName().GetString();
  }
}

// The manager's engine focus never names a proxy its panel has let go, nor a
// window whose panel is gone.
TEST_F(PanelDialogTest, EngineFocusForgetsWhatThePanelLetsGo) {
  enum Focused { kTop, kNested, kControlObject };
  struct Case {
    const char* what;
    Focused focused;
    // The step that makes the panel let go of the focused proxy; the lambdas capture nothing, so
    // they convert to plain function pointers.
    void (*let)(CQVSWndPanel*, TestWndless*);
    // True where the panel survives the step: the window keeps engine focus although no control
    // has it. False for OnDelete, which gives up the window as well.
    bool windowKeepsFocus;
  } const cases[] = {
      {"control deleted", kTop, [](CQVSWndPanel* p, TestWndless* a) { p->DeleteWndless(a); }, true},
      {"parent of a nested control deleted", kNested,
       [](CQVSWndPanel* p, TestWndless* a) { p->DeleteWndless(a); }, true},
      {"all deleted", kTop, [](CQVSWndPanel* p, TestWndless*) { p->DeleteAllWndless(); }, true},
      {"control object unskinned", kControlObject,
       [](CQVSWndPanel* p, TestWndless*) { p->UnskinWindow(FALSE); }, true},
      {"panel going", kTop, [](CQVSWndPanel* p, TestWndless*) { p->OnDelete(); }, false},
  };
  ASSERT_TRUE(LoadDialogSkin());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND dlg = MakeDialog();
    ASSERT_EQ(Skin(dlg), QVS_OK);
    CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(dlg);
    TestWndless* a = AddTo(dlg, "A");
    TestWndless* nested = AddTo(dlg, "N", nullptr, a);
    // In the nested row the focus is on N while A is deleted, so the focus must be dropped for a
    // child that goes with its parent.
    CQVSWndPxy* focused = c.focused == kTop ? a : c.focused == kNested ? nested : control;
    g_qvsWndMang.SetFocusCtrl(dlg, focused);
    ASSERT_EQ(g_qvsWndMang.GetFocusCtrl(), focused);
    c.let(panel, a);
    // After the step a, nested and focused may point to deleted objects, so only the manager's
    // answers are compared.
    EXPECT_EQ(g_qvsWndMang.GetFocusCtrl(), nullptr);
    EXPECT_EQ(g_qvsWndMang.GetFocusWnd(), c.windowKeepsFocus ? dlg : nullptr);
    // Some rows leave controls or the control object behind, so the panel is removed before its
    // window and the next row starts with a fresh dialog.
    g_qvsWndMang.DeleteWndPanel(dlg);
    DestroyWindow(dlg);
    pelk::testing::Pump();
  }
}

}  // namespace
}  // namespace skinned_dialog
