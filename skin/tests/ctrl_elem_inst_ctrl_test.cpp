// Control element instances on a skinned dialog with real children: the
// control found by id or text, created from a window skin, skinned, held,
// retitled, re-bound and let go in either order.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <typeinfo>
#include <vector>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace skinned_dialog {
namespace {

// Each test builds a fresh dialog whose skin string declares control elements, looks an element
// instance up by id in the dialog's instance tree, and compares what it holds with the real child
// windows and windowless controls. Skinning alone already binds or creates the controls, so a test
// calls InitCtrl itself only to repeat the binding or to pick up a control made later. Ownership
// is the thread through the tests: a control the element made goes with it, one it merely found
// survives it, and a control deleted first must be forgotten. Log text serves as evidence where
// the state left behind cannot show which path ran.
constexpr int kFirstEdit = 1001;
constexpr int kButton = 1002;
constexpr int kSecondEdit = 1003;

// Window skins a created or skinned control takes.
const char* const kCtrlSkins =
    "<window name=\"edit\" type=\"edit\"><property/>"
    "<rect id=\"r\" name=\"r\" left=\"0\" top=\"0\" width=\"4\" height=\"4\"/></window>"
    "<window name=\"button\" type=\"button\"><property/></window>";

// The buffer starts zeroed, so a window without a title gives an empty text. Titles are cut at 255
// characters, the last place being the terminator.
CQVString Text(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  CQVString text;
  text.Assign(buffer);
  return text;
}

// Counts direct children only, hidden ones included, by walking the sibling chain. Windows nested
// inside a child are not counted.
int ChildCount(HWND parent) {
  int count = 0;
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    ++count;
  return count;
}

class CtrlElemInstTest : public SkinnedDialogTest {
 protected:
  // A member and not a local, so that the scope is entered before a test body builds its dialog
  // and left only after TearDown has run.
  WndlessFactoryScope buttonFactory_{50};

  // A skinned dialog with two edits and a button, and the given elements.
  HWND Dialog(const std::string& elements, const std::string& windows = "") {
    DialogSkinDesc desc;
    desc.elements = elements;
    // The edit and button skins are in every dialog made here. A created edit that names no window
    // skin takes the one called "edit", which is where the inner element "r" in the first test
    // comes from; a test's own windows are added behind them.
    desc.moreWindows = std::string(kCtrlSkins) + windows;
    return SkinnedDialog(
        desc, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 160, 110},
        [](ui::DialogTemplateBuilder& b) {
          b.Item(ui::DialogAtom::Edit, kFirstEdit, RECT{5, 5, 60, 12}, WS_CHILD | WS_VISIBLE, L"first");
          b.Item(ui::DialogAtom::Button, kButton, RECT{5, 20, 60, 12}, WS_CHILD | WS_VISIBLE, L"Hello");
          b.Item(ui::DialogAtom::Edit, kSecondEdit, RECT{5, 35, 60, 12}, WS_CHILD | WS_VISIBLE, L"second");
        });
  }

  // A top-level control element by its id.
  static CQVSDrawElementCtrlInst* Element(HWND dlg, const wchar_t* id) {
    // The search covers only the tree's direct children, so an element inside a group or in
    // another control's tree is not found here. Null means an unskinned dialog, an id that does
    // not match in exact case, or a match that is not a control element.
    CQVSCtrlInst* tree = g_qvsWndMang.FindSkinInst(dlg);
    if (tree == nullptr) return nullptr;
    for (CQVListNode* node = tree->List(QVS_LIST_CHILD).GetHead(); node != nullptr; node = node->GetNext()) {
      CQVSDrawElementInst* instance = CQVSDrawElementInst::FromNode(node);
      // An instance may have no definition, so that is checked before its id is read. The first
      // match ends the search even when the cast then gives null.
      if (instance->GetDefinition() != nullptr &&
          wcscmp(instance->GetDefinition()->GetId().GetString(), id) == 0)
        return dynamic_cast<CQVSDrawElementCtrlInst*>(instance);
    }
    return nullptr;
  }

