// The open order's lines: adding a product, inserting a line with its stock,
// changing a line's count and removing a line. Every change writes the line,
// the order and the stock together, or nothing.
#include <memory>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/order/dlg_add_order_product.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/order/order_main_log.h"
#include "cashier/skin_ids/dlg_order_main.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/order_status.h"
#include "data/records/product.h"
#include "data/records/product_attribute.h"
#include "data/records/product_attribute_selector.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/ui/ui_manager.h"
#include "operations/order_manager.h"
#include "operations/order_transaction.h"

namespace ids = cashier::skin_ids::dlg_order_main;

namespace {

CPelkCashierDlg* MainDlg() {
  CMyUIManager* ui = CMyUIManager::GetInstance();
  return ui != nullptr ? ui->GetMainDlg() : nullptr;
}

// The order columns a change of the lines' counts or prices touches.
constexpr ULONGLONG kLineChangeColumns = ORDER_COLUMN_STATUS | ORDER_COLUMN_PRODUCT_PRICE |
                                         ORDER_COLUMN_PRICE | ORDER_COLUMN_IS_PAID | OrderCol::oIsDelivery |
                                         OrderCol::oIsReceived | ORDER_COLUMN_MODIFY;

bool CanAddProduct(const COrder& order) { return !order.oIsPaid && !order.oIsComplete && !order.oIsCancel; }

bool SameChoice(const COrderProduct& a, const COrderProduct& b) {
  return a.opProductId == b.opProductId && a.opPrice == b.opPrice && a.opWeights == b.opWeights &&
         a.opOtherFee == b.opOtherFee && a.opAttributeFee == b.opAttributeFee &&
         a.opName.CompareNoCase(b.opName) == 0 && a.opAttribute.CompareNoCase(b.opAttribute) == 0 &&
         a.opRemark.CompareNoCase(b.opRemark) == 0;
}

// What a change of one line may have to give back when its writes roll back:
// the order's columns and masks, and the count, total and masks of the line
// and of its set-meal sub lines.
class LinesSnapshot {
 public:
  LinesSnapshot(COrder& order, COrderProduct* line) : order_(order), columns_(order) {
    mask_ = order.m_ullMask;
    where_ = order.m_ullWhere;
    COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      COrderProduct* l = lines.GetNext(pos);
      if (l == line || (line != nullptr && line->id != 0 && l->opParentId == line->id))
        lines_.push_back({l, l->opCount, l->opTotalPrice, l->m_ullMask, l->m_ullWhere});
    }
  }
  void Restore() {
    order_ = columns_;
    order_.m_ullMask = mask_;
    order_.m_ullWhere = where_;
    for (const Line& l : lines_) {
      l.line->opCount = l.count;
      l.line->opTotalPrice = l.total;
      l.line->m_ullMask = l.mask;
      l.line->m_ullWhere = l.where;
    }
  }

 private:
  struct Line {
    COrderProduct* line;
    UINT count, total;
    ULONGLONG mask, where;
  };
  COrder& order_;
  COrder columns_;
  ULONGLONG mask_ = 0, where_ = 0;
  std::vector<Line> lines_;
};

}  // namespace

COrderProduct CDlgOrderMain::MakeDirectLine(const CProduct& product) {
  COrderProduct line;
  line.opProductId = product.id;
  line.opMealId = static_cast<int>(product.pMealId);
  line.opProductGuid = product.pGuid;
  line.opProductPrice = line.opPrice = line.opTotalPrice = product.pPrice;
  line.opCount = 1;
  line.opUnit = product.pUnit;
  line.opName = product.pName;
  line.opEnableWeight = product.pEnableWeight;
  line.opWeights = 100;
  return line;
}

