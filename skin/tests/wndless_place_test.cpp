// A windowless control hosted by a control element follows the element when
// the element moves or changes size.
#include "skin/tests/ctrl_elem_place_fixture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/wndless.h"

namespace ctrl_place {
namespace {

class WndlessPlaceTest : public CtrlPlaceTest {
 protected:
  // Type 50 is what a window of type "button" loads as, so the control made below is a plain
  // CQVSWndless. As a fixture member the registration is in place before the test body runs and is
  // undone with the fixture.
  WndlessFactoryScope buttonFactory_{50};
  // The element's area in the dialog's window coordinates.
  RECT AreaInWindow(CQVSDrawElementCtrlInst* element) {
    // Each corner is converted on its own, so the result can be compared edge by edge with the
    // control's view rectangle.
    RECT r = element->GetArea();
    control->SkinToWindow(&r.left, &r.top);
    control->SkinToWindow(&r.right, &r.bottom);
    return r;
  }

 private:
};

TEST_F(WndlessPlaceTest, AMovedControlElementMovesItsControl) {
  ASSERT_NE(PlacedDialog("<ctrl id=\"w\" name=\"w\" wndless=\"true\" text=\"wl\" left=\"20\" top=\"30\" "
                         "width=\"50\" height=\"16\"/>",
                         "<window name=\"button\" type=\"button\"/>"),
            nullptr);
  CQVSWndless* wl = nullptr;
  ASSERT_EQ(g_qvsWndMang.CreateWindowsLess(set, dlg, set->FindWindowObj(L"button", L'-'), L"wl", L"Press", 11,
                                           nullptr, &wl),
            QVS_OK);
  CQVSDrawElementCtrlInst* element = Element(L"w");
  ASSERT_NE(element, nullptr);
  // Called by hand just this once, after the control exists. In the loop below, only SetProp and
  // the pump can make the control follow.
  control->GetInstance()->AdjustCtrlPositions();
  // The steps add up on one element: it starts at (20, 30), 50 wide, and ends at (40, 10), 70
  // wide.
  const struct {
    const wchar_t* property;
    const wchar_t* value;
  } steps[] = {{L"left", L"40"}, {L"top", L"10"}, {L"width", L"70"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.property);
    const RECT before = AreaInWindow(element);
    ASSERT_EQ(element->SetProp(s.property, s.value, nullptr, 0), QVS_OK);
    pelk::testing::Pump();
    const RECT area = AreaInWindow(element);
    EXPECT_FALSE(EqualRect(&area, &before)) << "the element itself moved";
    RECT view{};
    wl->GetViewRect(&view);
    EXPECT_EQ(view.left, area.left);
    EXPECT_EQ(view.top, area.top);
    EXPECT_EQ(view.right, area.right);
    EXPECT_EQ(view.bottom, area.bottom);
  }
}

}  // namespace
}  // namespace ctrl_place
