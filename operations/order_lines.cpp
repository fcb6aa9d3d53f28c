// The lines of a taken order: adding one (its state and links from the
// order, its total in range), recounting one (with its set-meal sub lines)
// and deleting one.
#include <utility>
#include <vector>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/records/product.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_sale.h"
#include "operations/order_total_bound.h"
#include "operations/order_transaction.h"
#include "operations/salable_stock.h"

namespace {

// The sub lines of a set-meal line in the order's list, in list order.
std::vector<COrderProduct*> SubLines(COrder& order, const COrderProduct& meal) {
  std::vector<COrderProduct*> subs;
  // Without a meal id the line counts as no set meal and gets no sub lines, even if other lines
  // name it as their parent.
  if (meal.opMealId == 0) return subs;
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    // The pointers lead into the order's own list, so they hold only until those lines are removed
    // from it.
    if (line != &meal && line->opParentId == meal.id) subs.push_back(line);
  }
  return subs;
}

// The refusals shared by recounting and deleting a line; RESULT_OK when
// neither the order nor the line forbids the change.
DWORD RefuseLineChange(const COrder& order, const COrderProduct& line, bool weighedToo) {
  // The order's state is tested before the line's, so a paid order answers RESULT_ALREADY_RUNNING
  // even when the line is complete too, which alone would give RESULT_INVALID_OPERATION.
  if (order.oIsPaid) {
    PELKSetLastError(RESULT_ALREADY_RUNNING, L"订单已经付款");
    return RESULT_ALREADY_RUNNING;
  }
  if (order.oIsComplete) {
    PELKSetLastError(RESULT_ALREADY_RUNNING, L"订单已经完成交易");
    return RESULT_ALREADY_RUNNING;
  }
  if (order.oIsCancel) {
    PELKSetLastError(RESULT_ALREADY_RUNNING, L"订单已经取消");
    return RESULT_ALREADY_RUNNING;
  }
  // Recounting passes weighedToo and deleting does not: a weighed line can be removed, but its
  // count cannot be changed.
  if (weighedToo && line.opEnableWeight) {
    PELKSetLastError(RESULT_ALREADY_RUNNING, L"称重商品不能修改数量！");
    return RESULT_ALREADY_RUNNING;
  }
  if (line.opIsComplete) {
    PELKSetLastError(RESULT_INVALID_OPERATION, L"订单商品已经结束交易");
    return RESULT_INVALID_OPERATION;
  }
  return RESULT_OK;
}

}  // namespace

// Inserts the line without opening a transaction and raises the order's product price in memory
// only; the order row is not saved here. opPrice and opCount must be set beforehand, as the total
// comes from them: 500 times 3 gives 1500, and an order at 2000 grows to 3500. Status, flags and
// links are overwritten.
DWORD COrderManager::AddOrderLine(COrder& order, COrderProduct& line) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Totals in 64 bits: a product of price and count past the stored range is refused, not wrapped.
  const ULONGLONG total = static_cast<ULONGLONG>(line.opPrice) * line.opCount;
  if (total > static_cast<ULONGLONG>(kPelkMaxFen)) return RESULT_INVALID_PARAM;
  const ULONGLONG orderTotal = total + order.oProductPrice;
  const DWORD refused = ordertotal::RefuseGrowth(order.oProductPrice, orderTotal);
  if (refused != RESULT_OK) {
    ORDER_LOG('w', "COrderManager::AddOrderLine", L"order total past the bound:oid=%u,total=%I64u", order.id,
              orderTotal);
    return refused;
  }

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
  // Raised only after the insert, so a failed one leaves the order's price as it was. oPrice is
  // not touched here.
  order.oProductPrice = static_cast<UINT>(orderTotal);
  return RESULT_OK;
}

