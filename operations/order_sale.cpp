// The till's open order: its first save (AddOrder, its lines' stock taken),
// the later saves of its changed columns, and each change of its lines (a
// new line or set meal with its parts, a count, a line changed in the
// add-product dialog, a line removed, the member bound) with the order saved
// and the stock moved in one transaction. A failure rolls the rows back and
// gives the order and its lines in memory back as they were.
#include <utility>
#include <vector>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/records/product.h"
#include "data/records/product_attribute_selector.h"
#include "data/records/record_time.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_log.h"
#include "operations/order_manager.h"
#include "operations/order_sale.h"
#include "operations/order_total_bound.h"
#include "operations/order_transaction.h"
#include "operations/salable_stock.h"

namespace {

// The columns a bound member gives the order.
constexpr ULONGLONG kMemberColumns = OrderCol::oCustomerId | OrderCol::oCustomerGuid |
                                     OrderCol::oCustomerNumber | OrderCol::oReceiver | OrderCol::oMobile;

// The order's columns and masks and each of its lines as they were, given
// back when a change rolls back; lines added since leave the list.
class OpenOrderSnapshot {
 public:
  explicit OpenOrderSnapshot(COrder& order)
      : order_(order), columns_(order), mask_(order.m_ullMask), where_(order.m_ullWhere) {
    COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      COrderProduct* line = lines.GetNext(pos);
      lines_.push_back({line, *line, line->m_ullMask, line->m_ullWhere});
    }
  }
  INT_PTR LineCount() const { return static_cast<INT_PTR>(lines_.size()); }
  void Restore() {
    COrderProductList& lines = order_.GetOrderProductList();
    while (lines.GetCount() > LineCount()) order_.DeleteOrderProduct(lines.GetTail());
    order_ = columns_;
    order_.m_ullMask = mask_;
    order_.m_ullWhere = where_;
    for (Line& l : lines_) {
      *l.line = l.columns;
      l.line->m_ullMask = l.mask;
      l.line->m_ullWhere = l.where;
    }
  }

 private:
  struct Line {
    COrderProduct* line;
    COrderProduct columns;
    ULONGLONG mask, where;
  };
  COrder& order_;
  COrder columns_;
  ULONGLONG mask_, where_;
  std::vector<Line> lines_;
};

// One change of the open order: its transaction, and the order as it was to
// give back when the change rolls back.
class OpenOrderChange {
 public:
  OpenOrderChange(CDataManager& data, COrder& order) : snapshot_(order), transaction_(data) {}
  INT_PTR LineCount() const { return snapshot_.LineCount(); }
  // Begins the change's transaction; a failure is logged for the operation fn.
  DWORD Begin(PELK_OPEN_ORDER_SAVE& save, const char* fn) {
    const DWORD ret = transaction_.Begin();
    if (ret != RESULT_OK) {
      save.failed = EOpenOrderStep::kSave;
      ORDER_LOG('e', fn, L"begin fail:ret=%d", ret);
    }
    return ret;
  }
  // Commits a change that went well (ret RESULT_OK); rolls back and gives
  // the order back otherwise, or when the commit fails. The change's result.
  DWORD End(DWORD ret, PELK_OPEN_ORDER_SAVE& save) {
    if (ret == RESULT_OK) {
      ret = transaction_.Commit();
      if (ret != RESULT_OK) save.failed = EOpenOrderStep::kSave;
    }
    if (ret != RESULT_OK) {
      transaction_.Rollback();
      snapshot_.Restore();
    }
    return ret;
  }

 private:
  OpenOrderSnapshot snapshot_;
  COrderTransaction transaction_;
};

// The till's owners of a new order: the session's business, station,
// cashier and salesperson, when it has them all.
void FillSessionOwners(COrder& order) {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (runtime == nullptr) return;
  const CBusiness* business = runtime->GetBusiness();
  const CStation* station = runtime->GetStation();
  const CCashier* cashier = runtime->GetCashier();
  const CUser* saler = runtime->GetSaler();
  if (business && station && cashier && saler)
    COrderManager::FillTillOrderOwners(order, *business, *station, *cashier, *saler);
}

