#include "operations/salable_stock.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/product.h"
#include "foundation/framework/result_codes.h"

namespace stockstep {

DWORD LowerSalable(CDataManager& data, CProduct& product, LONG count) {
  const DWORD ret = data.LowerProductSalableStock(product.id, count);
  if (ret != RESULT_STOCK_SHORTAGE) return ret;
  CProduct now;
  now.id = product.id;
  now.m_ullWhere = pelkord::kProductId;
  now.m_ullMask = pelkord::kProductSalableStock;
  if (data.GetProduct(now) == RESULT_OK) product.pSalableStock = now.pSalableStock;
  const int left = product.pSalableStock < 0 ? 0 : product.pSalableStock;
  PELKSetLastError(RESULT_STOCK_SHORTAGE, L"%s库存不足，剩余%d%s", product.pName.GetString(), left,
                   product.pStockUnit.GetString());
  return RESULT_STOCK_SHORTAGE;
}

}  // namespace stockstep
