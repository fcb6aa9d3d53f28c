// The order status table shared by orders and their lines: codes in status
// number order, with their display names.
#pragma once

#include "platform/win/types.h"

// The status number of a code (compared ignoring case), -1 when it is none of them.
int PelkFindOrderStatus(LPCTSTR code);
// The display name of a status number 0..9.
LPCTSTR PelkOrderStatusName(int number);
