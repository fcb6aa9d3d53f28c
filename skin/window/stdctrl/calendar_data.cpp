// The skin data of month calendars (draft: every operation does what the window data does).
#include "skin/window/stdctrl/std_ctrl_data.h"

#include <new>

CQVSCalendarData::CQVSCalendarData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSCalendarData::~CQVSCalendarData() = default;

CQVSWndPxy* CQVSCalendarData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return new (std::nothrow) CQVSCalendarData(set, hwnd, skinChildren);
}

void CQVSCalendarData::OnInitSkin() { CQVSWndData::OnInitSkin(); }

BOOL CQVSCalendarData::OnCtlColor(CQVSWndData* parent, UINT message, HDC dc, HWND child, LRESULT* brush) {
  return CQVSWndData::OnCtlColor(parent, message, dc, child, brush);
}