// Sets the line to count, an absolute number, and moves its sub lines by the same difference.
// Stock is written to the database, but the line and the order change only in memory, after the
// commit, and still have to be saved. delta gives the pieces moved over these lines and is not set
// when the count stays the same.
DWORD COrderManager::ChangeOrderProductCount(COrder& order, COrderProduct& line, int count, int& delta) {
  const char* const fn = "COrderManager::ChangeOrderProductCount";
  DWORD ret = RefuseLineChange(order, line, true);
  if (ret != RESULT_OK) {
    // The weighed line is an everyday refusal, not worth a log line.
    const bool weighed = !order.oIsPaid && !order.oIsComplete && !order.oIsCancel && line.opEnableWeight;
    if (!weighed) ORDER_LOG('e', fn, L"refused:ret=%d,oid=%u,opid=%u", ret, order.id, line.id);
    return ret;
  }
  if (count == static_cast<int>(line.opCount)) return RESULT_OK;
  const int change = count - static_cast<int>(line.opCount);
  delta = change;

  const std::vector<COrderProduct*> subs = SubLines(order, line);
  // Only growth is held to the bound. One more meal adds the line's price and each sub line's:
  // with 3000, 200 and 100, a change of 2 adds 6600.
  if (change > 0) {
    ULONGLONG unit = line.opPrice;
    for (const COrderProduct* sub : subs) unit += sub->opPrice;
    const ULONGLONG before = ordertotal::LinesTotal(order);
    ret = ordertotal::RefuseGrowth(
        before, ordertotal::Add(before, ordertotal::Times(unit, static_cast<ULONGLONG>(change))));
    if (ret != RESULT_OK) {
      ORDER_LOG('w', fn, L"order total past the bound:oid=%u,opid=%u,count=%d", order.id, line.id, count);
      return ret;
    }
  }

  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Tests only the line's own product, before a transaction is opened; a sub line short of stock
  // shows up in the moves below.
  ret = _RefuseMoreOf(*data, line.opProductId, change, fn);
  if (ret != RESULT_OK) return ret;

  // The line's and its sub lines' stock move together or not at all; a
  // growing count takes stock only while it covers the change, whatever was
  // read above (another till may have sold it meanwhile).
  COrderTransaction transaction(*data);
  ret = transaction.Begin();
  if (ret == RESULT_OK) {
    // change is signed: from 5 to 2 it is -3, which gives stock back. The loop after it stops at
    // the first failure.
    ret = stockstep::MoveLineStock(*data, line.opProductId, change);
    for (size_t i = 0; ret == RESULT_OK && i < subs.size(); ++i)
      ret = stockstep::MoveLineStock(*data, subs[i]->opProductId, change);
    if (ret == RESULT_OK) ret = transaction.Commit();
  }
  if (ret == RESULT_STOCK_SHORTAGE) {
    transaction.Rollback();
    ORDER_LOG('e', fn, L"product stock not enough:oid=%u,opid=%u", order.id, line.id);
    PELKSetLastError(RESULT_STOCK_SHORTAGE, L"商品库存不足");
    return ret;
  }
  if (ret != RESULT_OK) {
    transaction.Rollback();
    ORDER_LOG('e', fn, L"update product stock fail:ret=%d,oid=%u,opid=%u", ret, order.id, line.id);
    PELKSetLastError(ret, L"订单商品库存更新失败！");
    return ret;
  }

  line.opCount = static_cast<UINT>(count);
  line.opTotalPrice = line.opPrice * line.opCount;
  line.m_ullMask |= OrderProductCol::opCount | OrderProductCol::opTotalPrice;
  // A negative change works through unsigned wrap-around: price 500 and change -2 add 4294966296,
  // which brings a product price of 2000 to 1000.
  order.oProductPrice += line.opPrice * static_cast<UINT>(change);
  for (COrderProduct* sub : subs) {
    // Each sub line counts too: a change of 2 on a meal with 3 sub lines ends with delta at 8.
    delta += change;
    sub->opCount += static_cast<UINT>(change);
    sub->opTotalPrice = sub->opPrice * sub->opCount;
    sub->m_ullMask |= OrderProductCol::opCount | OrderProductCol::opTotalPrice;
    order.oProductPrice += sub->opPrice * static_cast<UINT>(change);
  }
  order.oPrice = order.oProductPrice;
  order.oModify = 1;
  return RESULT_OK;
}

DWORD COrderManager::DeleteOrderProduct(COrder& order, COrderProduct* line, int& removed, int withSubLines) {
  return _DeleteOrderProduct(order, line, removed, withSubLines, nullptr);
}

