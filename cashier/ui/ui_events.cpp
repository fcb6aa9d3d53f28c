// PLACEHOLDER: replaced by the UI events' implementation.
#include "cashier/ui/ui_events.h"

CEventData* CEventDataForm::Clone() const { return new CEventDataForm(*this); }
DWORD PostUiEvent(int) { return 20; }
DWORD PostUiEventInt(int, int) { return 20; }
DWORD PostUiEvent(const CEventDataForm&) { return 20; }