  // A windowless button made in the dialog's panel, outside any element.
  CQVSWndless* MakeWndless(HWND dlg, const wchar_t* pxyId) {
    // Stays null if the creation fails, so callers can assert on the result before using it.
    CQVSWndless* made = nullptr;
    CQVSObject* skin = set->FindObject(set->FindObjectId(8, L"button"));
    // The null before the result pointer is the parent control: the new control sits at the top of
    // the panel and not inside another windowless control.
    EXPECT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, skin, pxyId, L"", 0, nullptr, &made), QVS_OK);
    return made;
  }

 private:
};

// One skin exercises both ways to find a child and creation with and without a written id. The ids
// 1001 and 1002 belong to template children, while 1234 matches none of them, so a window with
// that id can only be one the element made.
TEST_F(CtrlElemInstTest, FindsChildrenByIdAndByTextAndCreatesMissingOnes) {
  HWND dlg = Dialog(
      "<edit id=\"byid\" left=\"10\" top=\"10\" width=\"80\" height=\"20\" wndid=\"1001\"/>"
      "<button id=\"bytext\" left=\"10\" top=\"40\" width=\"80\" height=\"20\" text=\"hello\"/>"
      "<edit id=\"made\" left=\"10\" top=\"70\" width=\"80\" height=\"20\" create=\"true\" text=\"Made\" "
      "wndid=\"1234\"><property txtcolor=\"RGB(4,5,6)\"/><element id=\"r\" property=\"width\" "
      "value=\"9\"/></edit>"
      "<edit id=\"own\" left=\"10\" top=\"100\" width=\"80\" height=\"20\" create=\"true\" text=\"Own\"/>"
      "<edit id=\"own2\" left=\"10\" top=\"130\" width=\"80\" height=\"20\" create=\"true\"/>");
  ASSERT_NE(dlg, nullptr);

  CQVSDrawElementCtrlInst* byId = Element(dlg, L"byid");
  CQVSDrawElementCtrlInst* byText = Element(dlg, L"bytext");
  ASSERT_NE(byId, nullptr);
  ASSERT_NE(byText, nullptr);
  // The tag decides the instance class, whether the control was found by id or by text.
  EXPECT_NE(dynamic_cast<CQVSDrawElementEditCtrlInst*>(byId), nullptr);
  EXPECT_NE(dynamic_cast<CQVSDrawElementButtonInst*>(byText), nullptr);
  EXPECT_EQ(byId->GetHeldWindow(), GetDlgItem(dlg, kFirstEdit));
  EXPECT_EQ(byText->GetHeldWindow(), GetDlgItem(dlg, kButton));  // text compared without case
  EXPECT_FALSE(byId->IsCreated());

  CQVSDrawElementCtrlInst* made = Element(dlg, L"made");
  ASSERT_NE(made, nullptr);
  HWND child = made->GetHeldWindow();
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(made->IsCreated());
  EXPECT_EQ(GetParent(child), dlg);
  EXPECT_EQ(GetDlgCtrlID(child), 1234);
  EXPECT_STREQ(Text(child).GetString(), L"Made");
  CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(child);
  ASSERT_NE(proxy, nullptr);
  EXPECT_STREQ(proxy->GetPxyName().GetString(), L"made");  // no "pxyid": the element's id
  // The path of a top-level element is a backslash followed by its id.
  EXPECT_STREQ(proxy->GetParentElementPath().GetString(), L"\\made");
  // The created window's skin took the element's property map; its own tree the child properties.
  CQVString value;
  ASSERT_NE(proxy->GetSkinCtrl(), nullptr);
  ASSERT_EQ(proxy->GetSkinCtrl()->GetPropText(L"txtcolor", &value, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"RGB(4,5,6)");
  ASSERT_NE(proxy->GetInstance(), nullptr);
  CQVSDrawElementInst* inner = proxy->GetInstance()->FindInstance(L"r");
  ASSERT_NE(inner, nullptr);
  // The "edit" skin gives "r" a width of 4. The nested "element" entry overrides it with 9 in this
  // window's tree, so reading 9 shows that the override arrived.
  ASSERT_EQ(inner->GetProp(L"width", &value), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"9");

  // Without "wndid" each element's window gets an id of its own.
  HWND own = Element(dlg, L"own")->GetHeldWindow();
  HWND own2 = Element(dlg, L"own2")->GetHeldWindow();
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own2, nullptr);
  // GetDlgCtrlID returns 0 on failure, so a real id must differ from 0 as well as from the other
  // window's id.
  EXPECT_NE(GetDlgCtrlID(own), 0);
  EXPECT_NE(GetDlgCtrlID(own), GetDlgCtrlID(own2));
}

