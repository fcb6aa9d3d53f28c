// The delivery confirmation of an in-store or pick-up order (template 207,
// skin "DlgConfirmDelivery"): only asks the cloud to mark the order
// delivered, and closes with OK once it confirmed.
#pragma once

#include "cashier/orderlist/dlg_delivery_base.h"

class CDlgConfirmDelivery : public CDlgDeliveryBase {
  DECLARE_DYNAMIC(CDlgConfirmDelivery)

 public:
  enum { IDD = 207 };
  explicit CDlgConfirmDelivery(CWnd* pParent);

 protected:
  // No record: the controls are read and the call goes.
  BOOL PrepareDelivery(UINT& deliveryId) override;
};
