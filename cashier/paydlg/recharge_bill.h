// The bill of a paid member card recharge, printed when asked for: by the
// recharge dialog when its payment is answered in time, and by the pay call's
// follow-up when the cloud takes it later.
#pragma once

#include "platform/win/types.h"

// Prints the recharge bill of the paid order when the logged-in cashier and
// the configuration both ask for it; RESULT_OK when none is asked for.
DWORD PelkPrintRechargeBillIfAsked(UINT oid, HWND owner);
