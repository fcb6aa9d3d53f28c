#include "cashier/managers/matrix_ecim.h"

// PLACEHOLDER: the new-order notice.
DWORD CMatrixEcim::MTX_ONLINE_NEW_ORDER_NOTIFY(CEventData*) { return 0; }
