// The window manager skinning real windows with a panel: second skinning with
// and without replacement, the kinds of standard controls, the creation hook
// and the caption-release hook.
#include <gtest/gtest.h>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/static.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/script/script_objects.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace skinned_dialog {
namespace {

// Added to the dialog skin through moreWindows. The names matter, because an unnamed button or
// static is matched to one of them by its class and style, while "other" serves as a second dialog
// to switch to.
const char* kButtonKinds =
    "<window name=\"other\" type=\"dialog\"/>"
    "<window name=\"button\" type=\"button\"/>"
    "<window name=\"checkbox\" type=\"button\"/>"
    "<window name=\"radiobutton\" type=\"button\"/>"
    "<window name=\"static\" type=\"static\"/>";

// A window class registered for one test.
class TestClass {
 public:
  TestClass(const wchar_t* name, WNDPROC proc) : m_name(name) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
  }
  ~TestClass() { UnregisterClassW(m_name, nullptr); }
  TestClass(const TestClass&) = delete;
  TestClass& operator=(const TestClass&) = delete;

 private:
  // A bare pointer, so the name must outlive the object. The tests pass string literals.
  const wchar_t* m_name;
};

class WndMangWindowsTest : public SkinnedDialogTest {
 protected:
  // The name of the skin object a window is skinned with, or "" when it is not.
  static std::wstring SkinNameOf(HWND hwnd) {
    // No proxy and a proxy without a skin object both give the empty name, so callers that need to
    // tell them apart ask FindPxy directly.
    CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(hwnd);
    if (proxy == nullptr || proxy->GetSkinCtrl() == nullptr) return L"";
    return proxy->GetSkinCtrl()->GetId().GetString();
  }
  HWND Child(HWND parent, const wchar_t* cls, DWORD style, int id) {
    // For a child window the menu parameter carries the control id. The id is widened to INT_PTR
    // first, so that the cast to a handle starts from an integer of pointer size.
    return CreateWindowExW(0, cls, L"x", WS_CHILD | WS_VISIBLE | style, 10, 10, 60, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }
};

TEST_F(WndMangWindowsTest, ControlTypesMapToObjectTypes) {
  struct Case {
    int ctlType, objType;
  };
  // A type without a counterpart gives -1, tried with 20, just past the highest mapped value here,
  // and with a negative number.
  for (const Case& c : {Case{0, 45}, Case{4, 55}, Case{8, 63}, Case{19, 91}, Case{20, -1}, Case{-1, -1}}) {
    EXPECT_EQ(QvsObjectTypeOfCtlType(c.ctlType), c.objType) << c.ctlType;
  }
}

TEST_F(WndMangWindowsTest, SecondSkinningKeepsReplacesOrRefuses) {
  ASSERT_NE(LoadDialogSkin({.moreWindows = kButtonKinds}), nullptr);
  HWND dlg = MakeDialog();
  // Type 45 becomes the skin object's own type: a "#32770" window is a dialog.
  ASSERT_EQ(Skin(dlg, FALSE, L"dlg", 45), QVS_OK);
  CQVSWndPxy* first = control;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSkinCtrl()->GetType(), 55u);
  EXPECT_EQ(GetPropW(dlg, L"QVS_SKINED"), reinterpret_cast<HANDLE>(1));

