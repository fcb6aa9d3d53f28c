// The open order's lines: adding a product, inserting a line with its stock,
// changing a line's count and removing a line. Each change is one operation
// of the order book (IOrderBook): the line, the order and the stock are
// written together, or nothing; the view keeps its refusals and messages.
#include <memory>
#include <vector>

#include "cashier/order/dlg_add_order_product.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/order/order_main_log.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/business.h"
#include "data/records/order_status.h"
#include "data/records/product.h"
#include "data/records/product_attribute.h"
#include "data/records/product_attribute_selector.h"
#include "data/records/record_time.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/ui/ui_manager.h"
#include "operations/order_sale.h"

namespace ids = cashier::skin_ids::dlg_order_main;

namespace {

bool CanAddProduct(const COrder& order) { return !order.oIsPaid && !order.oIsComplete && !order.oIsCancel; }

bool SameChoice(const COrderProduct& a, const COrderProduct& b) {
  return a.opProductId == b.opProductId && a.opPrice == b.opPrice && a.opWeights == b.opWeights &&
         a.opOtherFee == b.opOtherFee && a.opAttributeFee == b.opAttributeFee &&
         a.opName.CompareNoCase(b.opName) == 0 && a.opAttribute.CompareNoCase(b.opAttribute) == 0 &&
         a.opRemark.CompareNoCase(b.opRemark) == 0;
}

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
  product.m_ullMask = ProductCol::kAll;
  product.m_ullWhere = ProductCol::id;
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
  attribute.m_ullWhere = ProductAttributeCol::paProductId;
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
    selector = dlg.TakeAttributeSelector();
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

  IOrderBook* orders = IOrderBook::Get();
  if (line.opMealId != 0 && orders != nullptr &&
      !orders->CheckMealSubStock(product.pMealId, static_cast<int>(line.opCount), nullptr)) {
    PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
    return;
  }

  line.MakeGuid();
  // The order book gives the line its owners and state; the attribute choices are saved with the line, a set
  // meal's parts follow it.
  ret = AddLine(line, selector.get(), 1);
  if (ret != RESULT_OK) ORDER_MAIN_LOG('e', "PromptAddOrderProduct", L"fail add order product:ret=%d", ret);
}

DWORD CDlgOrderMain::InsertOrderProduct(COrderProduct& line) { return AddLine(line, nullptr, 0); }

DWORD CDlgOrderMain::AddLine(COrderProduct& line, COPAttributeSelector* choices, int withMealParts) {
  if (!m_bOrderOpen) NewOrder();
  if (m_order.id != 0 && !CanAddProduct(m_order)) {
    const DWORD ended = EndOrder();
    if (ended != RESULT_OK) return ended;
  } else if (m_order.IsRecharge()) {
    MessageBox(L"当前是充值订单，请先关闭订单！");
    return RESULT_ALREADY_RUNNING;
  }
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) return RESULT_INTERNAL_ERROR;

  PELK_OPEN_ORDER_SAVE save;
  CUser server;
  DWORD ret = PrepareSave(save, server);
  if (ret != RESULT_OK) {
    PELKAutoAlert(L"订单保存失败！");
    return ret;
  }
  const INT_PTR first = m_order.GetProductCount();
  ret = orders->AddOpenOrderLine(m_order, line, save, choices, withMealParts);
  if (ret != RESULT_OK) {
    switch (save.failed) {
      case EOpenOrderStep::kRefused: PELKAutoAlert(L"%s", PELKGetLastError(nullptr)); break;
      case EOpenOrderStep::kStock:
        ORDER_MAIN_LOG('e', "InsertOrderProduct", L"update product stock fail:ret=%d,pid=%u", ret,
                       line.opProductId);
        PELKAutoAlert(ret == RESULT_STOCK_SHORTAGE ? L"商品库存不足！" : L"更新商品库存失败！");
        break;
      case EOpenOrderStep::kMealParts:
        ORDER_MAIN_LOG('e', "PromptAddOrderProduct", L"fail add meal sub product:ret=%d,opid=%u,oid=%u", ret,
                       line.id, m_order.id);
        PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
        break;
      default: PELKAutoAlert(L"订单保存失败！"); break;
    }
    ShowSaveFailure(save);
    return ret;
  }
  OrderSaved();
  COrderProductList& lines = m_order.GetOrderProductList();
  COrderProduct* added = nullptr;
  INT_PTR index = 0;
  for (POSITION pos = lines.GetHeadPosition(); pos; ++index) {
    COrderProduct* l = lines.GetNext(pos);
    if (index < first) continue;
    if (added == nullptr) added = l;
    m_nTotalUnits += l->opCount;
    InsertGridRow(l);
    if (m_bTouchPanelMode && m_pTouchPanel != nullptr) m_pTouchPanel->RefreshProductTile(l->opProductId);
  }
  ShowCurrentProduct(added);
  ShowSums();
  return RESULT_OK;
}

