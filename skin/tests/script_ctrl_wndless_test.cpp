// The script objects of the windowless button, progress bar and list: the
// button's state as text, the progress bar's members acting as the host's
// progress-bar operations do, and list rows by id, where an id that names no
// row is answered 18, an empty text or 0 and logged.
#include <gtest/gtest.h>

#include <string>

#include "skin/ctrlskins/button_skin.h"
#include "skin/script/disp_ctrl_button_less.h"
#include "skin/script/disp_ctrl_list_less.h"
#include "skin/script/disp_ctrl_progress_less.h"
#include "skin/tests/btnless_fixture.h"
#include "skin/tests/list_less_fixture.h"
#include "skin/tests/script_ctrl_fixture.h"

namespace {

using script_ctrl::ScriptProbe;

// Shared by the button and progress bar tests. Each test makes the host first, then the control,
// and only then asks for the control's script object, stopping at once if any of them is null.
class BtnLessScriptTest : public btnless::BtnLessTest {
 protected:
  ScriptProbe probe;
};

// The state is changed from three sides, by a click, by script and by writing the skin's field,
// and read back through the same script property each time.
TEST_F(BtnLessScriptTest, TheButtonsStateReadsAsText) {
  ASSERT_NE(Host(), nullptr);
  auto* check = MakeWndless<CQVSButtonLess>(L"lesscheck", L"check", 101);
  ASSERT_NE(check, nullptr);
  IDispatch* o = ScriptProbe::ObjectOf(check);
  ASSERT_NE(o, nullptr);
  probe.Expect(o, {
                      {L"o.type", L"skinButtonLess"},
                      {L"o.state", L"unchecked"},
                  });
  ClickOn(check);  // a check box toggles
  // Checking the field before the text ties the two together: the number 1 is what reads as
  // "checked" below.
  EXPECT_EQ(check->GetButtonSkin()->m_nButtonState, 1);
  // The comma expression assigns first and yields the property read afterwards, so one line covers
  // both setter and getter.
  probe.Expect(o, {
                      {L"o.state", L"checked"},
                      {L"(o.state = 'indeterminate', o.state)", L"indeterminate"},
                      {L"(o.state = 'unchecked', o.state)", L"unchecked"},
                  });
  // 7 stands for none of the states the property has a word for, so it must read as empty text and
  // not as the last valid state.
  check->GetButtonSkin()->m_nButtonState = 7;
  EXPECT_EQ(probe.Eval(o, L"o.state"), L"");
}

TEST_F(BtnLessScriptTest, TheProgressMembersActAsTheHostsOperations) {
  ASSERT_NE(Host(), nullptr);
  auto* bar = MakeWndless<CQVSProgressLess>(L"lessbar", L"bar", 201);
  ASSERT_NE(bar, nullptr);
  IDispatch* o = ScriptProbe::ObjectOf(bar);
  ASSERT_NE(o, nullptr);
  // The lines build on one another. setRange answers the new span, 80 - 50 = 30, or 0 when it
  // refuses. The position 40 is then lifted to 50, a step of 20 gives 70, and the next step would
  // give 90 but ends at 80.
  probe.Expect(
      o, {
             {L"o.type", L"skinProgressLess"},
             {L"[o.lower, o.upper, o.pos, o.step].join()", L"0,100,0,1"},
             {L"(o.pos = 40, o.pos)", L"40"},
             {L"o.setRange(10, 10)", L"0"},  // not below: nothing changes
             {L"o.setRange(20, 10)", L"0"},
             {L"[o.lower, o.upper, o.pos].join()", L"0,100,40"},
             {L"o.setRange(50, 80)", L"30"},
             {L"o.pos", L"50"},  // limited to the new range
             {L"(o.step = 20, o.step)", L"20"},
             {L"o.stepIt()", L"70"},
             {L"o.stepIt()", L"80"},  // stops at the upper bound
             {L"(o.pos = 500, o.pos)", L"80"},
             {L"(o.upper = 60, [o.upper, o.pos].join())", L"60,60"},
             {L"(o.lower = 90, [o.lower, o.upper].join())", L"90,60"},  // unchecked: the span turns round
         });
  // The width is upper minus lower, 60 - 90 = -30, so code using it cannot count on a positive
  // number.
  EXPECT_EQ(bar->GetRangeWidth(), -30);
}

class ListLessScriptTest : public list_less::ListLessTest {
 protected:
  ScriptProbe probe;
};

TEST_F(ListLessScriptTest, RowsByIdAndIdsThatNameNoRow) {
  ASSERT_NE(MakeList("report"), nullptr);
  IDispatch* o = ScriptProbe::ObjectOf(list);
  ASSERT_NE(o, nullptr);
  // The order matters for the second half: r1 is deleted last so that its id can be tried as a
  // stale one, while r2 keeps the data 77 to show that failed calls leave it alone.
  probe.Expect(o, {
                      {L"o.type", L"skinListLess"},
                      {L"o.addItem('r1', 'One', '', '')", L"undefined"},
                      {L"o.addItem('r2', 'Two', '', '')", L"undefined"},
                      {L"o.setItemText('r1', 'price', '9.50', 'text')", L"0"},
                      {L"o.getItemText('r1', 'price', 'text')", L"9.50"},
                      {L"o.setItemImage('r2', 'name', 'tea.png', 'icon')", L"0"},
                      {L"o.getItemImage('r2', 'name', 'icon')", L"tea.png"},
                      {L"o.setItemData('r2', 77)", L"0"},
                      {L"o.getItemData('r2')", L"77"},
                      {L"o.setItemProp('r1', 'name', 'tooltip', 'Tea', '')", L"0"},
                      {L"o.getItemProp('r1', 'name', 'tooltip', '')", L"Tea"},
                      {L"o.deleteItem('r1')", L"0"},
                  });
  EXPECT_EQ(Order(), L"r2");
  LogCapture log(folder);
  // An id naming no element, an element of the list that is no row, a deleted row.
  for (const wchar_t* id : {L"nosuch", L"r2/name", L"r1"}) {
    // Wraps the id in quotes so that it stands as a string literal inside each script expression.
    const std::wstring q = std::wstring(L"'") + id + L"'";
    // The c_str() pointers refer to temporary strings that live only until this whole statement
    // ends, so the lines cannot be moved into a named list as they are. deleteItem answers 0 here
    // just as it does for a real row, so its result does not tell whether anything was deleted.
    probe.Expect(o, {
                        {(L"o.getItemText(" + q + L", '', '')").c_str(), L""},
                        {(L"o.setItemText(" + q + L", '', 'x', '')").c_str(), L"18"},
                        {(L"o.getItemImage(" + q + L", '', '')").c_str(), L""},
                        {(L"o.setItemImage(" + q + L", '', 'x', '')").c_str(), L"18"},
                        {(L"o.getItemData(" + q + L")").c_str(), L"0"},
                        {(L"o.setItemData(" + q + L", 5)").c_str(), L"18"},
                        {(L"o.getItemProp(" + q + L", '', 'tooltip', '')").c_str(), L""},
                        {(L"o.setItemProp(" + q + L", '', 'tooltip', 'x', '')").c_str(), L"18"},
                        {(L"o.deleteItem(" + q + L")").c_str(), L"0"},
                    });
  }
  EXPECT_EQ(Order(), L"r2");
  // Still 77 and not 5: the id "r2/name" did not fall back to the row that holds the element.
  EXPECT_EQ(probe.Eval(o, L"o.getItemData('r2')"), L"77");
  script_ctrl::ExpectLogged(
      log, {"item by id=nosuch not find", "item by id=r2/name not find", "item by id=r1 not find"});
}

}  // namespace