void CDlgOrderMain::PromptAddOrderProduct(UINT pid, int direct) {
  SetDlgItemText(ids::kEditProduct, L"");
  if (m_bOrderOpen && !CanAddProduct(m_order)) {
    NewOrder();
    // The finished order could not be closed: it stays, and takes nothing.
    if (!CanAddProduct(m_order)) return;
  } else if (m_bOrderOpen && m_order.IsRecharge()) {
    PELKAutoAlert(L"当前是充值订单，请先关闭订单！");
    return;
  }
  if (!m_bOrderOpen) NewOrder();

  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  CProduct product;
  product.id = pid;
  product.m_ullMask = PRODUCT_COLUMN_ALL;
  product.m_ullWhere = PRODUCT_COLUMN_ID;
  DWORD ret = data->GetProduct(product);
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "PromptAddOrderProduct", L"query product fail:ret=%d,pid=%u", ret, pid);
    PELKAutoAlert(L"商品查询失败！");
    return;
  }
  // A new line takes one unit: a stock of 0 or below (oversold) has none to give.
  if (product.pSalableStock < 1) {
    PELKAutoAlert(L"商品库存不足！");
    return;
  }
  CProductAttribute attribute;
  attribute.paProductId = pid;
  attribute.m_ullWhere = PRODUCT_ATTRIBUTE_COLUMN_PRODUCT_ID;
  LONG attributes = 0;
  ret = data->GetProductAttributeCount(attribute, nullptr, attributes);
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "PromptAddOrderProduct", L"query product attribute fail:ret=%d,pid=%u", ret, pid);
    PELKAutoAlert(L"商品查询失败！");
    return;
  }
  COrderProduct line;
  // The cashier's choices for the line; taken over from the dialog, saved once the line has its id.
  std::unique_ptr<COPAttributeSelector> selector;
  if (attributes > 0 || !direct) {
    CDlgAddOrderProduct dlg(pid, 0, &m_customer, this);
    if (dlg.DoModal() != IDOK) return;
    line = dlg.GetOrderProduct();
    line.opMealId = static_cast<int>(product.pMealId);
    selector.reset(dlg.TakeAttributeSelector());
  } else {
    line = MakeDirectLine(product);
  }

  // The same choice again counts up its line; set-meal parts are not lines of their own.
  COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* existing = lines.GetNext(pos);
    if (existing->opParentId != 0 || !SameChoice(*existing, line)) continue;
    ChangeProductCount(existing, static_cast<int>(existing->opCount + line.opCount));
    return;
  }

  COrderManager* orders = COrderManager::GetInstance();
  if (line.opMealId != 0 && orders != nullptr &&
      !orders->CheckMealSubStock(product.pMealId, static_cast<int>(line.opCount), nullptr)) {
    PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
    return;
  }

  line.MakeGuid();
  if (CPelkCashierDlg* main = MainDlg()) {
    const CUser& user = main->GetUser();
    line.opBusinessId = main->GetBusiness().id;
    line.opEmployeeId = user.id;
    line.opEmployeeGuid = user.uGuid;
    line.opEmployee = user.GetDisplay();
  }
  line.opCustomerId = m_customer.id;
  line.opCustomerGuid = m_customer.bcGuid;
  line.opStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  line.opIsConfirm = 1;
  line.created_at = line.updated_at = PelkRecordNow();
  line.m_ullMask = ORDER_PRODUCT_COLUMN_ALL & ~ORDER_PRODUCT_COLUMN_ID;
  ret = InsertOrderProduct(line);
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "PromptAddOrderProduct", L"fail add order product:ret=%d", ret);
    return;
  }
  if (selector != nullptr) {
    selector->orderProductId = line.id;
    selector->SaveOrderProductAttributes();
  }
  if (line.opMealId != 0 && orders != nullptr) {
    COrderProduct* meal = nullptr;
    for (POSITION pos = lines.GetHeadPosition(); pos && meal == nullptr;) {
      COrderProduct* l = lines.GetNext(pos);
      if (l->id == line.id) meal = l;
    }
    if (meal != nullptr) {
      ret = orders->AddMealSubOrderProduct(m_order, *meal, &CDlgOrderMain::InsertSubOrderProduct,
                                           reinterpret_cast<LONG_PTR>(this));
      if (ret != RESULT_OK) {
        ORDER_MAIN_LOG('e', "PromptAddOrderProduct", L"fail add meal sub product:ret=%d,opid=%u,oid=%u", ret,
                       line.id, m_order.id);
        PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
      }
    }
  }
}

DWORD CDlgOrderMain::InsertSubOrderProduct(COrderProduct* line, LONG_PTR user) {
  auto* view = reinterpret_cast<CDlgOrderMain*>(user);
  if (view == nullptr || line == nullptr) return RESULT_INVALID_PARAM;
  return view->InsertOrderProduct(*line);
}