DWORD CDlgOrderMain::ChangeProductCount(COrderProduct* line, int count) {
  if (line == nullptr) return RESULT_INVALID_PARAM;
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) return RESULT_INTERNAL_ERROR;
  if (count == static_cast<int>(line->opCount)) return RESULT_OK;

  PELK_OPEN_ORDER_SAVE save;
  CUser server;
  DWORD ret = PrepareSave(save, server);
  int delta = 0;
  if (ret == RESULT_OK) ret = orders->ChangeOpenOrderLineCount(m_order, *line, count, delta, save);
  if (ret != RESULT_OK) {
    if (save.failed == EOpenOrderStep::kRefused) {
      PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
    } else {
      ORDER_MAIN_LOG('e', "ChangeProductCount", L"save order fail:ret=%d,oid=%u", ret, m_order.id);
      ShowSaveFailure(save);
    }
    return ret;
  }
  m_nTotalUnits = static_cast<UINT>(static_cast<int>(m_nTotalUnits) + delta);
  OrderSaved();
  UpdateGridRow(GridRowOf(line));
  RefreshLineItems(line);
  ShowCurrentProduct(line);
  ShowSums();
  return RESULT_OK;
}

void CDlgOrderMain::RefreshLineItems(COrderProduct* line) {
  // The changed line comes into view in the grid and in the panel's list.
  ShowGridRow(GridRowOf(line));
  if (m_pTouchPanel == nullptr) return;
  m_pTouchPanel->UpdateOrderedItem(line);
  if (line->opMealId != 0 && line->id != 0) {
    COrderProductList& lines = m_order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;) {
      COrderProduct* sub = lines.GetNext(pos);
      if (sub->opParentId == line->id) m_pTouchPanel->UpdateOrderedItem(sub);
    }
  }
  m_pTouchPanel->ShowOrderedItem(line);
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
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) return RESULT_INTERNAL_ERROR;

  const UINT lineId = line->id;
  CDlgAddOrderProduct dlg(line->opProductId, lineId, &m_customer, this);
  if (dlg.DoModal() != IDOK) return RESULT_CANCELLED;
  // Compared with the line as the dialog showed it, which taps on the line
  // made before the dialog came may have changed since.
  const COrderProduct& shown = dlg.GetShownLine();
  COrderProduct after = dlg.GetOrderProduct();
  if (after.opCount == shown.opCount && after.opOtherFee == shown.opOtherFee &&
      after.opAttributeFee == shown.opAttributeFee && after.opPrice == shown.opPrice &&
      after.opTotalPrice == shown.opCount * shown.opPrice && after.opWeights == shown.opWeights &&
      after.opName.CompareNoCase(shown.opName) == 0 &&
      after.opAttribute.CompareNoCase(shown.opAttribute) == 0 &&
      after.opRemark.CompareNoCase(shown.opRemark) == 0)
    return RESULT_CANCELLED;
  // The order may have been reloaded while the dialog was up: the line is looked up again.
  line = nullptr;
  COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos && line == nullptr;) {
    COrderProduct* l = lines.GetNext(pos);
    if (l->id == lineId) line = l;
  }
  if (line == nullptr || !CanAddProduct(m_order)) {
    PELKAutoAlert(L"订单商品不可更改！");
    return RESULT_ALREADY_RUNNING;
  }
  // A count the cashier left as shown is not written back over the line's own.
  if (after.opCount == shown.opCount) {
    after.opCount = line->opCount;
    after.opTotalPrice = after.opCount * after.opPrice;
  }

  PELK_OPEN_ORDER_SAVE save;
  CUser server;
  DWORD ret = PrepareSave(save, server);
  if (ret != RESULT_OK) return ret;
  UINT units = 0;
  ret = orders->ChangeOpenOrderLine(m_order, *line, after, dlg.GetAttributeSelector(), save, units);
  if (ret != RESULT_OK) {
    if (save.failed == EOpenOrderStep::kRefused)
      PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
    else
      ShowSaveFailure(save);
    return ret;
  }
  m_nTotalUnits = units;
  OrderSaved();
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
  IOrderBook* orders = IOrderBook::Get();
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
  // With save the order is saved in the same transaction as the delete.
  PELK_OPEN_ORDER_SAVE book;
  CUser server;
  DWORD ret = save ? PrepareSave(book, server) : static_cast<DWORD>(RESULT_OK);
  if (ret != RESULT_OK) return ret;
  int removed = 0;
  ret = orders->RemoveOpenOrderLine(m_order, line, removed, save ? &book : nullptr);
  if (ret != RESULT_OK) {
    PELKAutoAlert(L"%s", PELKGetLastError(nullptr));
    if (save) ShowSaveFailure(book);
    return ret;
  }
  for (COrderProduct* freed : gone) DeleteGridRow(freed);
  if (m_pTouchPanel != nullptr) {
    for (void* item : items) m_pTouchPanel->DeleteOrderedItem(item);
    if (m_bTouchPanelMode) m_pTouchPanel->RefreshProductTile(productId);
  }
  ShowNoCurrentProduct();
  m_nTotalUnits = static_cast<UINT>(static_cast<int>(m_nTotalUnits) - removed);
  if (save) {
    OrderSaved();
  } else {
    m_ullPendingMask |= kOpenOrderLineColumns;
    m_bDirty = TRUE;
  }
  ShowSums();
  return RESULT_OK;
}