// A new line as the till adds it: the session's business and salesperson,
// the bound member (none: no member), waiting for payment and confirmed,
// every column but the id to insert.
COrderProduct TillLine(const COrderProduct& line, const CCustomer* member) {
  COrderProduct till(line);
  if (CRuntimeManager* runtime = CRuntimeManager::GetInstance()) {
    const CBusiness* business = runtime->GetBusiness();
    const CUser& saler = *runtime->GetSaler();
    till.opBusinessId = business != nullptr ? business->id : 0;
    till.opEmployeeId = saler.id;
    till.opEmployeeGuid = saler.uGuid;
    till.opEmployee = saler.GetDisplay();
  }
  till.opCustomerId = member != nullptr ? member->id : 0;
  till.opCustomerGuid = member != nullptr ? member->bcGuid : CString();
  till.opStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  till.opIsConfirm = 1;
  till.created_at = till.updated_at = PelkRecordNow();
  till.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
  return till;
}

// A copy of the line at the end of the order, and the order's state and
// prices as a new line makes them.
COrderProduct* AppendOpenLine(COrder& order, const COrderProduct& line) {
  COrderProduct* copy = order.AddOrderProduct(line);
  copy->viewRow = -1;
  order.oModify = 1;
  order.oProductPrice += copy->opTotalPrice;
  order.oPrice = order.oProductPrice;
  order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  order.oIsDelivery = 0;
  order.oIsReceived = 0;
  order.oIsComplete = 0;
  // A paid order stays paid only while what was paid covers the new price.
  order.oIsPaid = order.oIsPaid && order.oPaidAmount >= order.oPrice ? 1 : 0;
  return copy;
}

// The bound of the order's total for a line changed in the add-product
// dialog: the line at its new price and count, its set-meal sub lines by
// delta.
DWORD RefuseChangedTotal(const COrder& order, const COrderProduct& line, const COrderProduct& changed,
                         int delta) {
  ULONGLONG after = 0;
  const COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const COrderProduct* l = lines.GetNext(pos);
    ULONGLONG count = l->opCount;
    if (l == &line)
      count = changed.opCount;
    else if (l->opParentId != 0 && l->opParentId == line.id)
      count = static_cast<UINT>(static_cast<int>(count) + delta);
    const UINT price = l == &line ? changed.opPrice : l->opPrice;
    after = ordertotal::Add(after, ordertotal::Times(price, count));
  }
  return ordertotal::RefuseGrowth(ordertotal::LinesTotal(order), after);
}

// The sub lines of a set meal go to the end of the order (user: the order).
DWORD AppendMealPart(COrderProduct* part, LONG_PTR user) {
  COrder* order = reinterpret_cast<COrder*>(user);
  if (order == nullptr || part == nullptr) return RESULT_INVALID_PARAM;
  AppendOpenLine(*order, *part);
  return RESULT_OK;
}

}  // namespace

DWORD COrderManager::SaveOpenOrder(COrder& order, PELK_OPEN_ORDER_SAVE& save) {
  const char* const fn = "COrderManager::SaveOpenOrder";
  save.failed = EOpenOrderStep::kNone;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  if (save.server != nullptr && save.server->id != order.oServerId) {
    order.oServerId = save.server->id;
    save.pendingMask |= OrderCol::oServerId;
    ORDER_LOG('i', fn, L"success set server number=%s,uid=%u,oid=%u",
              save.server->uEmployeeNumber.GetString(), save.server->id, order.id);
  }
  const bool member = save.member != nullptr && save.member->id != 0;
  DWORD ret = RESULT_OK;
  if (order.id == 0) {
    // The id is the database's to give.
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    FillSessionOwners(order);
    order.oIsOnline = 0;
    order.oIsCancel = 0;
    order.oCancelable = 1;
    order.oModify = 1;
    order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
    if (member) FillOrderMember(order, *save.member);
    order.MakeSubject();
    bool stockFailed = false;
    ret = AddOrder(order, 1, &stockFailed);
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"add order fail:ret=%d", ret);
      save.failed = stockFailed ? EOpenOrderStep::kStock : EOpenOrderStep::kSave;
      return ret;
    }
  } else {
    ULONGLONG mask = save.pendingMask;
    if (member && save.member->id != order.oCustomerId) {
      FillOrderMember(order, *save.member);
      mask |= kMemberColumns;
    }
    if (mask != 0) {
      ORDER_LOG('i', fn, L"save order:oid=%u,mask=%I64u", order.id, mask);
      order.MakeSubject();
      order.m_ullMask = mask | OrderCol::oSubject | OrderCol::oModify;
      order.m_ullWhere = OrderCol::id;
      order.oModify = 1;
      ret = data->SetOrderEx(order, nullptr, 1);
      if (ret != RESULT_OK) {
        ORDER_LOG('e', fn, L"update order fail:ret=%d", ret);
        save.failed = EOpenOrderStep::kSave;
        return ret;
      }
    }
  }
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    line->m_ullMask = 0;
    line->m_ullWhere = 0;
  }
  order.m_ullMask = 0;
  order.m_ullWhere = 0;
  return RESULT_OK;
}