DWORD CDlgOrderMain::InsertOrderProduct(COrderProduct& line) {
  if (!m_bOrderOpen) NewOrder();
  if (m_order.id != 0 && !CanAddProduct(m_order)) {
    const DWORD ended = EndOrder();
    if (ended != RESULT_OK) return ended;
  } else if (m_order.IsRecharge()) {
    MessageBox(L"当前是充值订单，请先关闭订单！");
    return RESULT_ALREADY_RUNNING;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;

  // Everything a failed insert gives back: the rollback removes the rows, so
  // a first save's order id goes too.
  LinesSnapshot snapshot(m_order, nullptr);
  const UINT units = m_nTotalUnits;
  const ULONGLONG pending = m_ullPendingMask;
  const BOOL dirty = m_bDirty;

  COrderProduct* copy = m_order.AddOrderProduct(line);
  copy->viewRow = -1;
  m_order.oModify = 1;
  m_order.oProductPrice += copy->opTotalPrice;
  m_order.oPrice = m_order.oProductPrice;
  m_order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  m_order.oIsDelivery = 0;
  m_order.oIsReceived = 0;
  m_order.oIsComplete = 0;
  m_order.oIsPaid = m_order.oIsPaid && m_order.oPaidAmount >= m_order.oPrice ? 1 : 0;
  m_nTotalUnits += copy->opCount;

  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret == RESULT_OK) {
    m_ullPendingMask |= OrderCol::oIsComplete | ORDER_COLUMN_SUBJECT | kLineChangeColumns;
    m_bDirty = TRUE;
    ret = _InterSaveOrder();
    if (ret != RESULT_OK) {
      PELKAutoAlert(L"订单保存失败！");
    } else {
      // Only what is still there is taken: another till may have sold it meanwhile.
      ret = data->LowerProductSalableStock(copy->opProductId, static_cast<LONG>(copy->opCount));
      if (ret != RESULT_OK) {
        ORDER_MAIN_LOG('e', "InsertOrderProduct", L"update product stock fail:ret=%d,pid=%u", ret,
                       copy->opProductId);
        PELKAutoAlert(ret == RESULT_STOCK_SHORTAGE ? L"商品库存不足！" : L"更新商品库存失败！");
      }
    }
    if (ret == RESULT_OK) ret = transaction.Commit();
  }
  if (ret != RESULT_OK) {
    transaction.Rollback();
    snapshot.Restore();
    m_nTotalUnits = units;
    m_ullPendingMask = pending;
    m_bDirty = dirty;
    m_order.DeleteOrderProduct(copy);
    ShowSaveFailure();
    return ret;
  }
  line = *copy;
  InsertGridRow(copy);
  if (m_bTouchPanelMode && m_pTouchPanel != nullptr) m_pTouchPanel->RefreshProductTile(copy->opProductId);
  ShowCurrentProduct(copy);
  ShowSums();
  return RESULT_OK;
}

DWORD CDlgOrderMain::ChangeProductCount(COrderProduct* line, int count) {
  if (line == nullptr) return RESULT_INVALID_PARAM;
  COrderManager* orders = COrderManager::GetInstance();
  CDataManager* data = CDataManager::GetInstance();
  if (orders == nullptr || data == nullptr) return RESULT_INTERNAL_ERROR;
  if (count == static_cast<int>(line->opCount)) return RESULT_OK;

  LinesSnapshot snapshot(m_order, line);
  const UINT units = m_nTotalUnits;
  const ULONGLONG pending = m_ullPendingMask;
  const BOOL dirty = m_bDirty;

  // The line's stock, its count and the order's save are one change.
  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "ChangeProductCount", L"begin fail:ret=%d", ret);
    return ret;
  }
  int delta = 0;
  ret = orders->ChangeOrderProductCount(m_order, *line, count, delta);
  if (ret != RESULT_OK) {
    transaction.Rollback();
    snapshot.Restore();
    PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
    return ret;
  }
  m_nTotalUnits = static_cast<UINT>(static_cast<int>(m_nTotalUnits) + delta);
  m_ullPendingMask |= kLineChangeColumns;
  m_bDirty = TRUE;
  ret = _InterSaveOrder();
  if (ret == RESULT_OK) ret = transaction.Commit();
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "ChangeProductCount", L"save order fail:ret=%d,oid=%u", ret, m_order.id);
    transaction.Rollback();
    snapshot.Restore();
    m_nTotalUnits = units;
    m_ullPendingMask = pending;
    m_bDirty = dirty;
    ShowSaveFailure();
    return ret;
  }
  UpdateGridRow(GridRowOf(line));
  RefreshLineItems(line);
  ShowCurrentProduct(line);
  ShowSums();
  return RESULT_OK;
}

void CDlgOrderMain::RefreshLineItems(COrderProduct* line) {
  if (m_pTouchPanel == nullptr) return;
  m_pTouchPanel->UpdateOrderedItem(line);
  if (line->opMealId != 0 && line->id != 0) {
    COrderProductList& lines = m_order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      COrderProduct* sub = lines.GetNext(pos);
      if (sub->opParentId == line->id) m_pTouchPanel->UpdateOrderedItem(sub);
    }
  }
  m_pTouchPanel->RefreshProductTile(line->opProductId);
}

