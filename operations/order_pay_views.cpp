// The orders of the pay views: the recharge and direct-payment orders stored
// before they are paid, a lowered price, the member number typed for the
// cloud and a direct payment given up. Each is one transaction (a savepoint
// inside the caller's).
#include <functional>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

namespace {

constexpr wchar_t kOnlyPay[] = L"ONLYPAY";

// Writes the given columns of a stored order (no lines) by id.
DWORD WriteOrderColumns(CDataManager& data, COrder& order, ULONGLONG columns) {
  order.m_ullMask = columns;
  order.m_ullWhere = OrderCol::id;
  return PelkInOrderTransaction(&data, [&] { return data.SetOrderEx(order, nullptr, 0); });
}

// Changes columns of a stored order in memory and writes exactly those (no
// lines); on a failure the order in memory is as it was.
DWORD ChangeColumns(COrder& order, ULONGLONG columns, const std::function<void(COrder&)>& change) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  if (order.id == 0) return RESULT_INVALID_PARAM;
  const COrder before(order);
  change(order);
  const DWORD ret = WriteOrderColumns(*data, order, columns);
  if (ret != RESULT_OK) order = before;
  order.m_ullMask = order.m_ullWhere = 0;
  return ret;
}

}  // namespace

DWORD COrderManager::AddPayOrder(COrder& order) {
  const char* const fn = "COrderManager::AddPayOrder";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  // Only the orders that carry no lines and no stock are stored this way.
  if (order.id != 0 || order.GetProductCount() != 0 || (!order.IsRecharge() && order.oType != kOnlyPay)) {
    ORDER_LOG('e', fn, L"not a pay order:oid=%u,type=%s", order.id, order.oType.GetString());
    return RESULT_INVALID_PARAM;
  }
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  order.m_ullWhere = 0;
  const DWORD ret = PelkInOrderTransaction(data, [&] { return data->AddOrderEx(order); });
  order.m_ullMask = order.m_ullWhere = 0;
  if (ret != RESULT_OK) {
    order.id = 0;
    return ret;
  }
  ORDER_LOG('i', fn, L"onumber=%s,oid=%u,type=%s", order.oNumber.GetString(), order.id,
            order.oType.GetString());
  return RESULT_OK;
}

DWORD COrderManager::SavePayOrder(COrder& order) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  if (order.id == 0) return RESULT_INVALID_PARAM;
  if (order.m_ullMask == 0) return RESULT_OK;
  const ULONGLONG columns = order.m_ullMask;
  const DWORD ret = WriteOrderColumns(*data, order, columns);
  if (ret != RESULT_OK) {
    order.m_ullMask = columns;
    return ret;
  }
  order.m_ullMask = order.m_ullWhere = 0;
  return RESULT_OK;
}

DWORD COrderManager::ChangeOrderPrice(COrder& order, UINT price) {
  // A price that is not stored is not taken: the cash is counted on the stored one.
  return ChangeColumns(order, OrderCol::oPrice | OrderCol::oModify | OrderCol::updated_at,
                       [price](COrder& o) {
                         o.oPrice = price;
                         o.oModify = 1;
                         o.updated_at = PelkRecordNow();
                       });
}

DWORD COrderManager::ChangeRechargeAmount(COrder& order, UINT fen, LPCTSTR subject) {
  if (!order.IsRecharge()) return RESULT_INVALID_PARAM;
  // A changed amount goes up to the cloud again before a wallet payment (the
  // cloud may hold the old one).
  const bool changed = order.oPrice != fen;
  return ChangeColumns(order, OrderCol::oPrice | OrderCol::oSubject | (changed ? OrderCol::oModify : 0),
                       [&](COrder& o) {
                         o.oPrice = fen;
                         o.oSubject = subject != nullptr ? subject : L"";
                         if (changed) o.oModify = 1;
                       });
}

DWORD COrderManager::SetOrderCustomerNumber(COrder& order, LPCTSTR number) {
  return ChangeColumns(order, OrderCol::oCustomerNumber,
                       [number](COrder& o) { o.oCustomerNumber = number != nullptr ? number : L""; });
}

DWORD COrderManager::CancelPayOrder(UINT userId, COrder& order) {
  const char* const fn = "COrderManager::CancelPayOrder";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  const UINT oid = order.id;
  if (oid == 0) return RESULT_INVALID_PARAM;
  if (order.oRid == 0 && order.GetProductCount() == 0) {
    // Never seen by the cloud and nothing in it: it leaves no trace.
    const DWORD ret = PelkInOrderTransaction(data, [&] { return data->DeleteOrder(oid); });
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"delete order fail:ret=%d,oid=%u", ret, oid);
    return ret;
  }
  order.oIsCancel = 1;
  order.oModify = 1;
  DWORD ret = WriteOrderColumns(*data, order, OrderCol::oIsCancel | OrderCol::oModify);
  order.m_ullMask = order.m_ullWhere = 0;
  if (ret != RESULT_OK) ORDER_LOG('e', fn, L"save order fail:ret=%d,oid=%u", ret, oid);
  if (order.oRid != 0) {
    PELK_CLOUD_CANCEL cloud;
    cloud.userId = userId;
    cloud.orderId = oid;
    cloud.pending = true;
    const DWORD queued = QueueCloudCancel(cloud);
    if (ret == RESULT_OK) ret = queued;
  }
  return ret;
}