// The edit exists before skinning and is only found, so IsCreated stays false although the element
// gives it a proxy and a skin.
TEST_F(CtrlElemInstTest, SkinsAFoundWindowWithTheElementsCopyOfItsSkin) {
  HWND dlg = Dialog(
      "<edit id=\"skinned\" left=\"10\" top=\"10\" width=\"80\" height=\"20\" wndid=\"1003\" skin=\"true\" "
      "txtcolor=\"RGB(1,2,3)\"><property mapped=\"x\"/></edit>");
  ASSERT_NE(dlg, nullptr);
  HWND edit = GetDlgItem(dlg, kSecondEdit);
  CQVSDrawElementCtrlInst* element = Element(dlg, L"skinned");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->GetHeldWindow(), edit);
  EXPECT_FALSE(element->IsCreated());
  CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(edit);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(element->GetCtrlPxy(), proxy);
  EXPECT_EQ(static_cast<CQVSWndPxy*>(element->GetCtrlSkinData()), proxy);
  EXPECT_STREQ(proxy->GetParentElementPath().GetString(), L"\\skinned");
  // The element's control data went into the window's skin; the set's own skin is untouched.
  CQVString color;
  ASSERT_NE(proxy->GetSkinCtrl(), nullptr);
  ASSERT_EQ(proxy->GetSkinCtrl()->GetPropText(L"txtcolor", &color, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(color.GetString(), L"RGB(1,2,3)");
  CQVString shared;
  // The return code is not checked because the set's "edit" skin writes no txtcolor. What counts
  // is that the element's colour has not leaked into the skin other windows share.
  set->FindObject(set->FindObjectId(8, L"edit"))->GetPropText(L"txtcolor", &shared, nullptr, nullptr);
  EXPECT_STRNE(shared.GetString(), L"RGB(1,2,3)");
  // Other properties of the element go on to the window's skin.
  EXPECT_EQ(element->SetProp(L"txtcolor", L"RGB(7,8,9)", nullptr, 0), QVS_OK);
  ASSERT_EQ(proxy->GetSkinCtrl()->GetPropText(L"txtcolor", &color, nullptr, nullptr), QVS_OK);
  EXPECT_STREQ(color.GetString(), L"RGB(7,8,9)");
}

// Each control tag of a skin makes the instance class of its kind.
TEST_F(CtrlElemInstTest, EachControlTagMakesItsKindsClass) {
  struct Case {
    const char* tag;
    // A type_info cannot be copied, so the case keeps a reference. The object typeid refers to
    // lives until the program ends.
    const std::type_info& kind;
  };
  const Case cases[] = {
      {"ctrl", typeid(CQVSDrawElementCtrlInst)},         {"button", typeid(CQVSDrawElementButtonInst)},
      {"edit", typeid(CQVSDrawElementEditCtrlInst)},     {"combobox", typeid(CQVSDrawElementComboboxInst)},
      {"grid", typeid(CQVSDrawElementGridInst)},         {"header", typeid(CQVSDrawElementHeaderInst)},
      {"listview", typeid(CQVSDrawElementListViewInst)}, {"listbox", typeid(CQVSDrawElementListBoxInst)},
      {"calendar", typeid(CQVSDrawElementCalendarInst)}, {"panel", typeid(CQVSDrawElementPanelInst)},
      {"progress", typeid(CQVSDrawElementProgressInst)}, {"toolbar", typeid(CQVSDrawElementToolbarInst)},
      {"tab", typeid(CQVSDrawElementTabInst)},           {"tray", typeid(CQVSDrawElementTrayInst)},
      {"tree", typeid(CQVSDrawElementTreeInst)},         {"splitter", typeid(CQVSDrawElementSplitterInst)},
  };
  std::string elements;
  // The tag doubles as the element's id, which lets the second loop find each one. No control is
  // named to find or create, so the class must follow from the tag alone.
  for (const Case& c : cases) elements += std::string("<") + c.tag + " id=\"" + c.tag + "\"/>";
  HWND dlg = Dialog(elements);
  ASSERT_NE(dlg, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::string tag = c.tag;
    // Widening character by character is enough because the tags are plain ASCII. The temporary
    // string lives until the call returns, so its pointer stays valid during the search.
    CQVSDrawElementCtrlInst* element = Element(dlg, std::wstring(tag.begin(), tag.end()).c_str());
    ASSERT_NE(element, nullptr);
    // Compares the exact class. A dynamic_cast would also accept a derived one, so "ctrl" would
    // pass with an edit or button instance in its place.
    EXPECT_TRUE(typeid(*element) == c.kind);
  }
  // The tab class derives from the toolbar class, which the exact comparison above cannot show.
  EXPECT_NE(dynamic_cast<CQVSDrawElementToolbarInst*>(Element(dlg, L"tab")), nullptr);
}

// What InitCtrl answers: an existing control attached is a success like a creation.
TEST_F(CtrlElemInstTest, InitCtrlCodes) {
  struct Case {
    const char* element;
    int code;
    bool held;
  };
  // A missing window skin has a code of its own, while a lookup that matches no child gives
  // QVS_E_NOTFOUND for windows and windowless controls alike. In both failures the element ends up
  // holding nothing.
  const Case cases[] = {
      {"<edit id=\"e\" create=\"true\" window=\"nosuch\"/>", QVS_E_WNDNOTFOUND, false},
      {"<edit id=\"e\" wndid=\"999\"/>", QVS_E_NOTFOUND, false},
      {"<button id=\"e\" wndless=\"true\" text=\"nowhere\"/>", QVS_E_NOTFOUND, false},
      {"<edit id=\"e\" create=\"true\" wndid=\"2000\"/>", QVS_OK, true},
      {"<button id=\"e\" wndless=\"true\" create=\"true\" text=\"wl\"/>", QVS_OK, true},
      {"<edit id=\"e\" wndid=\"1001\"/>", QVS_OK, true},
      {"<edit id=\"e\" wndid=\"1003\" skin=\"true\"/>", QVS_OK, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    HWND dlg = Dialog(c.element);
    ASSERT_NE(dlg, nullptr);
    CQVSDrawElementCtrlInst* element = Element(dlg, L"e");
    ASSERT_NE(element, nullptr);
    // Taken after skinning, so a control the element created is already counted. With wndid 2000
    // the new edit is in this number, and one left behind by the second InitCtrl would make the
    // later count one higher.
    const int children = ChildCount(dlg);
    // Null when the dialog has no windowless controls; the count is then taken as 0.
    CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(dlg);
    const int wndless = panel ? panel->GetWndlessCount() : 0;
    EXPECT_EQ(element->InitCtrl(), c.code);
    EXPECT_EQ(element->GetHeldWindow() != nullptr || element->GetHeldWndless() != nullptr, c.held);
    // Run again, it leaves nothing it made before behind.
    EXPECT_EQ(ChildCount(dlg), children);
    EXPECT_EQ(panel ? panel->GetWndlessCount() : 0, wndless);
    // Each case needs a dialog of its own, so this one is closed and its pending messages are run
    // before the next is built.
    DestroyWindow(dlg);
    pelk::testing::Pump();
  }
}

TEST_F(CtrlElemInstTest, TextRetitlesTheWindowAndTheWindowlessControl) {
  HWND dlg = Dialog(
      "<edit id=\"win\" wndid=\"1001\"/>"
      "<button id=\"wl\" wndless=\"true\" create=\"true\" text=\"wl\" pxyid=\"wlpxy\"/>");
  ASSERT_NE(dlg, nullptr);
  CQVSDrawElementCtrlInst* win = Element(dlg, L"win");
  CQVSDrawElementCtrlInst* wl = Element(dlg, L"wl");
  ASSERT_NE(win, nullptr);
  ASSERT_NE(wl, nullptr);
  CQVSWndless* control = wl->GetHeldWndless();
  ASSERT_NE(control, nullptr);
  EXPECT_STREQ(control->GetPxyName().GetString(), L"wlpxy");

  CQVString text;
  EXPECT_STREQ(win->GetText(&text, nullptr), L"first");  // no "text" written: the window's own
  EXPECT_EQ(win->SetText(L"Renamed", nullptr, 0), QVS_OK);
  EXPECT_STREQ(Text(GetDlgItem(dlg, kFirstEdit)).GetString(), L"Renamed");
  // Setting the text it already has is answered with QVS_E_NOTSUPPORTED and not with success, so a
  // caller must not take this code for a failed retitling.
  EXPECT_EQ(win->SetText(L"Renamed", nullptr, 0), QVS_E_NOTSUPPORTED);
  EXPECT_EQ(win->SetText(L"renamed", nullptr, 0), QVS_OK);  // compared with case

  // For a windowless control the "text" property retitles as SetText does for a window. The
  // control's own text and the element's answer are both read back, since either could go stale
  // alone.
  EXPECT_EQ(wl->SetProp(L"text", L"Changed", nullptr, 0), QVS_OK);
  wchar_t buffer[64] = {};
  control->GetPxyText(buffer, 64);
  EXPECT_STREQ(buffer, L"Changed");
  EXPECT_STREQ(wl->GetText(&text, nullptr), L"Changed");
}

TEST_F(CtrlElemInstTest, WndidRebindsAndEnableFollows) {
  HWND dlg = Dialog("<edit id=\"e\" wndid=\"1001\"/>");
  ASSERT_NE(dlg, nullptr);
  CQVSDrawElementCtrlInst* element = Element(dlg, L"e");
  ASSERT_NE(element, nullptr);
  // Writing "wndid" binds again at once, without a call to InitCtrl.
  EXPECT_EQ(element->SetProp(L"wndid", L"1003", nullptr, 0), QVS_OK);
  EXPECT_EQ(element->GetHeldWindow(), GetDlgItem(dlg, kSecondEdit));
  EXPECT_EQ(element->SetProp(L"enable", L"false", nullptr, 0), QVS_OK);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, kSecondEdit)));
  // The first edit is no longer held, so disabling the element must not reach it.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, kFirstEdit)));
}