  struct Case {
    const wchar_t* name;
    BOOL replace;
    int code;
    bool sameControl;
    const wchar_t* skinAfter;
  };
  // The cases run in order on one dialog and each starts from what the last one left. The
  // replacement by "other" comes last, since after it the dialog no longer carries "dlg" as the
  // earlier rows expect.
  const Case cases[] = {
      {L"dlg", FALSE, QVS_E_ALREADYSKINNED, true, L"dlg"},
      {L"other", FALSE, QVS_E_ALREADYSKINNED, true, L"dlg"},
      {L"DLG", TRUE, QVS_OK, true, L"dlg"},  // the same object, any case: nothing changes
      {L"other", TRUE, QVS_OK, false, L"other"},
  };
  for (const Case& c : cases) {
    // Registry ids tell proxies apart even when a new one takes a freed one's address.
    const UINT before = g_qvsWndMang.FindPxy(dlg)->GetPxyId();
    CQVSWndPxy* out = nullptr;
    EXPECT_EQ(
        g_qvsWndMang.__SkinWindow(set, dlg, nullptr, c.name, 55, nullptr, FALSE, c.replace, nullptr, &out),
        c.code)
        << c.name;
    // Lets whatever the call queued run first, so the checks below see the window in its settled
    // state.
    pelk::testing::Pump();
    // The output must name the proxy now in charge even when the call was refused with
    // QVS_E_ALREADYSKINNED, so a caller gets a usable control either way.
    ASSERT_EQ(out, g_qvsWndMang.FindPxy(dlg)) << c.name;
    EXPECT_EQ(out->GetPxyId() == before, c.sameControl) << c.name;
    EXPECT_EQ(SkinNameOf(dlg), c.skinAfter) << c.name;
  }
  // Swapping the proxy must not lose the skinned mark, and the new proxy takes the place of the
  // old one without adding a second panel.
  EXPECT_EQ(GetPropW(dlg, L"QVS_SKINED"), reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(g_qvsWndMang.GetPanelCount(), 1u);
}

TEST_F(WndMangWindowsTest, StandardControlsGetTheirKindOrNone) {
  ASSERT_NE(LoadDialogSkin({.moreWindows = kButtonKinds}), nullptr);
  // Set up before any control is skinned, so the message about the etched static is caught.
  LogCapture log(folder);
  HWND dlg = MakeDialog();
  struct Case {
    const wchar_t* cls;
    DWORD style;
    int code;
    const wchar_t* skin;
  };
  const Case cases[] = {
      {L"Button", BS_PUSHBUTTON, QVS_OK, L"button"},
      {L"Button", BS_AUTO3STATE, QVS_OK, L"checkbox"},
      {L"Button", BS_AUTORADIOBUTTON, QVS_OK, L"radiobutton"},
      {L"Button", BS_OWNERDRAW, QVS_E_WNDNOTFOUND, L""},
      {L"Static", SS_LEFT, QVS_OK, L"static"},
      {L"Static", SS_ETCHEDVERT, QVS_E_WNDNOTFOUND, L""},
  };
  int id = 100;
  for (const Case& c : cases) {
    HWND child = Child(dlg, c.cls, c.style, ++id);
    ASSERT_NE(child, nullptr);
    CQVSWndPxy* out = nullptr;
    // Every case passes type 45 and no name, so the kind has to come from the window's class and
    // style.
    EXPECT_EQ(
        g_qvsWndMang.__SkinWindow(set, child, nullptr, nullptr, 45, nullptr, FALSE, FALSE, nullptr, &out),
        c.code)
        << c.cls << " " << c.style;
    EXPECT_EQ(SkinNameOf(child), c.skin) << c.cls << " " << c.style;
    // A refused control must not leave an empty panel behind, so a panel exists exactly when the
    // call succeeded.
    EXPECT_EQ(g_qvsWndMang.FindWndPanel(child) != nullptr, c.code == QVS_OK) << c.cls << " " << c.style;
  }
  EXPECT_NE(log.Text().find("not support static type: hwnd="), std::string::npos);
}

// A child class that forbids its own skinning while it is created.
LRESULT CALLBACK NoSkinProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_CREATE is sent from inside CreateWindowExW, so the property is in place before the creating
  // call returns.
  if (msg == WM_CREATE) SetPropW(hwnd, L"QVS_NOSKIN", reinterpret_cast<HANDLE>(1));
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(WndMangWindowsTest, CreationHookSkinsChildrenOfAutoSkinWindowsOnly) {
  TestClass cls(L"QvsMangNoSkinChild", NoSkinProc);
  ASSERT_NE(LoadDialogSkin({.moreWindows = kButtonKinds}), nullptr);
  HWND autoSkin = MakeDialog();
  ASSERT_EQ(Skin(autoSkin, TRUE), QVS_OK);
  HWND plain = MakeDialog();
  ASSERT_EQ(Skin(plain, FALSE), QVS_OK);

  // Nothing here calls __SkinWindow for the child. It is already skinned when CreateWindowExW
  // returns, which can only come from the creation hook.
  HWND skinned = Child(autoSkin, L"Button", BS_AUTOCHECKBOX, 1);
  EXPECT_EQ(SkinNameOf(skinned), L"checkbox");
  HWND forbidden = Child(autoSkin, L"QvsMangNoSkinChild", 0, 2);
  EXPECT_EQ(g_qvsWndMang.FindPxy(forbidden), nullptr);
  HWND underPlain = Child(plain, L"Button", BS_PUSHBUTTON, 3);
  EXPECT_EQ(g_qvsWndMang.FindPxy(underPlain), nullptr);
  // A top-level window owned by the auto-skin window is left alone.
  HWND owned = CreateWindowExW(0, L"Button", L"top", WS_POPUP | WS_VISIBLE, 0, 0, 50, 20, autoSkin, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(g_qvsWndMang.FindPxy(owned), nullptr);
  DestroyWindow(owned);
}

// What the window saw of the non-client button release.
struct NcRelease {
  int count = 0;
  WPARAM code = 0;
  POINT point{};
};
// A window procedure has no way to reach the test's locals, so the result goes through this
// global, which is reset for each case.
NcRelease g_release;

LRESULT CALLBACK CaptionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCLBUTTONUP) {
    ++g_release.count;
    g_release.code = wParam;
    // The two halves of lParam are signed 16-bit values. Without the cast to short, a point left
    // of or above the screen's origin would turn large: 0xFFFB would read as 65531 and not -5.
    g_release.point = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return 0;
  }
  if (msg == WM_NCLBUTTONDOWN) return 0;  // no move loop here: only the hook is under test
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST_F(WndMangWindowsTest, ButtonReleaseAfterCaptionPressReachesTheWindowAsNonClient) {
  TestClass cls(L"QvsMangCaptionWindow", CaptionProc);
  struct Case {
    bool skinned;
    WPARAM downCode;
    int releases;
  };
  // The release is passed on when two conditions hold together: the window carries the skinned
  // mark and the press was on the caption. The second and third cases each drop one of them.
  for (const Case& c : {Case{true, HTCAPTION, 1}, Case{true, HTCLIENT, 0}, Case{false, HTCAPTION, 0}}) {
    HWND hwnd = CreateWindowExW(0, L"QvsMangCaptionWindow", L"", WS_POPUP | WS_VISIBLE, 30, 40, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    // The mark is set by hand and no proxy exists, so this checks that the property alone is
    // enough for the hook.
    if (c.skinned) SetPropW(hwnd, L"QVS_SKINED", reinterpret_cast<HANDLE>(1));
    g_release = NcRelease{};
    // The messages are posted, not sent, so they pass through the queue that Pump empties.
    PostMessageW(hwnd, WM_NCLBUTTONDOWN, c.downCode, MAKELPARAM(60, 45));
    pelk::testing::Pump();
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(15, 7));
    pelk::testing::Pump();
    EXPECT_EQ(g_release.count, c.releases) << c.skinned << " " << c.downCode;
    // Checked in every case: the property noting a caption press must not outlast the release, or
    // a later plain click would be taken for the end of one.
    EXPECT_EQ(GetPropW(hwnd, L"QVS_NCLBTNDOWN"), nullptr);
    if (c.releases == 1) {
      // WM_LBUTTONUP carries client coordinates and WM_NCLBUTTONUP screen ones. The window has no
      // border and stands at 30,40, so 15,7 must arrive as 45,47.
      POINT screen{15, 7};
      ClientToScreen(hwnd, &screen);
      EXPECT_EQ(g_release.code, static_cast<WPARAM>(HTCAPTION));
      EXPECT_EQ(g_release.point.x, screen.x);
      EXPECT_EQ(g_release.point.y, screen.y);
    }
    RemovePropW(hwnd, L"QVS_SKINED");
    DestroyWindow(hwnd);
  }
}

}  // namespace
}  // namespace skinned_dialog