DWORD CDlgOrderMain::PromptChangeOrderProduct(COrderProduct* line) {
  if (!m_bOrderOpen || line == nullptr) return RESULT_ALREADY_RUNNING;
  if (!CanAddProduct(m_order)) {
    PELKAutoAlert(L"订单商品不可更改！");
    return RESULT_ALREADY_RUNNING;
  }
  if (line->opParentId != 0) {
    PELKAutoAlert(L"套餐内商品不可更改！");
    return RESULT_ALREADY_RUNNING;
  }
  CDataManager* data = CDataManager::GetInstance();
  COrderManager* orders = COrderManager::GetInstance();
  if (data == nullptr || orders == nullptr) return RESULT_INTERNAL_ERROR;

  const COrderProduct before(*line);
  CDlgAddOrderProduct dlg(before.opProductId, before.id, &m_customer, this);
  if (dlg.DoModal() != IDOK) return RESULT_CANCELLED;
  const COrderProduct& after = dlg.GetOrderProduct();
  if (after.opCount == before.opCount && after.opOtherFee == before.opOtherFee &&
      after.opAttributeFee == before.opAttributeFee && after.opPrice == before.opPrice &&
      after.opTotalPrice == before.opCount * before.opPrice && after.opWeights == before.opWeights &&
      after.opName.CompareNoCase(before.opName) == 0 &&
      after.opAttribute.CompareNoCase(before.opAttribute) == 0 &&
      after.opRemark.CompareNoCase(before.opRemark) == 0)
    return RESULT_CANCELLED;
  // The order may have been reloaded while the dialog was up: the line is looked up again.
  line = nullptr;
  COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos && line == nullptr;) {
    COrderProduct* l = lines.GetNext(pos);
    if (l->id == before.id) line = l;
  }
  if (line == nullptr || !CanAddProduct(m_order)) {
    PELKAutoAlert(L"订单商品不可更改！");
    return RESULT_ALREADY_RUNNING;
  }

  const int delta = static_cast<int>(after.opCount) - static_cast<int>(before.opCount);
  if (delta > 0) {
    CProduct product;
    product.id = before.opProductId;
    product.m_ullMask = ProductCol::pMealId | ProductCol::pSalableStock;
    product.m_ullWhere = ProductCol::id;
    const DWORD ret = data->GetProduct(product);
    if (ret != RESULT_OK) {
      ORDER_MAIN_LOG('e', "PromptChangeOrderProduct", L"could not product:ret=%d,pid=%u", ret,
                     before.opProductId);
      PELKAutoAlert(L"商品查询失败");
      return ret;
    }
    if (delta > product.pSalableStock) {
      ORDER_MAIN_LOG('e', "PromptChangeOrderProduct", L"product stock not enough:pid=%u", before.opProductId);
      PELKAutoAlert(L"商品库存不足");
      return RESULT_STOCK_SHORTAGE;
    }
    if (product.pMealId != 0 && !orders->CheckMealSubStock(product.pMealId, delta, nullptr)) {
      PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
      return RESULT_STOCK_SHORTAGE;
    }
  }

  LinesSnapshot snapshot(m_order, line);
  const COrderProduct saved(*line);
  const UINT units = m_nTotalUnits;
  const ULONGLONG pending = m_ullPendingMask;
  const BOOL dirty = m_bDirty;

  line->opCount = after.opCount;
  line->opPrice = after.opPrice;
  line->opWeights = after.opWeights;
  line->opOtherFee = after.opOtherFee;
  line->opAttributeFee = after.opAttributeFee;
  line->opRemark = after.opRemark;
  line->opName = after.opName;
  line->opTotalPrice = after.opTotalPrice;
  line->m_ullMask |= OrderProductCol::opCount | OrderProductCol::opPrice | OrderProductCol::opWeights |
                     OrderProductCol::opOtherFee | OrderProductCol::opAttributeFee |
                     OrderProductCol::opRemark | OrderProductCol::opName | OrderProductCol::opTotalPrice;
  const bool attributeChanged = after.opAttribute != before.opAttribute;
  if (attributeChanged) {
    line->opAttribute = after.opAttribute;
    line->m_ullMask |= OrderProductCol::opAttribute;
  }

  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  // A growing count takes stock only while it covers the change (another till may sell meanwhile).
  auto moveStock = [&](UINT productId) {
    return delta > 0 ? data->LowerProductSalableStock(productId, delta)
                     : data->OffsetProductSalableStock(productId, -delta);
  };
  if (ret == RESULT_OK && delta != 0) {
    ret = moveStock(line->opProductId);
    for (POSITION pos = lines.GetHeadPosition(); pos && ret == RESULT_OK;) {
      COrderProduct* sub = lines.GetNext(pos);
      if (sub->opParentId != line->id) continue;
      ret = moveStock(sub->opProductId);
      sub->opCount = static_cast<UINT>(static_cast<int>(sub->opCount) + delta);
      sub->opTotalPrice =
          static_cast<UINT>(static_cast<int>(sub->opTotalPrice) + delta * static_cast<int>(sub->opPrice));
      sub->m_ullMask |= OrderProductCol::opCount | OrderProductCol::opTotalPrice;
    }
    if (ret != RESULT_OK)
      ORDER_MAIN_LOG('e', "PromptChangeOrderProduct", L"offset product salable stock fail:ret=%d", ret);
  }
  if (ret == RESULT_OK && attributeChanged) {
    if (COPAttributeSelector* selector = dlg.GetAttributeSelector()) selector->SaveOrderProductAttributes();
  }
  UINT total = 0;
  if (ret == RESULT_OK) {
    m_order.m_ullMask = 0;
    m_order.m_ullWhere = 0;
    m_order.RecalcProductPrice(total);
    m_ullPendingMask |= m_order.m_ullMask | kLineChangeColumns;
    m_bDirty = TRUE;
    ret = _InterSaveOrder();
    if (ret != RESULT_OK)
      ORDER_MAIN_LOG('e', "PromptChangeOrderProduct", L"save order fail:ret=%d,oid=%u", ret, m_order.id);
  }
  if (ret == RESULT_OK) ret = transaction.Commit();
  if (ret != RESULT_OK) {
    transaction.Rollback();
    *line = saved;       // the columns (masks and view members stay)
    snapshot.Restore();  // the order, and the masks, counts and totals of the line and its sub lines
    m_nTotalUnits = units;
    m_ullPendingMask = pending;
    m_bDirty = dirty;
    ShowSaveFailure();
    return ret;
  }
  m_nTotalUnits = total;
  UpdateGridRow(GridRowOf(line));
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* sub = lines.GetNext(pos);
    if (sub->opParentId == line->id) UpdateGridRow(GridRowOf(sub));
  }
  RefreshLineItems(line);
  ShowCurrentProduct(line);
  ShowSums();
  return RESULT_OK;
}