TEST_F(CtrlElemInstTest, SetCtrlWndlessAndSetCtrlWindowHoldOneControl) {
  HWND dlg = Dialog("<edit id=\"e\" wndid=\"1001\"/>");
  ASSERT_NE(dlg, nullptr);
  CQVSDrawElementCtrlInst* element = Element(dlg, L"e");
  ASSERT_NE(element, nullptr);
  CQVSWndless* control = MakeWndless(dlg, L"given");
  ASSERT_NE(control, nullptr);

  // Null is refused with a code; it is not a way to let the held control go.
  EXPECT_EQ(element->SetCtrlWndless(nullptr), QVS_E_NULLARG);
  EXPECT_EQ(element->SetCtrlWndless(control), QVS_OK);
  EXPECT_EQ(element->GetHeldWindow(), nullptr);
  EXPECT_EQ(element->GetHeldWndless(), control);
  EXPECT_EQ(element->GetCtrlPxy(), control);
  // Only a window has control skin data. For a windowless control the proxy is the control itself
  // and this stays null.
  EXPECT_EQ(element->GetCtrlSkinData(), nullptr);
  CQVString value;
  // The skin writes neither "wndless" nor "pxyid" on this element, so both answers come from the
  // control it now holds.
  EXPECT_EQ(element->GetProp(L"wndless", &value), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"true");
  EXPECT_EQ(element->GetProp(L"pxyid", &value), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"given");
  EXPECT_TRUE(IsWindow(GetDlgItem(dlg, kFirstEdit)));  // a found window is only let go

  EXPECT_EQ(element->SetCtrlWindow(nullptr), QVS_E_NULLARG);
  EXPECT_EQ(element->SetCtrlWindow(GetDlgItem(dlg, kButton)), QVS_OK);
  EXPECT_EQ(element->GetHeldWndless(), nullptr);
  EXPECT_EQ(element->GetHeldWindow(), GetDlgItem(dlg, kButton));
  // The element writes no text of its own, so this is the title of the button it was just given.
  EXPECT_EQ(element->GetProp(L"text", &value), QVS_OK);
  EXPECT_STREQ(value.GetString(), L"Hello");

  LogCapture log(folder);
  EXPECT_EQ(element->GetCtrlPxy(), nullptr);  // an unskinned window has no proxy
  EXPECT_NE(log.Text().find("pxy not find for hwnd="), std::string::npos) << log.Text();
}

