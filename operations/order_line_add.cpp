// A new line of a taken order: its state and links from the order, its total
// in range, inserted, and the order's product price grown by it.
#include <climits>

#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"

DWORD COrderManager::AddOrderLine(COrder& order, COrderProduct& line) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Totals in 64 bits: a product of price and count past the stored range is refused, not wrapped.
  const unsigned long long total = static_cast<unsigned long long>(line.opPrice) * line.opCount;
  const unsigned long long orderTotal = total + order.oProductPrice;
  if (total > UINT_MAX || orderTotal > UINT_MAX) return RESULT_INVALID_PARAM;

  line.opStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  line.opIsConfirm = 1;
  line.opIsComplete = line.opIsPaid = line.opIsStockout = line.opIsDelivery = line.opIsReceived =
      line.opIsReturn = 0;
  line.opOrderId = order.id;
  line.opBusinessId = order.oBusinessId;
  line.opCustomerId = order.oCustomerId;
  line.opCustomerGuid = order.oCustomerGuid;
  line.opTotalPrice = static_cast<UINT>(total);
  line.created_at = line.updated_at = order.created_at;
  line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  line.m_ullWhere = 0;
  const DWORD ret = data->AddOrderProduct(line);
  if (ret != RESULT_OK) {
    ORDER_LOG('e', "COrderManager::AddOrderLine", L"add order product fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  }
  order.oProductPrice = static_cast<UINT>(orderTotal);
  return RESULT_OK;
}
