// What the date-time picker asks of its drop-down month calendar.
#pragma once

#include "platform/ui/window.h"

namespace ui::controls {

// Sends the calendar's notices to target instead of its parent (a drop-down
// calendar is owned by the picker's top-level window, as popups are).
void SetMonthCalendarNotifyWindow(HWND calendar, HWND target);

// The smallest client rectangle that shows the calendar's month whole.
RECT MonthCalendarMinimumRect(HWND calendar);

}  // namespace ui::controls