DWORD COrderManager::_StoreNewOpenLines(COrder& order, PELK_OPEN_ORDER_SAVE& save, INT_PTR firstNew) {
  const char* const fn = "COrderManager::_StoreNewOpenLines";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  save.pendingMask |= OrderCol::oIsComplete | OrderCol::oSubject | kOpenOrderLineColumns;
  // The first save is AddOrder, which takes the stock of every line.
  const bool first = order.id == 0;
  DWORD ret = SaveOpenOrder(order, save);
  if (ret != RESULT_OK || first) return ret;
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.FindIndex(firstNew); pos;) {
    const COrderProduct* line = lines.GetNext(pos);
    ret = stockstep::TakeLineStock(*data, line->opProductId,
                                   line->opParentId == 0 ? static_cast<UINT>(line->opMealId) : 0,
                                   static_cast<LONG>(line->opCount));
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"update product stock fail:ret=%d,pid=%u", ret, line->opProductId);
      save.failed = EOpenOrderStep::kStock;
      return ret;
    }
  }
  return RESULT_OK;
}

DWORD COrderManager::AddOpenOrderLine(COrder& order, COrderProduct& line, PELK_OPEN_ORDER_SAVE& save,
                                      COPAttributeSelector* choices, int withMealParts) {
  const char* const fn = "COrderManager::AddOpenOrderLine";
  save.failed = EOpenOrderStep::kNone;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  OpenOrderChange change(*data, order);
  DWORD ret = change.Begin(save, fn);
  if (ret != RESULT_OK) return ret;
  const ULONGLONG before = ordertotal::LinesTotal(order);
  COrderProduct* copy = AppendOpenLine(order, TillLine(line, save.member));
  // A set meal's parts cost nothing: the line alone raises the total.
  ret = ordertotal::RefuseGrowth(before, ordertotal::LinesTotal(order));
  if (ret != RESULT_OK) {
    ORDER_LOG('w', fn, L"order total past the bound:oid=%u,pid=%u", order.id, line.opProductId);
    save.failed = EOpenOrderStep::kRefused;
  }
  if (ret == RESULT_OK) ret = _StoreNewOpenLines(order, save, change.LineCount());
  if (ret == RESULT_OK && choices != nullptr) {
    choices->orderProductId = copy->id;
    ret = choices->SaveOrderProductAttributes();
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"save order product attribute fail:ret=%d,opid=%u", ret, copy->id);
      save.failed = EOpenOrderStep::kChoices;
    }
  }
  if (ret == RESULT_OK && withMealParts && copy->opMealId != 0) {
    // The parts follow the set meal, which has its id by now.
    const INT_PTR firstPart = order.GetProductCount();
    ret = AddMealSubOrderProduct(order, *copy, &AppendMealPart, reinterpret_cast<LONG_PTR>(&order));
    if (ret == RESULT_OK) ret = _StoreNewOpenLines(order, save, firstPart);
    if (ret != RESULT_OK) save.failed = EOpenOrderStep::kMealParts;
  }
  ret = change.End(ret, save);
  if (ret != RESULT_OK) return ret;
  line = *copy;
  return RESULT_OK;
}