namespace skinned_dialog {
namespace {

TEST_F(WndMangWindowsTest, WindowlessControlsLiveInTheirWindowsPanel) {
  ASSERT_NE(LoadDialogSkin({.moreWindows = kButtonKinds}), nullptr);
  // Windowless buttons of the plainest kind, for the manager's creation path.
  const WndlessFactoryScope buttonFactory(50);
  HWND host = MakeDialog();
  HWND other = MakeDialog();
  // The other window needs a panel of its own, so that the refusal below comes from the control
  // not belonging to it and not from a missing panel.
  ASSERT_EQ(Skin(other), QVS_OK);
  // This local hides the fixture's member of the same name, which has a different type.
  CQVSWndless* control = nullptr;
  ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(set, host, set->FindWindowObj(L"button", L'-'), L"wl", L"Press",
                                           11, nullptr, &control),
            QVS_OK);
  ASSERT_NE(control, nullptr);
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(host);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetWndlessCount(), 1);
  // The host itself was never skinned. Its panel exists for the windowless button alone, which is
  // why deleting that button may remove the panel.
  EXPECT_EQ(panel->GetCtrlObject(), nullptr);
  wchar_t text[16] = L"";
  control->GetPxyText(text, 16);
  EXPECT_STREQ(text, L"Press");
  // Its script object is the one of a windowless control.
  EXPECT_NE(dynamic_cast<CQVSDispWndLess*>(control->GetDispatchPxy()), nullptr);

  // Another window's panel does not give it up.
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(other, control), QVS_E_NOTFOUND);
  EXPECT_EQ(panel->GetWndlessCount(), 1);
  // Its own does, and the panel, left empty, goes with it.
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(host, control), QVS_OK);
  EXPECT_EQ(g_qvsWndMang.FindWndPanel(host), nullptr);
  EXPECT_NE(g_qvsWndMang.FindWndPanel(other), nullptr);
}

}  // namespace
}  // namespace skinned_dialog