// Does the work of DeleteOrderProduct and, when save is given, also stores the open order in the
// same transaction. Stock, rows and order are written first; the list and removed change only
// after the commit. A failure in the transaction comes back as RESULT_INVALID_OPERATION, with its
// own code only in the log.
DWORD COrderManager::_DeleteOrderProduct(COrder& order, COrderProduct* line, int& removed, int withSubLines,
                                         PELK_OPEN_ORDER_SAVE* save) {
  const char* const fn = "COrderManager::DeleteOrderProduct";
  if (!line) return RESULT_INVALID_PARAM;
  DWORD ret = RefuseLineChange(order, *line, false);
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"refused:ret=%d,oid=%u,opid=%u", ret, order.id, line->id);
    return ret;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;

  // Prices and the list change only once the delete is committed.
  const std::vector<COrderProduct*> subs =
      withSubLines ? SubLines(order, *line) : std::vector<COrderProduct*>();
  int count = static_cast<int>(line->opCount);
  UINT productPrice = order.oProductPrice;
  COrderTransaction transaction(*data);
  // Holds the message for the step under way and is replaced as the steps advance, so the failure
  // branch reports the one that failed.
  LPCWSTR failure = L"订单商品库存更新失败！";
  ret = transaction.Begin();
  // Only salable stock goes back: a completed line, which a cancel would also give its other
  // stock, was refused above.
  if (ret == RESULT_OK)
    ret = data->OffsetProductSalableStock(line->opProductId, static_cast<LONG>(line->opCount));
  for (size_t i = 0; ret == RESULT_OK && i < subs.size(); ++i) {
    count += static_cast<int>(subs[i]->opCount);
    ret = data->OffsetProductSalableStock(subs[i]->opProductId, static_cast<LONG>(subs[i]->opCount));
    if (ret == RESULT_OK) productPrice -= subs[i]->opTotalPrice;
  }
  if (ret == RESULT_OK && withSubLines && line->opMealId != 0) {
    failure = L"订单商品删除失败！";
    COrderProduct filter;
    filter.opParentId = line->id;
    filter.m_ullWhere = OrderProductCol::opParentId;
    // RESULT_NOT_EXIST is forgiven only when the list shows no sub lines; if it shows some, list
    // and table disagree and the delete fails.
    ret = data->DeleteOrderProduct(filter);
    // A set meal whose sub lines were never stored has none to delete.
    if (ret == RESULT_NOT_EXIST && subs.empty()) ret = RESULT_OK;
  }
  if (ret == RESULT_OK) {
    failure = L"订单商品删除失败！";
    // With an order at 5000, a sub line of 200 and a line of 3000, this leaves 1800.
    productPrice -= line->opTotalPrice;
    COrderProduct filter;
    filter.id = line->id;
    filter.m_ullWhere = OrderProductCol::id;
    ret = data->DeleteOrderProduct(filter);
  }
  const COrder columns(order);  // a save may change more than the prices
  const UINT oldProductPrice = order.oProductPrice, oldPrice = order.oPrice;
  const int oldModify = order.oModify;
  const ULONGLONG oldMask = order.m_ullMask, oldWhere = order.m_ullWhere;
  if (ret == RESULT_OK) {
    failure = L"订单更新失败！";
    order.oProductPrice = productPrice;
    order.oPrice = productPrice;
    order.oModify = 1;
    order.m_ullMask |= OrderCol::oProductPrice | OrderCol::oPrice | OrderCol::oModify;
    order.m_ullWhere = OrderCol::id;
    ret = data->SetOrder(order);
  }
  // The lines going are not the order's to save any more.
  std::vector<std::pair<COrderProduct*, ULONGLONG>> goingMasks;
  if (ret == RESULT_OK && save != nullptr) {
    failure = L"订单更新失败！";
    goingMasks.push_back({line, line->m_ullMask});
    for (COrderProduct* sub : subs) goingMasks.push_back({sub, sub->m_ullMask});
    // An empty mask marks no column to write, so the save has nothing to store for rows deleted
    // above. The old masks are kept for the failure branch.
    for (auto& going : goingMasks) going.first->m_ullMask = 0;
    save->pendingMask |= kOpenOrderLineColumns;
    ret = SaveOpenOrder(order, *save);
  }
  if (ret == RESULT_OK) ret = transaction.Commit();
  if (ret != RESULT_OK) {
    transaction.Rollback();
    ORDER_LOG('e', fn, L"delete order product fail:ret=%d,oid=%u,opid=%u", ret, order.id, line->id);
    PELKSetLastError(RESULT_INVALID_OPERATION, failure);
    // A step already named in save is kept; kSave stands in when none was.
    if (save != nullptr && save->failed == EOpenOrderStep::kNone) save->failed = EOpenOrderStep::kSave;
    for (auto& going : goingMasks) going.first->m_ullMask = going.second;
    if (save != nullptr) order = columns;
    order.oProductPrice = oldProductPrice;
    order.oPrice = oldPrice;
    order.oModify = oldModify;
    order.m_ullMask = oldMask;
    order.m_ullWhere = oldWhere;
    return RESULT_INVALID_OPERATION;
  }

  removed = count;
  // Sub lines leave the list first, since line->id is still needed to find them.
  if (withSubLines && line->opMealId != 0) order.DeleteMealSubOrderProduct(line->id);
  order.DeleteOrderProduct(line);
  return RESULT_OK;
}