DWORD COrderManager::ChangeOpenOrderLineCount(COrder& order, COrderProduct& line, int count, int& delta,
                                              PELK_OPEN_ORDER_SAVE& save) {
  const char* const fn = "COrderManager::ChangeOpenOrderLineCount";
  save.failed = EOpenOrderStep::kNone;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  OpenOrderChange change(*data, order);
  DWORD ret = change.Begin(save, fn);
  if (ret != RESULT_OK) return ret;
  int units = 0;
  ret = ChangeOrderProductCount(order, line, count, units);
  if (ret != RESULT_OK) {
    save.failed = EOpenOrderStep::kRefused;
  } else {
    save.pendingMask |= kOpenOrderLineColumns;
    ret = SaveOpenOrder(order, save);
  }
  ret = change.End(ret, save);
  if (ret != RESULT_OK) return ret;
  delta = units;
  return RESULT_OK;
}

DWORD COrderManager::_RefuseMoreOf(CDataManager& data, UINT productId, int change, const char* fn) {
  if (change <= 0) return RESULT_OK;
  CProduct product;
  product.id = productId;
  product.m_ullMask = ProductCol::pBusinessId | ProductCol::pMealId | ProductCol::pSalableStock;
  product.m_ullWhere = ProductCol::id;
  const DWORD ret = data.GetProduct(product);
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"could not product:ret=%d,pid=%u", ret, productId);
    PELKSetLastError(ret, L"商品查询失败");
    return ret;
  }
  // Signed: a salable stock of 0 or below is short for any positive change.
  if (change > product.pSalableStock) {
    ORDER_LOG('e', fn, L"product stock not enough:pid=%u", productId);
    PELKSetLastError(RESULT_STOCK_SHORTAGE, L"商品库存不足");
    return RESULT_STOCK_SHORTAGE;
  }
  if (product.pMealId != 0 && !CheckMealSubStock(product.pMealId, change, nullptr))
    return RESULT_STOCK_SHORTAGE;
  return RESULT_OK;
}

DWORD COrderManager::ChangeOpenOrderLine(COrder& order, COrderProduct& line, const COrderProduct& changed,
                                         COPAttributeSelector* choices, PELK_OPEN_ORDER_SAVE& save,
                                         UINT& units) {
  const char* const fn = "COrderManager::ChangeOpenOrderLine";
  save.failed = EOpenOrderStep::kNone;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  const int delta = static_cast<int>(changed.opCount) - static_cast<int>(line.opCount);
  DWORD ret = RefuseChangedTotal(order, line, changed, delta);
  if (ret != RESULT_OK) {
    ORDER_LOG('w', fn, L"order total past the bound:oid=%u,opid=%u", order.id, line.id);
  } else {
    ret = _RefuseMoreOf(*data, line.opProductId, delta, fn);
  }
  if (ret != RESULT_OK) {
    save.failed = EOpenOrderStep::kRefused;
    return ret;
  }

  OpenOrderChange change(*data, order);
  ret = change.Begin(save, fn);
  if (ret != RESULT_OK) return ret;
  line.opCount = changed.opCount;
  line.opPrice = changed.opPrice;
  line.opWeights = changed.opWeights;
  line.opOtherFee = changed.opOtherFee;
  line.opAttributeFee = changed.opAttributeFee;
  line.opRemark = changed.opRemark;
  line.opName = changed.opName;
  line.opTotalPrice = changed.opTotalPrice;
  line.m_ullMask |= OrderProductCol::opCount | OrderProductCol::opPrice | OrderProductCol::opWeights |
                    OrderProductCol::opOtherFee | OrderProductCol::opAttributeFee |
                    OrderProductCol::opRemark | OrderProductCol::opName | OrderProductCol::opTotalPrice;
  if (delta != 0) {
    // A growing count takes stock only while it covers the change (another till may sell meanwhile).
    ret = stockstep::MoveLineStock(*data, line.opProductId, delta);
    COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos && ret == RESULT_OK;) {
      COrderProduct* sub = lines.GetNext(pos);
      if (sub == &line || sub->opParentId != line.id) continue;
      ret = stockstep::MoveLineStock(*data, sub->opProductId, delta);
      sub->opCount = static_cast<UINT>(static_cast<int>(sub->opCount) + delta);
      sub->opTotalPrice = sub->opPrice * sub->opCount;
      sub->m_ullMask |= OrderProductCol::opCount | OrderProductCol::opTotalPrice;
    }
    if (ret != RESULT_OK) {
      ORDER_LOG('e', fn, L"offset product salable stock fail:ret=%d", ret);
      save.failed = EOpenOrderStep::kStock;
    }
  }
  if (ret == RESULT_OK && changed.opAttribute != line.opAttribute) {
    line.opAttribute = changed.opAttribute;
    line.m_ullMask |= OrderProductCol::opAttribute;
    if (choices != nullptr) {
      ret = choices->SaveOrderProductAttributes();
      if (ret != RESULT_OK) {
        ORDER_LOG('e', fn, L"save order product attribute fail:ret=%d,opid=%u", ret, line.id);
        save.failed = EOpenOrderStep::kChoices;
      }
    }
  }
  UINT total = 0;
  if (ret == RESULT_OK) {
    order.m_ullMask = 0;
    order.m_ullWhere = 0;
    order.RecalcProductPrice(total);
    save.pendingMask |= order.m_ullMask | kOpenOrderLineColumns;
    ret = SaveOpenOrder(order, save);
    if (ret != RESULT_OK) ORDER_LOG('e', fn, L"save order fail:ret=%d,oid=%u", ret, order.id);
  }
  ret = change.End(ret, save);
  if (ret != RESULT_OK) return ret;
  units = total;
  return RESULT_OK;
}