// Created controls go with their element; found ones stay.
TEST_F(CtrlElemInstTest, UnskinningDestroysWhatTheElementsMade) {
  HWND dlg = Dialog(
      "<edit id=\"found\" wndid=\"1001\"/>"
      "<edit id=\"made\" create=\"true\" wndid=\"2000\"/>"
      "<button id=\"wl\" wndless=\"true\" create=\"true\" text=\"wl\"/>");
  ASSERT_NE(dlg, nullptr);
  // The handle is kept because the elements go with the skin and cannot be asked afterwards.
  HWND made = Element(dlg, L"made")->GetHeldWindow();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(Element(dlg, L"wl")->GetHeldWndless(), nullptr);
  LogCapture log(folder);
  EXPECT_EQ(g_qvsWndMang.UnskinWindow(dlg, FALSE), QVS_OK);
  pelk::testing::Pump();
  EXPECT_FALSE(IsWindow(made));
  EXPECT_TRUE(IsWindow(GetDlgItem(dlg, kFirstEdit)));
  EXPECT_EQ(g_qvsWndMang.FindWndPanel(dlg), nullptr);  // the windowless control went with its element
  const std::string text = log.Text();
  // The log shows that the elements themselves let their controls go. In the second line the proxy
  // id is "wl" because none was written and the element's id stands in.
  EXPECT_NE(text.find("destroy window:this=made"), std::string::npos) << text;
  EXPECT_NE(text.find("delete wndless:this=wl,pxyid=wl"), std::string::npos) << text;
}

