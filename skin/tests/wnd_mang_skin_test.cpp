// The window manager choosing a window's skin object and skinning it: the
// class and style table, the developer boxes, the codes of __SkinWindow
// before a panel is involved, and windowless controls of another window.
#include <gtest/gtest.h>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/static.h"
#include "skin/tests/wnd_mang_fixture.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

namespace mang_test {
namespace {

TEST_F(WndMangTest, SkinObjectFollowsClassAndStyle) {
  CQVSSet* set = Load("skin.xml");
  ASSERT_NE(set, nullptr);
  struct Case {
    const wchar_t* cls;
    DWORD style;
    const wchar_t* expected;  // null: no skin object
  };
  const Case cases[] = {
      {L"#32770", 0, L"dialog"},
      {L"Button", BS_PUSHBUTTON, L"button"},
      {L"Button", BS_DEFPUSHBUTTON, L"button"},
      {L"Button", BS_CHECKBOX, L"checkbox"},
      {L"Button", BS_AUTOCHECKBOX, L"checkbox"},
      // Three-state check boxes are check boxes, not radio buttons.
      {L"Button", BS_3STATE, L"checkbox"},
      {L"Button", BS_AUTO3STATE, L"checkbox"},
      {L"Button", BS_RADIOBUTTON, L"radiobutton"},
      {L"Button", BS_AUTORADIOBUTTON, L"radiobutton"},
      {L"Button", BS_GROUPBOX, L"groupbox"},
      {L"Button", BS_OWNERDRAW, nullptr},
      {L"Static", SS_LEFT, L"static"},
      {L"Static", SS_ETCHEDHORZ, nullptr},
      {L"Static", SS_ETCHEDFRAME, nullptr},
      {L"Static", SS_OWNERDRAW, nullptr},
      {L"Edit", 0, L"edit"},
  };
  HWND host = Window(L"#32770", 0);
  for (const Case& c : cases) {
    HWND hwnd = c.cls == std::wstring(L"#32770") ? host : Window(c.cls, c.style, host);
    CQVSObject* object = mang().FindBestMatchCtrlSkinObj(set, hwnd, nullptr, 45);
    if (c.expected == nullptr) {
      EXPECT_EQ(object, nullptr) << c.cls << " style " << c.style;
    } else {
      ASSERT_NE(object, nullptr) << c.cls << " style " << c.style;
      EXPECT_STREQ(object->GetId().GetString(), c.expected) << c.cls << " style " << c.style;
    }
  }
}

TEST_F(WndMangTest, NamedObjectOfAnotherKindAsksAndFallsBackToTheClass) {
  CQVSSet* set = Load("skin.xml");
  HWND dialog = Window(L"#32770", 0);
  HWND button = Window(L"Button", BS_PUSHBUTTON, dialog);
  BoxWatch boxes;
  // A name of the right kind is taken as it is, without a box.
  EXPECT_STREQ(mang().FindBestMatchCtrlSkinObj(set, dialog, L"other", 55)->GetId().GetString(), L"other");
  EXPECT_EQ(boxes.Count(), 0);
  // A dialog definition named for a button: "%s not match", then the button's own kind.
  CQVSObject* object = mang().FindBestMatchCtrlSkinObj(set, button, L"other", 50);
  ASSERT_NE(object, nullptr);
  EXPECT_STREQ(object->GetId().GetString(), L"button");
  EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(WndMangTest, SkinWindowWithoutSkinObject) {
  CQVSSet* set = Load("skin.xml", SkinDocument("<window name=\"edit\" type=\"edit\"/>"));
  HWND dialog = Window(L"#32770", 0);
  BoxWatch boxes;
  CQVSWndPxy* control = reinterpret_cast<CQVSWndPxy*>(1);
  // Unnamed: logged only; named: "%s not find" as well. No panel is left behind.
  EXPECT_EQ(mang().__SkinWindow(set, dialog, nullptr, nullptr, 45, nullptr, FALSE, FALSE, nullptr, &control),
            QVS_E_WNDNOTFOUND);
  EXPECT_EQ(control, nullptr);
  EXPECT_EQ(boxes.Count(), 0);
  EXPECT_EQ(
      mang().__SkinWindow(set, dialog, nullptr, L"nothere", 45, nullptr, FALSE, FALSE, nullptr, &control),
      QVS_E_WNDNOTFOUND);
  EXPECT_EQ(boxes.Count(), 1);
  EXPECT_EQ(mang().FindWndPanel(dialog), nullptr);
  // Without a set nothing is found and no panel is made.
  EXPECT_EQ(
      mang().__SkinWindow(nullptr, dialog, nullptr, L"dialog", 55, nullptr, FALSE, FALSE, nullptr, &control),
      QVS_E_WNDNOTFOUND);
  EXPECT_EQ(mang().GetWndPanel(nullptr, dialog), nullptr);
  // An owner-draw button has no skin object at all.
  HWND owner = Window(L"Button", BS_OWNERDRAW, dialog);
  EXPECT_EQ(mang().__SkinWindow(set, owner, nullptr, nullptr, 50, nullptr, FALSE, FALSE, nullptr, &control),
            QVS_E_WNDNOTFOUND);
  EXPECT_EQ(mang().GetPanelCount(), 0u);
}

TEST_F(WndMangTest, DeleteWndlessChecksWindowAndPanel) {
  CQVSSet* set = Load("skin.xml");
  HWND first = Window(L"#32770", 0);
  HWND second = Window(L"#32770", 0);
  CQVSWndPanel* firstPanel = mang().GetWndPanel(set, first);
  CQVSWndPanel* secondPanel = mang().GetWndPanel(set, second);
  ASSERT_NE(firstPanel, nullptr);
  ASSERT_NE(secondPanel, nullptr);
  CQVSWndless control(set, second, L"wl", 7, nullptr);
  control.SetPanel(secondPanel);
  EXPECT_EQ(mang().DeleteWndless(nullptr, &control), QVS_E_INVALIDHWND);
  EXPECT_EQ(mang().DeleteWndless(first, &control), QVS_E_NOTFOUND);
  EXPECT_EQ(mang().FindWndPanel(first), firstPanel);
  EXPECT_EQ(mang().FindWndPanel(second), secondPanel);
  HWND bare = Window(L"#32770", 0);
  EXPECT_EQ(mang().DeleteWndless(bare, &control), QVS_E_NOTFOUND);
  CQVSWndless loose(set, first, L"loose", 8, nullptr);
  EXPECT_EQ(mang().DeleteWndless(first, &loose), QVS_E_NOTFOUND);
  control.SetPanel(nullptr);
}

TEST_F(WndMangTest, WindowlessKindWithoutConstructorIsNotSupported) {
  CQVSSet* set = Load("skin.xml");
  HWND dialog = Window(L"#32770", 0);
  CQVSWndless* control = reinterpret_cast<CQVSWndless*>(1);
  EXPECT_EQ(mang().CreateWindowsLess(set, dialog, set->FindWindowObj(L"edit", L'-'), L"e", nullptr, 1,
                                     nullptr, &control),
            QVS_E_NOTSUPPORTED);
  EXPECT_EQ(control, nullptr);
  EXPECT_EQ(mang().FindWndPanel(dialog), nullptr);
}

}  // namespace
}  // namespace mang_test