DWORD COrderManager::RemoveOpenOrderLine(COrder& order, COrderProduct* line, int& removed,
                                         PELK_OPEN_ORDER_SAVE* save) {
  if (save != nullptr) save->failed = EOpenOrderStep::kNone;
  return _DeleteOrderProduct(order, line, removed, line != nullptr && line->opMealId != 0 ? 1 : 0, save);
}

DWORD COrderManager::BindOpenOrderMember(COrder& order, const CCustomer& member, PELK_OPEN_ORDER_SAVE& save) {
  const char* const fn = "COrderManager::BindOpenOrderMember";
  save.failed = EOpenOrderStep::kNone;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // The order and its lines name the member together, or neither does.
  OpenOrderChange change(*data, order);
  DWORD ret = change.Begin(save, fn);
  if (ret == RESULT_OK && !order.oIsCancel && !order.oIsComplete) {
    save.pendingMask |= OrderCol::oCustomerId | OrderCol::oCustomerGuid | OrderCol::oCustomerNumber;
    save.member = &member;
    order.oModify = 1;
    ret = SaveOpenOrder(order, save);
  }
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); ret == RESULT_OK && pos != nullptr;) {
    COrderProduct* line = lines.GetNext(pos);
    COrderProduct named;
    named.id = line->id;
    named.opCustomerId = member.id;
    named.opCustomerGuid = member.bcGuid;
    named.m_ullMask = OrderProductCol::opCustomerId | OrderProductCol::opCustomerGuid;
    named.m_ullWhere = OrderProductCol::id;
    ret = data->SetOrderProduct(named);
    if (ret != RESULT_OK)
      ORDER_LOG('e', fn, L"set order product customer fail:ret=%d,opid=%u", ret, line->id);
  }
  if (ret != RESULT_OK && save.failed == EOpenOrderStep::kNone) save.failed = EOpenOrderStep::kSave;
  // On a failure memory follows the rolled-back rows, so the next binding tries again.
  ret = change.End(ret, save);
  if (ret != RESULT_OK) {
    ORDER_LOG('e', fn, L"bind customer fail:ret=%d,oid=%u", ret, order.id);
    return ret;
  }
  for (POSITION pos = lines.GetHeadPosition(); pos != nullptr;) {
    COrderProduct* line = lines.GetNext(pos);
    line->opCustomerId = member.id;
    line->opCustomerGuid = member.bcGuid;
  }
  return RESULT_OK;
}
