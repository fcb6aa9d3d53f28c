// Skinned month calendars: the skin's colours are set on the calendar.
#include "platform/ui/controls/date_controls.h"
#include "skin/tests/std_ctrl_fixture.h"
#include "skin/window/stdpaint/std_paint.h"

namespace std_ctrl {
namespace {

using StdCtrlCalendarTest = StdCtrlTest;

// Each case opens a dialog with its own skin definition for the calendar, then asks the control
// for its colours with MCM_GETCOLOR. The expected values thus come from the control itself and not
// from the skin's data.
TEST_F(StdCtrlCalendarTest, SkinColoursAreSetOnTheCalendar) {
  // Every colour has a different red value, so two attributes that were mixed up would show as a
  // mismatch.
  const std::string info =
      "<calendarinfo monthbkcolor=\"RGB(10,0,0)\" titlebkcolor=\"RGB(20,0,0)\" titletxtcolor=\"RGB(30,0,0)\" "
      "trailingtxtcolor=\"RGB(40,0,0)\"/>";
  const struct {
    const char* name;
    std::string property;
    bool background;  // MCSC_BACKGROUND takes "bkcolor"
  } cases[] = {
      {"opaque", "<property bkcolor=\"RGB(50,0,0)\" txtcolor=\"RGB(60,0,0)\"/>", true},
      {"transparent keeps the calendar's background",
       "<property transparent=\"true\" bkcolor=\"RGB(50,0,0)\" txtcolor=\"RGB(60,0,0)\"/>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dlg = Dialog(
        [](ui::DialogTemplateBuilder& b) {
          b.Item(L"SysMonthCal32", 101, RECT{5, 5, 150, 120}, WS_CHILD | WS_VISIBLE);
        },
        {{"calendar", Window("calendar", "calendar", c.property + info)}});
    ASSERT_NE(dlg, nullptr);
    HWND calendar = GetDlgItem(dlg, 101);
    ASSERT_NE(dynamic_cast<CQVSCalendarData*>(g_qvsWndMang.FindPxy(calendar)), nullptr);
    const struct {
      int which;
      COLORREF color;
    } colours[] = {{MCSC_MONTHBK, RGB(10, 0, 0)},
                   {MCSC_TITLEBK, RGB(20, 0, 0)},
                   {MCSC_TITLETEXT, RGB(30, 0, 0)},
                   {MCSC_TRAILINGTEXT, RGB(40, 0, 0)},
                   {MCSC_TEXT, RGB(60, 0, 0)}};
    // These five are expected in both cases: a transparent skin still sets the text colour and the
    // calendarinfo colours.
    for (const auto& colour : colours)
      EXPECT_EQ(SendMessageW(calendar, MCM_GETCOLOR, colour.which, 0), static_cast<LRESULT>(colour.color))
          << colour.which;
    // The comparison itself is checked against the flag, so the transparent case only demands that
    // the background is not the skin's RGB(50,0,0), whatever the control's own colour is.
    EXPECT_EQ(SendMessageW(calendar, MCM_GETCOLOR, MCSC_BACKGROUND, 0) == RGB(50, 0, 0), c.background);
    CloseDialogOf(calendar);
  }
}

}  // namespace
}  // namespace std_ctrl
