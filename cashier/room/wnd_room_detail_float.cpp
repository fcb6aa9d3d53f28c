/*
 * Shows the details of one table in a skinned floating panel. OnCreate applies the skin to the new
 * window, and LoadData then writes the record's fields into the skin's text elements.
 */
#include "cashier/room/wnd_room_detail_float.h"

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/wnd_room_detail_float_ids.h"
#include "data/records/room.h"
#include "foundation/helpers/time_helpers.h"
#include "foundation/log/log_sink.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::wnd_room_detail_float;

IMPLEMENT_DYNAMIC(CWndRoomDetailFloat, CWndFloatPanel)

BEGIN_MESSAGE_MAP(CWndRoomDetailFloat, CWndFloatPanel)
ON_WM_CREATE()
END_MESSAGE_MAP()

CWndRoomDetailFloat::CWndRoomDetailFloat() = default;

// The window goes while the object is still whole, before the base class destructor runs.
CWndRoomDetailFloat::~CWndRoomDetailFloat() {
  if (m_hWnd != nullptr) DestroyWindow();
}

int CWndRoomDetailFloat::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CWndFloatPanel::OnCreate(lpCreateStruct) == -1) return -1;
  // A skin failure is logged but does not stop the creation; only a failing base class returns -1.
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_OTHER, ids::kWindow, 1, 1);
  if (code != 0)
    __LogOutputA('e', L"CWndRoomDetailFloat", this, "CWndRoomDetailFloat::OnCreate", __LINE__,
                 L"skin window %s failed:ret=%d", ids::kWindow, code);
  return 0;
}

void CWndRoomDetailFloat::SetText(LPCWSTR lpszPath, LPCWSTR lpszText) {
  qvsSetElementText(m_hWnd, nullptr, lpszPath, lpszText, nullptr, TRUE);
}

// Does nothing until there is both a record and a window.
void CWndRoomDetailFloat::LoadData() {
  if (m_pRoom == nullptr || m_hWnd == nullptr) return;
  const CRoom& room = *m_pRoom;
  CString text;
  text.Format(L"【 %s 】", room.rDisplay.GetString());
  SetText(ids::kRoomText, text);
  // An idle table has no guests: its lines stay empty whatever the row still holds.
  const bool guests = room.rStatusCode != 0;
  // These stay empty for an idle table and are still written below, so the "4" of a table shown
  // before does not remain.
  CString serviceAt, people;
  if (guests) {
    PELKFormatDateTime(room.rServiceAt, L"%m/%d %H:%M", serviceAt, FALSE);
    people.Format(L"%d", room.rPeopleCount);
  }
  SetText(ids::kCustomerText, guests ? room.rUsername.GetString() : L"");
  SetText(ids::kMobileText, guests ? room.rMobile.GetString() : L"");
  SetText(ids::kServiceAtText, serviceAt);
  SetText(ids::kPeopleCountText, people);
  SetText(ids::kSalerText, guests ? room.rEmployeeName.GetString() : L"");
  SetText(ids::kRemarkText, guests ? room.rRemark.GetString() : L"");
}
