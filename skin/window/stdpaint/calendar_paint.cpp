// The skin data of month calendars: the calendar paints itself in the skin's colours.
#include <memory>

#include "platform/ui/controls/date_controls.h"
#include "platform/ui/controls/uxtheme.h"
#include "platform/ui/window.h"
#include "skin/ctrlskins/calendar_skin.h"
#include "skin/window/stdpaint/std_paint.h"

// Colours a month calendar by message instead of painting over it. OnInitSkin sends the colours
// the skin defines, and OnCtlColor later supplies a brush for the screen or the parent's image for
// the memory DC.
CQVSCalendarData::CQVSCalendarData(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSWndData(set, hwnd, skinChildren) {}

CQVSCalendarData::~CQVSCalendarData() = default;

std::unique_ptr<CQVSWndPxy> CQVSCalendarData::Create(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSCalendarData>(set, hwnd, skinChildren);
}

// The base runs first, before the skin control is fetched. The theme call comes before the check
// for a control, so it also applies to a calendar without one.
void CQVSCalendarData::OnInitSkin() {
  CQVSWndData::OnInitSkin();
  if (!m_hWnd) return;
  SetWindowTheme(m_hWnd, L"", L"");
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl) return;
  auto set = [this](int which, CQVSColorValue& color) {
    SendMessageW(m_hWnd, MCM_SETCOLOR, static_cast<WPARAM>(which), static_cast<LPARAM>(color.GetColor()));
  };
  // A transparent control keeps the calendar's own background colour even when the skin sets one.
  if ((ctrl->m_ullInfoBits & QVS_INFO_BKCOLOR) && !ctrl->m_bTransparent)
    set(MCSC_BACKGROUND, ctrl->m_ctlBkColor);
  // When the control is not calendar info the cast gives null, and only the background and text
  // colours are sent. Each bit guards its colour, so a colour the skin leaves out stays as the
  // calendar has it.
  if (auto* calendar = dynamic_cast<CQVSCalendarInfoData*>(ctrl)) {
    const ULONGLONG bits = calendar->m_ullCalendarBits;
    if (bits & QvsCalendarProp::m_monthBkColor) set(MCSC_MONTHBK, calendar->m_monthBkColor);
    if (bits & QvsCalendarProp::m_titleBkColor) set(MCSC_TITLEBK, calendar->m_titleBkColor);
    if (bits & QvsCalendarProp::m_titleTxtColor) set(MCSC_TITLETEXT, calendar->m_titleTxtColor);
    if (bits & QvsCalendarProp::m_trailingTxtColor) set(MCSC_TRAILINGTEXT, calendar->m_trailingTxtColor);
  }
  if (ctrl->m_ullInfoBits & QVS_INFO_TXTCOLOR) set(MCSC_TEXT, ctrl->m_txtColor);
}

// The brush stays 0 when drawing into the memory DC, where a transparent calendar gets the
// parent's image instead.
BOOL CQVSCalendarData::OnCtlColor(CQVSWndData* parent, UINT, HDC dc, HWND child, LRESULT* brush) {
  *brush = 0;
  if (dc != m_memDC.GetSafeHdc()) {
    *brush = QvsSkinCtlColors(*this, dc, IsTransparent(), QVS_INFO_BKCOLOR, &CQVSCtrlInfoData::m_ctlBkColor);
  } else if (IsTransparent() && parent) {
    parent->CopyParentImageTo(child, dc);
  }
  return TRUE;
}
