// Shipping an order from the order list: in-store and store pick-up orders
// (oDeliveryType "INSTORE" or "STOREPICKUP", in any case) only confirm the
// delivery with the cloud (CDlgConfirmDelivery); any other goes by courier
// (CDlgDelivery), which records the courier's data first.
#pragma once

#include "platform/afx/afxwin.h"

class COrder;

// Runs the dialog the order's delivery type asks for; IDOK once the cloud
// confirmed the delivery, IDCANCEL otherwise.
INT_PTR PelkRunDeliveryDialog(const COrder& order, CWnd* pParent);
