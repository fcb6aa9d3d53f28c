// Set meals: the stock test of their sub products and the sub lines of a
// set-meal line, each part's stock lowered only while it covers the line.
#include <vector>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/product.h"
#include "data/records/product_category.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"
#include "operations/salable_stock.h"

namespace {

// A page with fewer rows than this tells AddMealSubOrderProduct that the category has no more
// products.
constexpr int kSubPage = 20;

// One page of the category's products, every column.
std::vector<CProduct> ReadPage(CDataManager& data, UINT categoryId, int offset) {
  std::vector<CProduct> page;
  CProductCategory category;
  category.id = categoryId;
  category.m_ullWhere = ProductCategoryCol::id;
  CProduct product;
  product.m_ullMask = ProductCol::kAll;
  CDBSmartQuery* query = data.StartGetCategoryProduct(category, product, kSubPage, offset, nullptr);
  if (!query) return page;
  while (data.GetNextCategoryProduct(query, product)) page.push_back(product);
  // The rows are copied out and the query ended before the caller inserts lines or lowers stock,
  // so this read is not left open across those writes.
  data.EndQuery(query);
  return page;
}

}  // namespace

// The answer can be out of date by the time the lines are added, which is why
// AddMealSubOrderProduct tests each part's stock again as it lowers it.
int COrderManager::CheckMealSubStock(UINT categoryId, int count, CProduct* shortProduct) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return 1;
  return stockstep::MealPartsCover(*data, categoryId, count, shortProduct);
}

// With a callback, each sub line is handed over and neither rows, stock nor the order are changed
// here. Without one, each part's line is inserted, its price added to the order and its stock
// lowered. The new oProductPrice is only set and marked in memory, so the caller still has to
// write the order.
DWORD COrderManager::AddMealSubOrderProduct(COrder& order, COrderProduct& meal,
                                            PELK_ADD_SUB_PRODUCT_CALLBACK callback, LONG_PTR user,
                                            CProduct* shortPart) {
  const char* const fn = "COrderManager::AddMealSubOrderProduct";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;

  // Without a callback the sub lines and their stock are stored together:
  // a failure undoes every row and the order's price.
  COrderTransaction transaction(*data);
  // A rollback restores rows, not the caller's order object, so its price and marks are kept here
  // for fail to put back.
  const UINT oldProductPrice = order.oProductPrice;
  const ULONGLONG oldMask = order.m_ullMask;
  auto fail = [&](DWORD ret) {
    if (!callback) {
      transaction.Rollback();
      order.oProductPrice = oldProductPrice;
      order.m_ullMask = oldMask;
    }
    return ret;
  };
  if (!callback) {
    const DWORD ret = transaction.Begin();
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"begin fail:ret=%d", ret);
      return ret;
    }
  }

  for (int offset = 0;;) {
    const std::vector<CProduct> page = ReadPage(*data, static_cast<UINT>(meal.opMealId), offset);
    offset += static_cast<int>(page.size());
    for (const CProduct& product : page) {
      COrderProduct sub;
      sub.CopyProduct(product);
      sub.InitMealSub(meal);
      sub.opName.Format(L"[套]%s", product.pName.GetString());
      sub.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
      if (callback) {
        const DWORD ret = callback(&sub, user);
        // Lines already accepted by the callback are not taken back here; undoing them is up to
        // the caller.
        if (ret != RESULT_OK) {
          ORDER_LOG('e', fn, L"fail add order product:ret=%d,pid=%u,oid=%u", ret, product.id, order.id);
          return ret;
        }
        continue;
      }
      sub.m_ullWhere = 0;
      DWORD ret = data->AddOrderProduct(sub);
      if (ret != RESULT_OK) {
        ORDER_LOG('e', fn, L"fail add order product:ret=%d,pid=%u,oid=%u", ret, product.id, order.id);
        PELKSetLastError(ret, L"添加套餐内商品%s失败！", product.pName.GetString());
        return fail(ret);
      }
      order.oProductPrice += sub.opTotalPrice;
      order.m_ullMask |= OrderCol::oProductPrice;
      // The parts were checked before the order was taken; another till may
      // have sold the last one since.
      CProduct part(product);
      // Works on a copy because the page's product is const; on a shortage the same copy goes out
      // through shortPart.
      ret = stockstep::LowerSalable(*data, part, static_cast<LONG>(sub.opCount));
      // A shortage gets no error text from this method, unlike the other failures: the caller
      // learns the product from shortPart and words the message.
      if (ret == RESULT_STOCK_SHORTAGE) {
        ORDER_LOG('e', fn, L"product stock not enough:pid=%u,oid=%u", product.id, order.id);
        if (shortPart) *shortPart = part;
        return fail(ret);
      }
      if (ret != RESULT_OK) {
        ORDER_LOG('e', fn, L"update product stock fail:ret=%d,pid=%u", ret, product.id);
        PELKSetLastError(ret, L"添加商品库存%s失败！", product.pName.GetString());
        return fail(ret);
      }
    }
    // With 45 products the pages hold 20, 20 and 5, read at offsets 0, 20 and 40, and the short
    // one ends the loop. With exactly 40, a third, empty page ends it.
    if (page.size() != static_cast<size_t>(kSubPage)) break;
  }
  if (callback) return RESULT_OK;
  const DWORD ret = transaction.Commit();
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"commit fail:ret=%d,oid=%u", ret, order.id);
    // A failed commit leaves the transaction open, so fail can still roll it back and reset the
    // order.
    return fail(ret);
  }
  return RESULT_OK;
}
