// The defaults and committed flags of an order sent by a tablet.
#include "operations/tablet_order.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/order.h"
#include "data/records/order_status.h"
#include "data/records/record_time.h"
#include "data/records/station.h"
#include "foundation/framework/result_codes.h"

namespace tabletorder {

ULONGLONG CommittedColumns() {
  // Must list the same fields that CommitForPayment assigns: CommitTableOrder builds its mask from
  // this, and a field missing here would change in memory but not in the row.
  return OrderCol::oIsTemp | OrderCol::oIsCancel | OrderCol::oCancelable | OrderCol::oIsComplete |
         OrderCol::oStatus | OrderCol::oIsPaid | OrderCol::oCommitAt | OrderCol::oModify |
         OrderCol::updated_at;
}

// Changes the object without writing it, and clears the paid, complete and cancelled flags without
// looking at them. That is why CommitTableOrder checks the stored flags first.
void CommitForPayment(COrder& order, LONGLONG now) {
  order.oIsTemp = 0;
  order.oIsCancel = 0;
  order.oCancelable = 1;
  order.oIsComplete = 0;
  order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  order.oIsPaid = 0;
  order.oCommitAt = now;
  order.updated_at = now;
  order.oModify = 1;
}

void InitTabletOrder(COrder& order, const CBusiness& business, const CStation& station,
                     const CCashier* cashier) {
  // Settled first, because the next call takes it as the commit and change time, which makes all
  // three equal.
  if (order.created_at == 0) order.created_at = PelkRecordNow();
  // Committed as it is made.
  CommitForPayment(order, order.created_at);
  order.oType = L"COMMON";
  order.MakeOrderNumber(business.rbid, station.sRid);
  order.oBusinessId = business.id;
  order.oStationId = station.id;
  order.oStationGuid = station.sGuid;
  order.oStationName = station.sDisplay;
  order.oCashierId = cashier ? cashier->id : 0;
  order.oCashierNumber = cashier ? cashier->cNumber : CString();
  order.oIsDelivery = 0;
  order.oDeliveryType = L"INSTORE";
  order.oIsReceived = 0;
  order.oProductPrice = 0;
  order.oPrice = 0;
}

DWORD ReloadOrderFlags(CDataManager& data, COrder& order) {
  // Read into a separate record, so that a failed read leaves order as it was and a good one
  // replaces just these five fields, not other changes the caller has yet to save.
  COrder fresh;
  fresh.id = order.id;
  fresh.m_ullMask = OrderCol::oIsPaid | OrderCol::oIsComplete | OrderCol::oIsCancel |
                    OrderCol::oProductPrice | OrderCol::oPrice;
  fresh.m_ullWhere = OrderCol::id;
  const DWORD ret = data.GetOrder(fresh);
  if (ret != RESULT_OK) return ret;
  order.oIsPaid = fresh.oIsPaid;
  order.oIsComplete = fresh.oIsComplete;
  order.oIsCancel = fresh.oIsCancel;
  order.oProductPrice = fresh.oProductPrice;
  order.oPrice = fresh.oPrice;
  return RESULT_OK;
}

}  // namespace tabletorder
