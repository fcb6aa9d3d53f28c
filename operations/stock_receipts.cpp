// Stock deliveries the cloud confirmed as received: what the cloud returned
// of the delivery stored, and the product's stock and salable stock raised by
// what was received, in one transaction.
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

// The caller's store step runs first, then both stock figures rise by the same addStock: 5
// received adds 5 to each. Any failure undoes all three, and receipt.failed tells which part
// stopped it.
DWORD COrderManager::ReceiveStockDelivery(PELK_STOCK_RECEIPT& receipt,
                                          const PELK_STOCK_RECEIPT_STORE& store) {
  const char* const fn = "COrderManager::ReceiveStockDelivery";
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  receipt.failed = PELK_STOCK_RECEIPT::PART_NONE;
  COrderTransaction transaction(*data);
  // Every failure from Begin on leaves through here. The rollback is conditional because the
  // transaction may not be open, as after a failed Begin.
  auto fail = [&](PELK_STOCK_RECEIPT::EPart part, DWORD ret) {
    receipt.failed = part;
    if (transaction.IsOpen()) transaction.Rollback();
    return ret;
  };
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"begin fail:ret=%d,pid=%u", ret, receipt.productId);
    // A failed begin is reported as PART_COMMIT too, so that part covers both ends of the
    // transaction.
    return fail(PELK_STOCK_RECEIPT::PART_COMMIT, ret);
  }
  // An empty store is allowed and skips straight to the stock changes.
  if (store && (ret = store(receipt)) != RESULT_OK) return fail(PELK_STOCK_RECEIPT::PART_STORE, ret);
  if ((ret = data->OffsetProductStock(receipt.productId, receipt.addStock)) != RESULT_OK)
    return fail(PELK_STOCK_RECEIPT::PART_STOCK, ret);
  if ((ret = data->OffsetProductSalableStock(receipt.productId, receipt.addStock)) != RESULT_OK)
    return fail(PELK_STOCK_RECEIPT::PART_SALABLE_STOCK, ret);
  if ((ret = transaction.Commit()) != RESULT_OK) {
    ORDER_LOG('e', fn, L"commit fail:ret=%d,pid=%u", ret, receipt.productId);
    return fail(PELK_STOCK_RECEIPT::PART_COMMIT, ret);
  }
  return RESULT_OK;
}
