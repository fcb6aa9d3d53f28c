// The lines a printed kitchen bill held, marked sent to the kitchen in one
// transaction, so that a later send leaves them out.
#include <vector>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order_product.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

DWORD COrderManager::MarkKitchenLinesSent(const std::vector<UINT>& lineIds) {
  const char* const fn = "COrderManager::MarkKitchenLinesSent";
  if (lineIds.empty()) return RESULT_OK;
  CDataManager* data = CDataManager::GetInstance();
  return PelkInOrderTransaction(data, [&]() -> DWORD {
    COrderProduct mark;
    mark.opIsStockout = 1;
    mark.opStockoutAt = PelkRecordNow();
    mark.m_ullMask = OrderProductCol::opIsStockout | OrderProductCol::opStockoutAt;
    mark.m_ullWhere = OrderProductCol::id;
    for (UINT id : lineIds) {
      mark.id = id;
      // No row changed: the line went meanwhile, or (MariaDB) it was marked in the same second.
      const DWORD ret = data->SetOrderProduct(mark);
      if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
        ORDER_LOG('e', fn, L"mark line sent fail:ret=%d,opid=%u", ret, id);
        return ret;
      }
    }
    return RESULT_OK;
  });
}
