// Skinning windows through the host's exports: skinning and re-skinning by
// name, unskinning, the no-skin mark, the skin instance and its properties,
// and the three ways to a window's control.
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/wnd_mang_fixture.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace api_skin {
namespace {

using ApiWindowTest = ApiSkinTest;

// Matches the RGB(0,0,255) fill of the second dialog skin; captured pixels are read as 0xRRGGBB,
// so blue is the low byte.
constexpr uint32_t kBlue = 0x0000FF;

// A second dialog skin, blue all over.
std::string SecondDialogSkin() { return SolidWindow("dlg2", "dialog", "RGB(0,0,255)"); }

// The name of the window skin the dialog wears now; empty when it is not skinned.
std::wstring SkinNameOf(HWND hwnd) {
  void* control = nullptr;
  // A failed lookup yields the empty string that the step table uses for "unskinned", so one
  // comparison covers both the name and the skinned state.
  if (qvsGetWindowSkin(hwnd, &control) != QVS_OK) return L"";
  CQVSCtrl* skin = static_cast<CQVSWndPxy*>(control)->GetSkinCtrl();
  // "?" keeps a control without a skin definition apart from a window without a control; no
  // expected name equals it.
  return skin != nullptr ? skin->GetId().GetString() : L"?";
}

// The steps share one dialog, so their order matters: each row starts from the skin the row before
// left. The refused calls come first and must leave "dlg" on, then "dlg2" replaces it, and the
// missing name ends with the window unskinned.
TEST_F(ApiWindowTest, SkinningAndReskinningByName) {
  ASSERT_NE(TillDialog(false, SecondDialogSkin()), nullptr);
  // Made after the dialog is skinned, so the count taken below covers the steps and not the
  // set-up.
  mang_test::BoxWatch boxes;
  struct Step {
    const char* what;
    bool nullSkin;
    int type;
    const wchar_t* name;
    int reskin;
    // The first two rows fix the order of the checks: with both a null skin and type 20, the null
    // skin is the error reported.
    int code;
    const wchar_t* skinAfter;  // empty: unskinned
    bool sameControl;
  } const steps[] = {
      {"type above 19", false, 20, L"dlg2", 1, QVS_E_BADCTLTYPE, L"dlg", true},
      {"null skin, type above 19", true, 20, L"dlg2", 1, QVS_E_NULLSKIN, L"dlg", true},
      {"null skin", true, QVS_CTLTYPE_DIALOG, L"dlg2", 1, QVS_E_NULLSKIN, L"dlg", true},
      {"skinned, no re-skin", false, QVS_CTLTYPE_DIALOG, L"dlg2", 0, QVS_E_ALREADYSKINNED, L"dlg", true},
      {"the same name in other case", false, QVS_CTLTYPE_DIALOG, L"DLG", 1, QVS_OK, L"dlg", true},
      {"another name", false, QVS_CTLTYPE_DIALOG, L"dlg2", 1, QVS_OK, L"dlg2", false},
      {"a name the skin lacks", false, QVS_CTLTYPE_DIALOG, L"nowhere", 1, QVS_E_WNDNOTFOUND, L"", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    void* before = nullptr;
    // Read afresh in every step, because a successful re-skin can replace the control that an
    // earlier step saw.
    qvsGetWindowSkin(dlg, &before);
    EXPECT_EQ(qvsSkinWindow(s.nullSkin ? nullptr : skin, dlg, static_cast<QVS_CTLTYPE>(s.type), s.name, 0,
                            s.reskin),
              s.code);
    EXPECT_EQ(SkinNameOf(dlg), s.skinAfter);
    void* after = nullptr;
    qvsGetWindowSkin(dlg, &after);
    // Only a kept control is checked. When a new one is made, its address proves nothing, since
    // freed memory may be used again.
    if (s.sameControl) {
      EXPECT_EQ(after, before);
    }
  }
  // Only the missing name was shown to the developer.
  EXPECT_EQ(boxes.Count(), 1);
  // Skinned again as the second dialog, the window is drawn from it.
  ASSERT_EQ(qvsSkinWindow(skin, dlg, QVS_CTLTYPE_DIALOG, L"dlg2", 0, 0), QVS_OK);
  // RDW_FRAME includes the borders and caption, and RDW_UPDATENOW paints before the call returns,
  // so the capture cannot show the earlier skin.
  RedrawWindow(dlg, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const pelk::testing::ScreenImage image = Capture();
  EXPECT_EQ(image.Pixel(image.width / 2, image.height / 2), kBlue);
}

TEST_F(ApiWindowTest, UnskinningAndTheNoSkinMark) {
  HWND never = MakeDialog();
  EXPECT_EQ(qvsUnskinWindow(never, 0), QVS_OK);
  EXPECT_EQ(qvsHasApplySkin(never), 0);
  // A non-null start value shows that the failing call itself clears the output; starting from
  // null would pass even if it were left untouched.
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(qvsGetSkinInst(never, &out), QVS_E_NOTFOUND);
  EXPECT_EQ(out, nullptr);
  // A null output pointer is accepted and gives the same code as the call above.
  EXPECT_EQ(qvsGetSkinInst(never, nullptr), QVS_E_NOTFOUND);

  // Children skinned with their dialog, but not one marked with no skin.
  ASSERT_NE(LoadTill(false, ExtraWindow("button", "button", "")), nullptr);
  HWND host = MakeDialog(
      WS_POPUP | WS_CAPTION | WS_VISIBLE, RECT{10, 10, 210, 150}, [](ui::DialogTemplateBuilder& b) {
        b.Item(ui::DialogAtom::Button, 201, RECT{5, 5, 45, 19}, WS_CHILD | WS_VISIBLE, L"One");
        b.Item(ui::DialogAtom::Button, 202, RECT{50, 5, 90, 19}, WS_CHILD | WS_VISIBLE, L"Two");
      });
  // The mark has to be set before the dialog is skinned, because that call also skins the children
  // and looks for the mark then. It is kept as a window property with the value 1.
  EXPECT_EQ(qvsSetNoSkin(GetDlgItem(host, 202)), QVS_OK);
  EXPECT_EQ(GetPropW(GetDlgItem(host, 202), QVS_PROP_NOSKIN), reinterpret_cast<HANDLE>(1));
  // The fifth argument, 1, takes the children along; TillDialog passes 0 there and skins the
  // dialog alone. The extra "button" window skin gives the child button 201 something to wear.
  ASSERT_EQ(qvsSkinWindow(skin, host, QVS_CTLTYPE_DIALOG, L"dlg", 1, 0), QVS_OK);
  EXPECT_EQ(qvsHasApplySkin(host), 1);
  EXPECT_EQ(qvsHasApplySkin(GetDlgItem(host, 201)), 1);
  EXPECT_EQ(qvsHasApplySkin(GetDlgItem(host, 202)), 0);

  // The 1 here likewise extends the unskinning to the children, which the check of button 201
  // confirms.
  EXPECT_EQ(qvsUnskinWindow(host, 1), QVS_OK);
  EXPECT_EQ(qvsHasApplySkin(host), 0);
  EXPECT_EQ(qvsHasApplySkin(GetDlgItem(host, 201)), 0);
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(qvsGetWindowSkin(host, &out), QVS_E_NOTFOUND);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ApiWindowTest, TheThreeWaysToAWindowsControl) {
  // "ghost" hosts a window the dialog does not have.
  ASSERT_NE(TillDialog(false,
                       "<button id=\"ghost\" name=\"ghost\" wndid=\"999\" left=\"150\" top=\"90\" "
                       "width=\"20\" height=\"20\"/>" +
                           ExtraWindow("button", "button", "")),
            nullptr);
  // The button "okhost" hosts, skinned by the host.
  HWND button = GetDlgItem(dlg, kOkButtonId);
  ASSERT_EQ(qvsSkinWindow(skin, button, QVS_CTLTYPE_BUTTON, L"button", 0, 0), QVS_OK);
  // Looked up straight from the window manager, so the exports below are compared with a result
  // they did not produce themselves.
  void* buttonControl = g_qvsWndMang.FindPxy(button);
  ASSERT_NE(buttonControl, nullptr);
  EXPECT_NE(buttonControl, pxy);
  EXPECT_EQ(qvsGetWindow(pxy), dlg);
  EXPECT_EQ(qvsGetWindow(buttonControl), button);
  EXPECT_EQ(qvsGetWindow(nullptr), nullptr);

  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(qvsGetWindowSkin(dlg, &out), QVS_OK);
  EXPECT_EQ(out, pxy);
  // The UINT type selects the overload that takes a child window's id; the element path form is
  // tried in the table below.
  EXPECT_EQ(qvsGetWindowSkin(dlg, UINT{kOkButtonId}, &out), QVS_OK);
  EXPECT_EQ(out, buttonControl);
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(qvsGetWindowSkin(dlg, UINT{999}, &out), QVS_E_NOTFOUND);
  EXPECT_EQ(out, nullptr);

  HWND plain = MakeDialog();
  void* pay = Element(L"pay");
  // Capturing starts before the table runs, so that the message logged for "ghost" is in the text
  // searched afterwards.
  LogCapture log(folder);
  struct Case {
    HWND hwnd;
    void* instance;
    const wchar_t* path;
    void* parent;
    // Two failures are told apart: QVS_E_WNDNOTFOUND when no element can be reached, as with an
    // unknown path or an unskinned dialog, and QVS_E_NOTFOUND when the element exists but leads to
    // no control.
    int code;
    void* control;
  } const cases[] = {
      {dlg, nullptr, L"okhost", nullptr, QVS_OK, buttonControl},
      {nullptr, instance, L"OKHOST", nullptr, QVS_OK, buttonControl},
      {dlg, nullptr, L"title", nullptr, QVS_E_NOTFOUND, nullptr},  // not a control element
      {dlg, nullptr, L"cash", pay, QVS_E_NOTFOUND, nullptr},
      {dlg, nullptr, L"missing", nullptr, QVS_E_WNDNOTFOUND, nullptr},
      {plain, nullptr, L"okhost", nullptr, QVS_E_WNDNOTFOUND, nullptr},
      {dlg, nullptr, L"ghost", nullptr, QVS_E_NOTFOUND, nullptr},  // no window yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(win::NativePath(c.path));
    out = reinterpret_cast<void*>(1);
    EXPECT_EQ(qvsGetWindowSkin(c.hwnd, c.instance, c.path, c.parent, &out), c.code);
    EXPECT_EQ(out, c.control);
  }
  EXPECT_NE(log.Text().find("pxy not find for trlelement=ghost"), std::string::npos) << log.Text();

  // A hosted window that is not skinned has no control.
  ASSERT_EQ(qvsUnskinWindow(button, 0), QVS_OK);
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(qvsGetWindowSkin(dlg, nullptr, L"okhost", nullptr, &out), QVS_E_NOTFOUND);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(qvsGetWindowSkin(dlg, UINT{kOkButtonId}, &out), QVS_E_NOTFOUND);

  // Nor has a windowless control, though it is a proxy of its own.
  CQVSSet* set = static_cast<CQVSSet*>(skin);
  auto made = std::make_unique<CQVSWndless>(set, dlg, L"pad", 300, nullptr);
  // The plain pointer is taken before std::move hands ownership to the panel, after which `made`
  // is empty.
  CQVSWndless* windowless = made.get();
  ASSERT_EQ(g_qvsWndMang.GetWndPanel(set, dlg)->AddWndless(dlg, std::move(made)), QVS_OK);
  // The cast relies on "ghost" being a control element; a text or group element at that path would
  // be the wrong type.
  ASSERT_EQ(static_cast<CQVSDrawElementCtrlInst*>(Element(L"ghost"))->SetCtrlWndless(windowless), QVS_OK);
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(qvsGetWindowSkin(dlg, nullptr, L"ghost", nullptr, &out), QVS_E_NOTFOUND);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ApiWindowTest, PropertiesOfTheSkinInstance) {
  ASSERT_NE(TillDialog(), nullptr);
  CQVSCtrl* definition = static_cast<CQVSCtrlInst*>(instance)->GetCtrlDef();
  // Reads the definition again at each call, so a value set through the instance is checked where
  // it is stored, not through the export that set it.
  auto text = [&] {
    CQVString value;
    definition->GetPropText(L"text", &value, nullptr, nullptr);
    return std::wstring(value.GetString());
  };
  EXPECT_EQ(qvsSetSkinInstProp(dlg, nullptr, L"text", L"Register", 1), QVS_OK);
  EXPECT_EQ(text(), L"Register");
  // The instance alone is enough to name the target; the window may be null, just as the call
  // above passes a window and no instance.
  EXPECT_EQ(qvsSetSkinInstProp(nullptr, instance, L"text", L"Till", 0), QVS_OK);
  EXPECT_EQ(text(), L"Till");
  EXPECT_EQ(qvsSetSkinInstProp(dlg, nullptr, L"nosuchproperty", L"1", 1), QVS_E_NOTSUPPORTED);
  // A dialog that was never skinned has no instance to set, which is a different error from an
  // unknown property name on a skinned one.
  EXPECT_EQ(qvsSetSkinInstProp(MakeDialog(), nullptr, L"text", L"x", 1), QVS_E_NOTFOUND);
}

}  // namespace
}  // namespace api_skin
