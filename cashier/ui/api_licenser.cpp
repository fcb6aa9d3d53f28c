/*
 * Posts the id of a changed order or table as an integer UI event.
 */
#include "cashier/ui/api_licenser.h"

#include "cashier/ui/ui_events.h"

namespace {

CMyApiLicenser g_apiLicenser;

}  // namespace

// An id above INT_MAX turns negative here; casting back to UINT restores it.
void CMyApiLicenser::OnOrderChanged(UINT oid) {
  PostUiEventInt(FORM_EVENT_ORDER_CHANGED, static_cast<int>(oid));
}

void CMyApiLicenser::OnRoomChanged(UINT rid) {
  PostUiEventInt(FORM_EVENT_ROOM_CHANGED, static_cast<int>(rid));
}

CMyApiLicenser& GetApiLicenser() { return g_apiLicenser; }
