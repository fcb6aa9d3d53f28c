// What the cloud sends back, stored: an order merged from a reply or a
// download with its lines and payments (and, for an online order shown for
// the first time, the stock it sold), the state columns a cloud reply gives
// a stored order, and the header of an online order announced by its notice.
// Each is one transaction, whole or nothing.
#include <climits>
#include <map>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

// Writes cloud data into the local order tables. MergeCloudOrder does the most: its prepare
// callback runs inside the transaction and may settle the order's id, then the order, its payments
// and, if asked, the sold stock follow, and a failure leaves through one lambda that rolls back
// and names the part. LowerSoldStock works within that transaction because it reads the lines just
// stored. The remaining functions store a reply's state, a refused upload and a newly announced
// online order, the last with callbacks before and after the insert.
DWORD COrderManager::MergeCloudOrder(PELK_CLOUD_ORDER& merge, const PELK_CLOUD_ORDER_PREPARE& prepare) {
  const char* const fn = "COrderManager::MergeCloudOrder";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || merge.order == nullptr) return RESULT_INTERNAL_ERROR;
  COrder& o = *merge.order;
  merge.failed = PELK_CLOUD_ORDER::PART_NONE;
  merge.failedPayment = 0;
  // Taken before prepare runs, since prepare may change the id and a failure must give the caller
  // the old value back.
  const UINT idBefore = o.id;
  COrderTransaction transaction(*data);
  auto fail = [&](PELK_CLOUD_ORDER::EPart part, DWORD ret) {
    merge.failed = part;
    if (transaction.IsOpen()) transaction.Rollback();
    // A rolled-back insert leaves no row behind the id it gave.
    o.id = idBefore;
    return ret;
  };
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"begin fail:ret=%d,onum=%s", ret, o.oNumber.GetString());
    return fail(PELK_CLOUD_ORDER::PART_COMMIT, ret);
  }
  if (prepare && (ret = prepare(merge)) != RESULT_OK) return fail(PELK_CLOUD_ORDER::PART_PREPARE, ret);
  // Decided after prepare, so an order it matched to a stored row is updated instead of inserted a
  // second time.
  const bool add = o.id == 0;
  ret = add ? data->AddOrderEx(o) : data->SetOrderEx(o, nullptr, 1);
  if (ret != RESULT_OK) return fail(PELK_CLOUD_ORDER::PART_ORDER, ret);
  for (size_t i = 0; i < merge.payments.size(); ++i) {
    CPayment& pay = merge.payments[i];
    // A new payment can be linked only now, because an added order gets its id from the insert
    // above. A stored payment with an empty mask has nothing to write and passes with ret still
    // RESULT_OK.
    if (pay.id == 0) {
      pay.pOrderId = o.id;
      pay.m_ullMask |= PaymentCol::pOrderId;
      pay.m_ullWhere = 0;
      ret = data->AddPayment(pay);
    } else if (pay.m_ullMask != 0) {
      pay.m_ullWhere = PaymentCol::id;
      ret = data->SetPayment(pay);
    }
    if (ret != RESULT_OK) {
      merge.failedPayment = i;
      return fail(PELK_CLOUD_ORDER::PART_PAYMENT, ret);
    }
  }
  if (merge.lowerStock && (ret = LowerSoldStock(*data, o.id)) != RESULT_OK)
    return fail(PELK_CLOUD_ORDER::PART_STOCK, ret);
  ret = transaction.Commit();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"commit fail:ret=%d,onum=%s", ret, o.oNumber.GetString());
    return fail(PELK_CLOUD_ORDER::PART_COMMIT, ret);
  }
  return RESULT_OK;
}

