// The delivery confirmation of an in-store or pick-up order: no record, only
// the cloud's delivery call.
#include "cashier/orderlist/dlg_confirm_delivery.h"

#include "cashier/skin_ids/dlg_confirm_delivery_ids.h"

namespace ids = cashier::skin_ids::dlg_confirm_delivery;

IMPLEMENT_DYNAMIC(CDlgConfirmDelivery, CDlgDeliveryBase)

CDlgConfirmDelivery::CDlgConfirmDelivery(CWnd* pParent)
    : CDlgDeliveryBase(IDD, {ids::kWindow, ids::kOrderNumber, ids::kSubject, ids::kDeliveryType}, pParent) {}

BOOL CDlgConfirmDelivery::PrepareDelivery(UINT& deliveryId) {
  deliveryId = 0;
  return UpdateData(TRUE);
}
