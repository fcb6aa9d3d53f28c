#include "cashier/orderlist/order_delivery.h"

// Placeholder until the delivery dialogs are in: nothing is shipped.
INT_PTR PelkRunDeliveryDialog(const COrder&, CWnd*) { return IDCANCEL; }
