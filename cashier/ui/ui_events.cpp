/*
 * The helpers taking an id build an event and pass it to the overload taking a CEventDataForm,
 * which sets the kind on its own copy and leaves the caller's event unchanged.
 */
#include "cashier/ui/ui_events.h"

#include "cashier/ui/my_ui_manager.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"

std::unique_ptr<CEventData> CEventDataForm::Clone() const { return PelkCloneEvent(*this); }

DWORD PostUiEvent(const CEventDataForm& event) {
  CEventManager* events = CEventManager::GetInstance();
  CMyUIManager* ui = CMyUIManager::GetInstance();
  if (events == nullptr || ui == nullptr) return RESULT_UNSUPPORTED;
  CEventDataForm posted(event);
  posted.SetKind(ui->GetEventKind());
  return events->PostEvent(&posted);
}

DWORD PostUiEvent(int eventId) {
  CEventDataForm event;
  event.SetEventId(eventId);
  return PostUiEvent(event);
}

DWORD PostUiEventInt(int eventId, int value) {
  CEventDataForm event;
  event.SetEventId(eventId);
  // Becomes parameter 0, which OnOrderRecvOnline reads back as the order id.
  event.AddParamInt(value);
  return PostUiEvent(event);
}
