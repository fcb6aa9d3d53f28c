/*
 * Chooses the delivery dialog by the order's delivery type, runs it modally and passes its result
 * on.
 */
#include "cashier/orderlist/order_delivery.h"

#include <cwchar>

#include "cashier/orderlist/dlg_confirm_delivery.h"
#include "cashier/orderlist/dlg_delivery.h"
#include "data/records/order.h"

INT_PTR PelkRunDeliveryDialog(const COrder& order, CWnd* pParent) {
  const LPCWSTR type = order.oDeliveryType.GetString();
  // A null or empty type matches neither name and so goes by courier.
  if (type != nullptr && (wcscasecmp(type, L"INSTORE") == 0 || wcscasecmp(type, L"STOREPICKUP") == 0)) {
    CDlgConfirmDelivery dlg(pParent);
    dlg.m_order.id = order.id;
    return dlg.DoModal();
  }
  CDlgDelivery dlg(order.id, pParent);
  return dlg.DoModal();
}
