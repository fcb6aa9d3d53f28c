/*
 * Checks and lowers salable stock for order lines and turns a shortage into a message with the
 * product's name and what is left. The lowering call itself decides whether stock suffices; the
 * product is read again only after it has refused, to report the figure. A set meal's parts are
 * checked by reading alone, before the meal's own stock is lowered. Nothing here begins or ends a
 * transaction, so the caller's covers the changes.
 */
#include "operations/salable_stock.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/product.h"
#include "data/records/product_category.h"
#include "foundation/framework/result_codes.h"

namespace stockstep {

namespace {

void SetShortError(const CProduct& product) {
  // A stock below 0 is shown as 0: -2 reads as 0 left, while the record keeps -2.
  const int left = product.pSalableStock < 0 ? 0 : product.pSalableStock;
  PELKSetLastError(RESULT_STOCK_SHORTAGE, L"%s库存不足，剩余%d%s", product.pName.GetString(), left,
                   product.pStockUnit.GetString());
}

// Reads what the product has left into it and says it in the last error.
DWORD ReportShort(CDataManager& data, CProduct& product) {
  // A separate record does the read, so the caller's masks and other fields stay as they were.
  CProduct now;
  now.id = product.id;
  now.m_ullWhere = ProductCol::id;
  now.m_ullMask = ProductCol::pSalableStock;
  // The name decides for both texts: with a name present, the unit is not read either.
  if (product.pName.IsEmpty()) now.m_ullMask |= ProductCol::pName | ProductCol::pStockUnit;
  // If this read fails, the shortage is still reported, with the figure the product already held.
  if (data.GetProduct(now) == RESULT_OK) {
    product.pSalableStock = now.pSalableStock;
    if (product.pName.IsEmpty()) {
      product.pName = now.pName;
      product.pStockUnit = now.pStockUnit;
    }
  }
  SetShortError(product);
  return RESULT_STOCK_SHORTAGE;
}

}  // namespace

DWORD LowerSalable(CDataManager& data, CProduct& product, LONG count) {
  const DWORD ret = data.LowerProductSalableStock(product.id, count);
  return ret == RESULT_STOCK_SHORTAGE ? ReportShort(data, product) : ret;
}

// Stops at the first short part, so shortPart and the last error name that one only. With count 3,
// a part with 3 left passes and one with 2 answers 0.
int MealPartsCover(CDataManager& data, UINT categoryId, int count, CProduct* shortPart) {
  CProductCategory category;
  category.id = categoryId;
  category.m_ullWhere = ProductCategoryCol::id;
  CProduct product;
  product.m_ullMask = ProductCol::id | ProductCol::pGuid | ProductCol::pName | ProductCol::pSalableStock |
                      ProductCol::pStockUnit;
  CDBSmartQuery* query = data.StartGetCategoryProduct(category, product, 0, 0, nullptr);
  if (!query) return 1;
  int enough = 1;
  while (data.GetNextCategoryProduct(query, product)) {
    // Signed: a salable stock of 0 or below is short for any positive count.
    if (product.pSalableStock >= count) continue;
    PELKSetLastError(RESULT_STOCK_SHORTAGE, L"%s库存不足，剩余%d%s", product.pName.GetString(),
                     product.pSalableStock, product.pStockUnit.GetString());
    if (shortPart) {
      shortPart->id = product.id;
      shortPart->pGuid = product.pGuid;
      shortPart->pName = product.pName;
      shortPart->pSalableStock = product.pSalableStock;
      shortPart->pStockUnit = product.pStockUnit;
    }
    enough = 0;
    break;
  }
  data.EndQuery(query);
  return enough;
}

DWORD TakeLineStock(CDataManager& data, UINT productId, UINT mealCategoryId, LONG count,
                    CProduct* shortProduct) {
  if (count <= 0) return RESULT_OK;
  // The parts are checked before the meal's stock is lowered, so a short part returns with nothing
  // to give back.
  if (mealCategoryId != 0 && !MealPartsCover(data, mealCategoryId, static_cast<int>(count), shortProduct))
    return RESULT_STOCK_SHORTAGE;
  // A line's record is made only to say a shortage: most lines find their stock.
  DWORD ret = data.LowerProductSalableStock(productId, count);
  if (ret != RESULT_STOCK_SHORTAGE) return ret;
  CProduct product;
  // The name is left empty, which makes ReportShort fetch the name and unit along with the stock.
  product.id = productId;
  ret = ReportShort(data, product);
  if (shortProduct) {
    shortProduct->id = product.id;
    shortProduct->pName = product.pName;
    shortProduct->pSalableStock = product.pSalableStock;
    shortProduct->pStockUnit = product.pStockUnit;
  }
  return ret;
}

// The sign picks the call: going from 2 to 5 units is a change of 3 and takes 3 under the stock
// test, while 5 to 2 is -3 and adds 3 back without one. A shortage sets no last error here.
DWORD MoveLineStock(CDataManager& data, UINT productId, int change) {
  if (change > 0) return data.LowerProductSalableStock(productId, change);
  if (change < 0) return data.OffsetProductSalableStock(productId, -change);
  return RESULT_OK;
}

}  // namespace stockstep