// Reads the order's lines back from the database and sums them by product before touching stock:
// lines of 2 and 3 pieces of product 7 become one update by 5.
DWORD COrderManager::LowerSoldStock(CDataManager& data, UINT oid) {
  const char* const fn = "COrderManager::LowerSoldStock";
  // Two lines of one product lower it once, by their sum.
  std::map<UINT, long long> sums;
  COrderProduct line;
  line.opOrderId = oid;
  line.m_ullMask = OrderProductCol::opProductId | OrderProductCol::opCount;
  line.m_ullWhere = OrderProductCol::opOrderId;
  CDBSmartQuery* query = data.StartGetOrderProduct(line);
  if (query == nullptr && data.LastCursorFailed()) {
    ORDER_LOG('e', fn, L"fail query order lines:oid=%u", oid);
    return RESULT_SQL_FAILED;
  }
  while (query != nullptr && data.GetNextOrderProduct(query, line)) {
    if (line.opProductId == 0) {
      // A line of a product the till does not have holds no stock here.
      ORDER_LOG('w', fn, L"line without local product:oid=%u", oid);
      continue;
    }
    sums[line.opProductId] += line.opCount;
  }
  if (query != nullptr) data.EndQuery(query);

  for (const auto& [pid, count] : sums) {
    // The sum is 64 bits wide but the update takes a LONG: two lines of 1500000000 pieces give
    // 3000000000, past LONG_MAX, and are refused instead of being turned negative by the cast.
    if (count > LONG_MAX) {
      ORDER_LOG('e', fn, L"count out of range:oid=%u,pid=%u", oid, pid);
      return RESULT_INVALID_PARAM;
    }
    if (count == 0) continue;
    const DWORD ret = data.UpdateProductStockBySales(pid, static_cast<LONG>(count));
    if (ret == RESULT_NOT_EXIST) {
      // Removed from the catalogue since: nothing left to lower.
      ORDER_LOG('w', fn, L"product of line gone:oid=%u,pid=%u", oid, pid);
      continue;
    }
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"fail update product stock:ret=%d,oid=%u,pid=%u,count=%ld", ret, oid, pid,
                static_cast<LONG>(count));
      return ret;
    }
  }
  return RESULT_OK;
}

// The caller chooses the columns and the row through the order's m_ullMask and m_ullWhere; neither
// is set here.
DWORD COrderManager::StoreCloudOrderState(COrder& order) {
  const char* const fn = "COrderManager::StoreCloudOrderState";
  CDataManager* data = CDataManager::GetInstance();
  const DWORD ret = PelkInOrderTransaction(data, [&] { return data->SetOrderEx(order, nullptr, 0); });
  if (ret != RESULT_OK) ORDER_LOG('e', fn, L"save order fail:ret=%d,oid=%u", ret, order.id);
  return ret;
}

DWORD COrderManager::MarkUploadRefused(UINT orderId) {
  const char* const fn = "COrderManager::MarkUploadRefused";
  CDataManager* data = CDataManager::GetInstance();
  COrder mark;
  mark.id = orderId;
  mark.oModify = ORDER_REFUSED;
  mark.m_ullMask = OrderCol::oModify;
  mark.m_ullWhere = OrderCol::id;
  CString changed;
  // Limits the write to an order still at ORDER_MODIFIED, so one whose state has moved on keeps
  // it. RESULT_NOT_EXIST then comes back to the caller without a log line.
  changed.Format(L" oModify=%d", ORDER_MODIFIED);
  const DWORD ret = PelkInOrderTransaction(data, [&] { return data->SetOrder(mark, changed); });
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST)
    ORDER_LOG('e', fn, L"mark refused order fail:ret=%d,oid=%u", ret, orderId);
  return ret;
}

DWORD COrderManager::StoreOnlineOrderNotice(COrder& order, const PELK_ONLINE_NOTICE_STEP& prepare,
                                            const PELK_ONLINE_NOTICE_STEP& stored) {
  const char* const fn = "COrderManager::StoreOnlineOrderNotice";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"begin fail:ret=%d,onum=%s", ret, order.oNumber.GetString());
    return ret;
  }
  // prepare may clear this; then only its own writes are committed, and neither the insert nor
  // stored runs.
  bool add = true;
  if (prepare && (ret = prepare(order, add)) != RESULT_OK) return ret;
  if (add) {
    // id is left out because the insert assigns it.
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    order.m_ullWhere = 0;
    ret = data->AddOrder(order);
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"fail add order:ret=%d,onum=%s", ret, order.oNumber.GetString());
      order.id = 0;
      return ret;
    }
    ORDER_LOG('i', fn, L"success add online order:oid=%u,onum=%s", order.id, order.oNumber.GetString());
    if (stored && (ret = stored(order, add)) != RESULT_OK) {
      // The id is zeroed when a step after the insert fails, since it would otherwise name a row
      // that is not kept.
      order.id = 0;
      return ret;
    }
  }
  ret = transaction.Commit();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"fail commit:ret=%d,onum=%s", ret, order.oNumber.GetString());
    // Without an insert the id did not come from here, so it is left alone.
    if (add) order.id = 0;
  }
  return ret;
}
