// Windowless controls at their control elements, and the controls that cannot
// be found logged each time the element looks for them.
#include <functional>
#include <string>

#include "skin/tests/ctrl_elem_place_fixture.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/wndless.h"

namespace ctrl_place {
namespace {

// Matches may overlap, because each search resumes one character after the start of the last hit.
size_t Count(const std::string& text, const char* line) {
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

class CtrlPlaceWndlessTest : public CtrlPlaceTest {
 protected:
  WndlessFactoryScope buttonFactory_{50};
  // A windowless button named "wl" in the dialog's panel, then a layout pass.
  CQVSWndless* AddWndless() {
    // A non-void method cannot use ASSERT macros, so a failure here is recorded and the call still
    // returns the pointer; callers must check it for null before use.
    CQVSWndless* made = nullptr;
    // The control is built from the window definition found under "button", so the test must have
    // loaded a skin that contains one, such as kButtonSkin.
    EXPECT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, set->FindWindowObj(L"button", L'-'), L"wl", L"Press",
                                             11, nullptr, &made),
              QVS_OK);
    return made;
  }
};

constexpr const char* kButtonSkin = "<window name=\"button\" type=\"button\"/>";

// The control's text "wl" is what ties it to the element's text attribute. The test follows three
// things from element to control: the area, the visibility and the enable state.
TEST_F(CtrlPlaceWndlessTest, WindowlessControlTakesTheAreaVisibilityAndEnableState) {
  ASSERT_NE(PlacedDialog("<ctrl id=\"w\" name=\"w\" wndless=\"true\" text=\"wl\" left=\"20\" top=\"30\" "
                         "width=\"50\" height=\"16\"/>",
                         kButtonSkin),
            nullptr);
  CQVSWndless* wl = AddWndless();
  ASSERT_NE(wl, nullptr);
  // Hidden beforehand so that the visible style expected further down can only come from the
  // placing pass.
  wl->ShowPxy(SW_HIDE);
  CQVSDrawElementCtrlInst* element = Element(L"w");
  ASSERT_NE(element, nullptr);
  control->GetInstance()->AdjustCtrlPositions();
  EXPECT_EQ(element->GetHeldWndless(), wl);

  RECT view{};
  ASSERT_TRUE(wl->GetViewRect(&view));
  // The element's area is in skin coordinates, while the view rectangle is compared in window
  // coordinates. SkinToWindow converts the corner in place; the size is compared directly with the
  // 50 by 16 of the markup.
  int x = element->GetArea().left, y = element->GetArea().top;
  control->SkinToWindow(&x, &y);
  EXPECT_EQ(view.left, x);
  EXPECT_EQ(view.top, y);
  EXPECT_EQ(Width(view), 50);
  EXPECT_EQ(Height(view), 16);
  EXPECT_TRUE(wl->HasVisibleStyle());

  // Hidden and disabled with the element by its next state pass.
  ASSERT_EQ(element->SetProp(L"enable", L"false", nullptr, 0), QVS_OK);
  element->SetVisible(FALSE, nullptr, 0);
  pelk::testing::Pump();
  EXPECT_FALSE(wl->HasVisibleStyle());
  EXPECT_FALSE(wl->GetStateFlags() & QVS_WLF_ENABLED);
  // Only visibility is given back here; the enable property stays "false".
  element->SetVisible(TRUE, nullptr, 0);
  pelk::testing::Pump();
  EXPECT_TRUE(wl->HasVisibleStyle());
}

// A control that is not there is looked for, and logged, at each pass.
TEST_F(CtrlPlaceWndlessTest, MissingControlsAreLoggedByEveryLookup) {
  // Starts before the dialog is placed, so the text may already hold misses from the placing
  // itself.
  LogCapture log(folder);
  ASSERT_NE(PlacedDialog("<edit id=\"ed\" name=\"ed\" wndid=\"999\" text=\"nowhere\" left=\"10\" top=\"10\" "
                         "width=\"80\" height=\"20\"/>"
                         "<ctrl id=\"w\" name=\"w\" wndless=\"true\" text=\"absent\" left=\"20\" top=\"30\" "
                         "width=\"50\" height=\"16\"/>"),
            nullptr);
  CQVSDrawElementCtrlInst* edit = Element(L"ed");
  CQVSDrawElementCtrlInst* wl = Element(L"w");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(wl, nullptr);
  struct Case {
    const char* name;
    std::function<void()> pass;
    // A fragment of the logged text; whatever stands before or after it is not checked.
    const char* line;
  } const cases[] = {
      {"window placed", [&] { edit->AdjustPosition(); }, "child(wndname=nowhere,id=999) not find"},
      {"window shown", [&] { edit->CheckWindowVisible(); }, "lement=ed,wndname=nowhere,ctrlid=999 not find"},
      {"windowless placed", [&] { wl->AdjustPosition(); }, "child(wndless=absent) not find"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A baseline for each case keeps lines logged by earlier passes out of the sum.
    const size_t before = Count(log.Text(), c.line);
    c.pass();
    // The second pass is the point of the test: if a miss were remembered after the first one, the
    // count would rise by 1 instead of 2.
    c.pass();
    EXPECT_EQ(Count(log.Text(), c.line), before + 2) << log.Text();
  }
  // Repeated failed lookups must leave neither element holding a control.
  EXPECT_EQ(edit->GetHeldWindow(), nullptr);
  EXPECT_EQ(wl->GetHeldWndless(), nullptr);
}

}  // namespace
}  // namespace ctrl_place
