// Lowering a product's salable stock when an order takes it: the test and the
// change are one statement, so two tills selling the last unit cannot both
// pass, whatever each read before.
#pragma once

#include "platform/win/types.h"

class CDataManager;
class CProduct;

namespace stockstep {

// Lowers the salable stock of product.id by count (above 0) inside the
// caller's transaction, only while the stock covers it. RESULT_STOCK_SHORTAGE
// when it does not: nothing changed, product.pSalableStock holds what is left
// as far as the caller's connection sees, and the last error reads
// "<pName>库存不足，剩余<left><pStockUnit>" (left never below 0). Any other
// failure is returned as it came.
DWORD LowerSalable(CDataManager& data, CProduct& product, LONG count);

}  // namespace stockstep