TEST_F(CtrlElemInstTest, ControlsDeletedFirstAreNotTouchedAgain) {
  HWND dlg = Dialog(
      "<edit id=\"made\" create=\"true\" wndid=\"2000\"/>"
      "<button id=\"wl\" wndless=\"true\" create=\"true\" text=\"wl\"/>"
      "<button id=\"found\" wndless=\"true\" text=\"other\"/>");
  ASSERT_NE(dlg, nullptr);
  CQVSDrawElementCtrlInst* wl = Element(dlg, L"wl");
  CQVSWndless* control = wl->GetHeldWndless();
  ASSERT_NE(control, nullptr);
  // The panel deletes the control first: the element is told and forgets it.
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(dlg, control), QVS_OK);
  EXPECT_EQ(wl->GetHeldWndless(), nullptr);
  // The created mark has to go together with the pointer, since it is what makes the element
  // destroy its control later.
  EXPECT_FALSE(wl->IsCreated());

  // A windowless control the element found (not made) tells it as well.
  CQVSWndless* other = MakeWndless(dlg, L"other");
  CQVSDrawElementCtrlInst* found = Element(dlg, L"found");
  EXPECT_EQ(found->InitCtrl(), QVS_OK);
  ASSERT_EQ(found->GetHeldWndless(), other);
  EXPECT_EQ(g_qvsWndMang.DeleteWndless(dlg, other), QVS_OK);
  EXPECT_EQ(found->GetHeldWndless(), nullptr);

  // The dialog closes first: its children are gone before the tree.
  HWND made = Element(dlg, L"made")->GetHeldWindow();
  ASSERT_NE(made, nullptr);
  LogCapture log(folder);
  DestroyWindow(dlg);
  pelk::testing::Pump();
  EXPECT_FALSE(IsWindow(made));
  const std::string text = log.Text();
  // The system destroys child windows along with their parent, so "made" is already gone when its
  // element is torn down. An element that still acted on its old handle or pointer would leave one
  // of these lines.
  EXPECT_EQ(text.find("destroy window:"), std::string::npos) << text;
  EXPECT_EQ(text.find("delete wndless:"), std::string::npos) << text;
  EXPECT_EQ(text.find("already deleted"), std::string::npos) << text;
}

