// The salable stock an order takes, by one rule whichever path adds the line
// (a scan at the till, a stored order, a set meal's part, a tablet): a
// product gives units only while its salable stock covers them, the test and
// the change being one statement, so two tills selling the last unit cannot
// both pass, whatever each read before.
#pragma once

#include "platform/win/types.h"

class CDataManager;
class CProduct;

namespace stockstep {

// Lowers the salable stock of product.id by count (above 0) inside the
// caller's transaction, only while the stock covers it. RESULT_STOCK_SHORTAGE
// when it does not: nothing changed, product.pSalableStock holds what is left
// as far as the caller's connection sees (and pName and pStockUnit, when the
// caller left them empty), and the last error reads
// "<pName>库存不足，剩余<left><pStockUnit>" (left never below 0). Any other
// failure is returned as it came.
DWORD LowerSalable(CDataManager& data, CProduct& product, LONG count);

// 1 when every product of the set meal's category has count salable units,
// else 0 with the last error "<pName>库存不足，剩余<left><pStockUnit>" and the
// short product (id, pGuid, pName, pSalableStock, pStockUnit) when asked for.
// An empty category or one that cannot be read answers 1.
int MealPartsCover(CDataManager& data, UINT categoryId, int count, CProduct* shortPart);

// The stock a new order line takes: count units of its product (LowerSalable),
// and for a set-meal line (mealCategoryId set) only while every part has
// count units too; the parts' own stock goes with their sub lines. A count of
// 0 or below takes nothing. RESULT_STOCK_SHORTAGE with the short product in
// shortProduct (when given) and the last error naming it; nothing changed.
DWORD TakeLineStock(CDataManager& data, UINT productId, UINT mealCategoryId, LONG count,
                    CProduct* shortProduct = nullptr);

// A stored line's count changed by change: a growth takes it by
// LowerSalable's test (RESULT_STOCK_SHORTAGE, nothing changed, when short), a
// fall gives it back; 0 changes nothing.
DWORD MoveLineStock(CDataManager& data, UINT productId, int change);

}  // namespace stockstep