DWORD CDlgOrderMain::RemoveOrderProduct(COrderProduct* line, int save) {
  if (line == nullptr) return RESULT_INVALID_PARAM;
  if (line->opOrderId != m_order.id || m_order.id == 0) {
    PELKAutoAlert(L"无法删除非订单商品！");
    return RESULT_INVALID_OPERATION;
  }
  COrderManager* orders = COrderManager::GetInstance();
  if (orders == nullptr) return RESULT_INTERNAL_ERROR;
  // The rows and items of the line and of its sub lines, found before the lines are freed.
  const UINT productId = line->opProductId;
  std::vector<COrderProduct*> gone{line};
  if (line->opMealId != 0) {
    COrderProductList& lines = m_order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      COrderProduct* l = lines.GetNext(pos);
      if (l != line && l->opParentId == line->id) gone.push_back(l);
    }
  }
  // A set meal goes with its sub lines in one delete, so none is left behind
  // when a part's delete fails.
  std::vector<void*> items;
  for (COrderProduct* l : gone) items.push_back(l->viewItem);
  int removed = 0;
  const DWORD ret = orders->DeleteOrderProduct(m_order, line, removed, line->opMealId != 0 ? 1 : 0);
  if (ret != RESULT_OK) {
    PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
    return ret;
  }
  for (COrderProduct* freed : gone) DeleteGridRow(freed);
  if (m_pTouchPanel != nullptr) {
    for (void* item : items) m_pTouchPanel->DeleteOrderedItem(item);
    if (m_bTouchPanelMode) m_pTouchPanel->RefreshProductTile(productId);
  }
  ShowNoCurrentProduct();
  m_nTotalUnits = static_cast<UINT>(static_cast<int>(m_nTotalUnits) - removed);
  m_ullPendingMask |= kLineChangeColumns;
  m_bDirty = TRUE;
  ShowSums();
  if (save) return _InterSaveOrder();
  return RESULT_OK;
}
