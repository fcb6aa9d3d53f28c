// The month calendar ("SysMonthCal32") and the date-time picker
// ("SysDateTimePick32"): messages, styles, notifications and records.
#pragma once

#include "platform/ui/window.h"
#include "platform/win/systime.h"

#define MONTHCAL_CLASSW L"SysMonthCal32"
#define DATETIMEPICK_CLASSW L"SysDateTimePick32"

// Month calendar
#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)
#define MCM_SETCURSEL (MCM_FIRST + 2)
#define MCM_GETMINREQRECT (MCM_FIRST + 9)
#define MCM_SETCOLOR (MCM_FIRST + 10)
#define MCM_GETCOLOR (MCM_FIRST + 11)
#define MCM_SETTODAY (MCM_FIRST + 12)
#define MCM_GETTODAY (MCM_FIRST + 13)
#define MCM_HITTEST (MCM_FIRST + 14)
#define MCM_SETFIRSTDAYOFWEEK (MCM_FIRST + 15)
#define MCM_GETFIRSTDAYOFWEEK (MCM_FIRST + 16)
#define MCM_GETRANGE (MCM_FIRST + 17)
#define MCM_SETRANGE (MCM_FIRST + 18)

#define MCSC_BACKGROUND 0
#define MCSC_TEXT 1
#define MCSC_TITLEBK 2
#define MCSC_TITLETEXT 3
#define MCSC_MONTHBK 4
#define MCSC_TRAILINGTEXT 5

#define MCS_DAYSTATE 0x0001
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008
#define MCS_NOTODAY 0x0010

#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002

#define MCHT_TITLE 0x00010000
#define MCHT_CALENDAR 0x00020000
// Its bits are those of MCHT_TITLE and MCHT_CALENDAR together, so testing a single bit mistakes
// the today link for either one; compare the whole area value.
#define MCHT_TODAYLINK 0x00030000
#define MCHT_NEXT 0x01000000
#define MCHT_PREV 0x02000000
#define MCHT_NOWHERE 0x00000000
// Area, direction and part are ORed into one number, here 0x01010003, so a hit can be tested for
// its direction apart from its area.
#define MCHT_TITLEBTNNEXT (MCHT_TITLE | MCHT_NEXT | 0x0003)
#define MCHT_TITLEBTNPREV (MCHT_TITLE | MCHT_PREV | 0x0003)
#define MCHT_CALENDARDATE (MCHT_CALENDAR | 0x0001)
#define MCHT_CALENDARDATENEXT (MCHT_CALENDARDATE | MCHT_NEXT)
#define MCHT_CALENDARDATEPREV (MCHT_CALENDARDATE | MCHT_PREV)

typedef struct {
  UINT cbSize;
  POINT pt;
  UINT uHit;
  SYSTEMTIME st;
} MCHITTESTINFO, *PMCHITTESTINFO;

// The codes count down from zero in unsigned arithmetic: 0U - 749U wraps to 4294966547, which
// compares with the unsigned code field of NMHDR without a sign conversion.
#define MCN_SELCHANGE (0U - 749U)
#define MCN_GETDAYSTATE (0U - 747U)
#define MCN_SELECT (0U - 746U)

typedef struct tagNMSELCHANGE {
  // The header must stay first, since WM_NOTIFY hands over an NMHDR pointer that the receiver
  // casts to this record once it knows the code.
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
} NMSELCHANGE, *LPNMSELCHANGE;
// Both names share one layout, so only nmhdr.code tells the two notifications apart.
typedef NMSELCHANGE NMSELECT, *LPNMSELECT;

// Date-time picker
#define DTM_FIRST 0x1000
// These numbers overlap the calendar's: DTM_GETSYSTEMTIME and MCM_GETCURSEL are both 0x1001, so a
// message has a meaning only together with the class of the window it is sent to.
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETMCCOLOR (DTM_FIRST + 6)
#define DTM_GETMCCOLOR (DTM_FIRST + 7)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)
#define DTM_SETMCFONT (DTM_FIRST + 9)
#define DTM_GETMCFONT (DTM_FIRST + 10)
#define DTM_CLOSEMONTHCAL (DTM_FIRST + 13)
#define DTM_SETFORMATW (DTM_FIRST + 50)

#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_SHORTDATECENTURYFORMAT 0x000C
// Contains the DTS_UPDOWN bit, just as DTS_SHORTDATECENTURYFORMAT contains DTS_LONGDATEFORMAT. To
// tell the formats apart, mask with 0x000C and compare the result: 0, 4, 12 or 8.
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020

#define GDT_ERROR -1
#define GDT_VALID 0
#define GDT_NONE 1

#define DTN_DATETIMECHANGE (0U - 759U)
#define DTN_DROPDOWN (0U - 754U)
#define DTN_CLOSEUP (0U - 753U)

typedef struct tagNMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;
  SYSTEMTIME st;
} NMDATETIMECHANGE, *LPNMDATETIMECHANGE;

inline BOOL MonthCal_GetCurSel(HWND hmc, SYSTEMTIME* st) {
  return static_cast<BOOL>(SendMessageW(hmc, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(st)));
}
inline BOOL MonthCal_SetCurSel(HWND hmc, const SYSTEMTIME* st) {
  return static_cast<BOOL>(SendMessageW(hmc, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(st)));
}
inline COLORREF MonthCal_SetColor(HWND hmc, int which, COLORREF color) {
  return static_cast<COLORREF>(SendMessageW(hmc, MCM_SETCOLOR, static_cast<WPARAM>(which), color));
}
// An answer of GDT_ERROR (-1) comes back as 0xFFFFFFFF; comparing it with GDT_ERROR still works,
// but a test for less than zero never succeeds.
inline DWORD DateTime_GetSystemtime(HWND hdp, SYSTEMTIME* st) {
  return static_cast<DWORD>(SendMessageW(hdp, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(st)));
}
inline BOOL DateTime_SetSystemtime(HWND hdp, DWORD flag, const SYSTEMTIME* st) {
  return static_cast<BOOL>(SendMessageW(hdp, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(st)));
}
inline HWND DateTime_GetMonthCal(HWND hdp) {
  return reinterpret_cast<HWND>(SendMessageW(hdp, DTM_GETMONTHCAL, 0, 0));
}