// A windowless control going while an element holds it tells that element,
// wherever the two sit: an element of another windowless control's tree that
// made it as that control's child (the parent lets its children go before
// its own tree), the dialog's element that found it nested in another
// control, or an element of another control's tree that found it at the top.
TEST_F(CtrlElemInstTest, WindowlessControlGoingTellsTheElementHoldingIt) {
  const WndlessFactoryScope progressFactory(73);
  enum Made { kByInner, kInOuter, kAtTop };
  struct Case {
    const char* name;
    const char* outerElement;  // an element of the outer control's skin
    Made made;                 // who makes the control the holder finds
    bool innerHolds;           // the holder is that element, else the dialog's "finder"
  };
  const Case cases[] = {
      {"made by an element of its parent control",
       "<button id=\"inner\" name=\"inner\" wndless=\"true\" create=\"true\" text=\"in\"/>", kByInner, true},
      {"found nested by the dialog's element", "", kInOuter, false},
      {"found at the top by another control's element",
       "<button id=\"inner\" name=\"inner\" wndless=\"true\" text=\"top\"/>", kAtTop, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dlg = Dialog(
        "<progress id=\"outer\" wndless=\"true\" create=\"true\" window=\"outer\" text=\"o\"/>"
        "<button id=\"finder\" wndless=\"true\" text=\"nested\"/>",
        std::string("<window name=\"outer\" type=\"progress\"><property/>") + c.outerElement + "</window>");
    ASSERT_NE(dlg, nullptr);
    CQVSWndless* outer = Element(dlg, L"outer")->GetHeldWndless();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer->GetInstance(), nullptr);
    // An element of the outer control's skin lives in that control's own tree, which Element does
    // not search, so it is looked up through the outer instance.
    CQVSDrawElementCtrlInst* holder =
        c.innerHolds ? dynamic_cast<CQVSDrawElementCtrlInst*>(outer->GetInstance()->FindInstance(L"inner"))
                     : Element(dlg, L"finder");
    ASSERT_NE(holder, nullptr);
    // In the first case the inner element made its control during skinning. The other two holders
    // were set up before their control existed, so it is created here and InitCtrl run again to
    // bind it.
    if (c.made != kByInner) {
      CQVSWndless* made = nullptr;
      CQVSObject* skin = set->FindObject(set->FindObjectId(8, L"button"));
      // The proxy id has to equal the holder's "text" for the lookup to match: "nested" for the
      // finder, "top" for the inner element. The parent argument then decides whether the control
      // sits inside the outer one or at the top.
      ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, skin, c.made == kInOuter ? L"nested" : L"top", L"",
                                               0, c.made == kInOuter ? outer : nullptr, &made),
                QVS_OK);
      EXPECT_EQ(holder->InitCtrl(), QVS_OK);
      EXPECT_EQ(holder->GetHeldWndless(), made);
    }
    CQVSWndless* held = holder->GetHeldWndless();
    ASSERT_NE(held, nullptr);

    LogCapture log(folder);
    // Marks where the log stands now, so that only lines written by the deletion are searched.
    const size_t before = log.Text().size();
    // A nested control is deleted through the dialog too. The holder belongs to the dialog's or
    // the outer control's tree, not to the tree of the control being deleted, so it can still be
    // asked afterwards.
    EXPECT_EQ(g_qvsWndMang.DeleteWndless(dlg, held), QVS_OK);
    EXPECT_EQ(holder->GetHeldWndless(), nullptr);
    EXPECT_EQ(log.Text().find("already deleted", before), std::string::npos) << log.Text().substr(before);
    DestroyWindow(dlg);
    pelk::testing::Pump();
  }
}

}  // namespace
}  // namespace skinned_dialog
