// PLACEHOLDER: replaced by the UI state machine's implementation.
#include "cashier/ui/matrix_form.h"

#include "cashier/ui/ui_events.h"

CMatrixForm::CMatrixForm(CMyUIManager*, CEventManager*) : CMatrix(FORM_STATE_COUNT, FORM_EVENT_COUNT) {}
CMatrixForm::~CMatrixForm() = default;
