// Moving an order into the main window's order-entry or pay view, from
// whichever view or dialog the cashier picked it in.
#pragma once

#include "platform/win/types.h"

// The order loaded into the order-entry view (unless it is loaded already),
// then the main window shows that view.
void OpenOrderInOrderView(UINT orderId);
// The main window shows the pay view, which then loads the order.
void PayOrderInPayView(UINT orderId);