namespace skinned_dialog {
namespace {

TEST_F(WndMangWindowsTest, EveryRecolouringRedrawsEverySkinnedWindow) {
  HWND dlg = SkinnedDialog();
  ASSERT_NE(dlg, nullptr);
  CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(dlg);
  // The three bits are tested together, so a redraw that leaves out the background, the tree or
  // the content fails.
  constexpr DWORD kWhole = QVS_DRAW_BACKGROUND | QVS_DRAW_TREE | QVS_DRAW_CONTENT;
  const std::function<void()> operations[] = {
      [] { g_qvsWndMang.SetSourceColor(RGB(200, 40, 40)); },
      [] { g_qvsWndMang.SetSourceHls(10, 120, 200); },
      [] { g_qvsWndMang.SetHls(100, 239, 239); },
      [] { g_qvsWndMang.ClearHls(); },
  };
  int step = 0;
  for (const auto& operation : operations) {
    // Painting has to finish first. If the bits of the previous operation were still set, the next
    // one would pass without asking for a redraw.
    pelk::testing::Pump();
    ASSERT_EQ(proxy->GetDrawBits() & kWhole, 0u) << step;
    operation();
    EXPECT_EQ(proxy->GetDrawBits() & kWhole, kWhole) << step;
    ++step;
  }
  // The manager is shared by the whole process, so the colour values set here are not left behind
  // for later tests.
  g_qvsWndMang.SetSourceHls(0, 0, 0);
  g_qvsWndMang.ClearHls();
}

}  // namespace
}  // namespace skinned_dialog

namespace skinned_dialog {
namespace {

TEST_F(WndMangWindowsTest, ControlWindowsAreCreatedByTypeAndSkinnedOnce) {
  ASSERT_NE(LoadDialogSkin({.moreWindows = kButtonKinds}), nullptr);
  HWND dlg = MakeDialog();
  ASSERT_EQ(Skin(dlg, TRUE), QVS_OK);
  CQVSWndPxy* parent = g_qvsWndMang.FindPxy(dlg);
  const DWORD flags = parent->GetFlags();
  // Without this flag the creation hook would leave the new child alone, and the test could not
  // show that the control is skinned once and not twice.
  ASSERT_NE(flags & QVS_PXYF_AUTOSKIN, 0u);

  const RECT rect{10, 40, 90, 64};
  // Both outputs start as non-null markers, so a call that reports success without filling them
  // does not go unnoticed.
  HWND hwnd = reinterpret_cast<HWND>(1);
  CQVSWndPxy* out = reinterpret_cast<CQVSWndPxy*>(1);
  ASSERT_EQ(g_qvsWndMang.CreateCtrlWindowByType(set, nullptr, L"go", set->FindWindowObj(L"button", L'-'),
                                                L"Go", &rect, dlg, &hwnd, &out),
            QVS_OK);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(GetParent(hwnd), dlg);
  wchar_t cls[32] = L"";
  GetClassNameW(hwnd, cls, 32);
  EXPECT_STREQ(cls, L"QVS_BUTTON");
  EXPECT_NE(GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP, 0);
  // The returned proxy must be the one registered for the window. A second skinning by the hook
  // could leave the caller with a different one.
  EXPECT_EQ(out, g_qvsWndMang.FindPxy(hwnd));
  EXPECT_EQ(SkinNameOf(hwnd), L"button");
  EXPECT_EQ(parent->GetFlags(), flags);  // the creation hook was held off, then the flags came back

  // Kinds without a window class, missing arguments and failed creations.
  EXPECT_EQ(g_qvsWndMang.CreateCtrlWindowByType(set, nullptr, L"x", set->FindWindowObj(L"other", L'-'), L"",
                                                &rect, dlg, &hwnd, &out),
            QVS_E_NOTSUPPORTED);
  // The handle still held the button made above, so null here shows that the failing call cleared
  // it.
  EXPECT_EQ(hwnd, nullptr);
  EXPECT_EQ(g_qvsWndMang.CreateCtrlWindowByType(set, nullptr, L"x", nullptr, L"", &rect, dlg, &hwnd, &out),
            QVS_E_NULLARG);
  // The class name is not registered, so the window creation itself fails, after the arguments
  // have been accepted.
  EXPECT_EQ(g_qvsWndMang.CreateCtrlWindow(set, L"x", set->FindWindowObj(L"button", L'-'), L"QvsNoSuchClass",
                                          L"", 0, WS_CHILD, &rect, nullptr, dlg, nullptr, &hwnd, &out),
            QVS_E_CREATEFAILED);
  EXPECT_EQ(out, nullptr);
  // The failed creation must also give the parent its flags back. If auto-skinning stayed off,
  // children created later under this dialog would remain unskinned.
  EXPECT_EQ(parent->GetFlags(), flags);
}

}  // namespace
}  // namespace skinned_dialog
