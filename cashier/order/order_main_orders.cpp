// The open order's life: a new order, saving, closing, loading another one,
// ending, cancelling, recalculating and handing it to payment.
#include "cashier/base/till_session.h"
#include "cashier/base/view_types.h"
#include "cashier/order/dlg_input_customer.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/order/order_main_log.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/ui/cancel_order_prompt.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/order_views.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/order_status.h"
#include "data/records/record_time.h"
#include "data/records/station.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/ui/ui_manager.h"
#include "operations/order_sale.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_order_main;

namespace {}  // namespace

// Parks the current order through CloseOrder, then sets up an empty one. Nothing is returned, so a
// caller that needs a usable order must look at m_order again afterwards, as PromptAddOrderProduct
// does.
void CDlgOrderMain::NewOrder() {
  if (m_bOrderOpen) {
    // Only a stored order can be called up again later, so an unsaved one (id 0) closes without
    // this notice.
    if (m_order.id != 0 && !m_order.oIsCancel && !m_order.oIsComplete)
      MessageBox(L"当前订单将被挂起，后续结算请在订单管理中调出！");
    // An order that could not be saved stays open with its lines: starting
    // over would drop its changes and leave the grid on freed lines.
    if (CloseOrder() != RESULT_OK) return;
  }
  // Raised before ShowOrderInfo, because ShowNoCurrentProduct reads the flag when it picks its
  // texts.
  m_bOrderOpen = TRUE;
  m_order.Reset();
  m_order.id = 0;
  m_order.oRid = 0;
  // The session's business, station, cashier and salesperson own it.
  IOrderBook* orders = IOrderBook::Get();
  const DWORD ret =
      orders != nullptr ? orders->InitNewOrder(m_order) : static_cast<DWORD>(RESULT_INTERNAL_ERROR);
  if (ret != RESULT_OK) ORDER_MAIN_LOG('e', "NewOrder", L"init order fail:ret=%d", ret);
  m_bDirty = FALSE;
  // All columns wait for the first save although the order is not dirty. CloseOrder looks at
  // m_bDirty alone, so a new order nobody touched is dropped without being stored.
  m_ullPendingMask = OrderCol::kAll;
  ShowOrderInfo();
  m_customer.Reset();
  ShowCustomer();
  ClearProductSearch();
}

// A cancelled or completed order is not written: its pending columns are discarded and the call
// succeeds. Other orders go through _InterSaveOrder.
DWORD CDlgOrderMain::SaveOrder() {
  if (m_order.oIsCancel || m_order.oIsComplete) {
    m_ullPendingMask = 0;
    m_bDirty = FALSE;
    return 0;
  }
  return _InterSaveOrder();
}

void CDlgOrderMain::ShowSaveFailure(const PELK_OPEN_ORDER_SAVE& save) {
  // A stored order whose update failed; a first save that failed has no id again.
  if (save.failed == EOpenOrderStep::kSave && m_order.id != 0) MessageBox(L"订单添加失败");
}

// Collects what the order book needs beside the order: waiter, member and pending columns. The
// save only borrows the addresses of server and m_customer, so the caller keeps its CUser alive
// until the order book call is over. With an empty waiter field save.server is not set here.
DWORD CDlgOrderMain::PrepareSave(PELK_OPEN_ORDER_SAVE& save, CUser& server) {
  CString number;
  GetDlgItemText(ids::kEditWaiter, number);
  number.Trim();
  ORDER_MAIN_LOG('i', "_InterSaveOrder", L"server number=%s", number.GetString());
  if (!number.IsEmpty()) {
    CDataManager* data = CDataManager::GetInstance();
    if (data == nullptr) return RESULT_INTERNAL_ERROR;
    server.uEmployeeNumber = number;
    server.m_ullMask = UserCol::kAll;
    server.m_ullWhere = UserCol::uEmployeeNumber;
    const DWORD ret = data->GetUser(server);
    // An unknown number ends the save before the order book is called, and m_server keeps its
    // former value.
    if (ret != RESULT_OK) {
      ORDER_MAIN_LOG('e', "_InterSaveOrder", L"server not find:ret=%d,number=%s", ret, number.GetString());
      PELKAutoAlert(L"服务员工号不存在！");
      return ret;
    }
    m_server = server;
    save.server = &server;
  }
  // Copied, not cleared: only a successful save empties m_ullPendingMask through OrderSaved, so
  // after a failure the same columns are still due at the next attempt.
  save.pendingMask = m_ullPendingMask;
  save.member = &m_customer;
  return RESULT_OK;
}

// Call it only once the order book has succeeded or there was nothing to write; it forgets the
// pending columns, which would otherwise be lost unsaved.
void CDlgOrderMain::OrderSaved() {
  m_ullPendingMask = 0;
  m_bDirty = FALSE;
  // The first save makes a new order one that waits for payment.
  CString status;
  qvsSetElementText(m_hWnd, nullptr, ids::kOrderStatus, m_order.GetStatusName(status), nullptr, 1);
}

DWORD CDlgOrderMain::_InterSaveOrder() {
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) return RESULT_INTERNAL_ERROR;
  PELK_OPEN_ORDER_SAVE save;
  CUser server;
  DWORD ret = PrepareSave(save, server);
  if (ret != RESULT_OK) return ret;
  // A stored order is written only when something changed.
  const bool serverChanged = save.server != nullptr && save.server->id != m_order.oServerId;
  // For example, a stored order with m_bDirty FALSE and mask 0 is skipped, but it is written if
  // the waiter typed in has another id than oServerId. An order with id 0 is written in every
  // case.
  if (m_order.id == 0 || m_bDirty || save.pendingMask != 0 || serverChanged) {
    ret = orders->SaveOpenOrder(m_order, save);
    if (ret != RESULT_OK) {
      ShowSaveFailure(save);
      return ret;
    }
  }
  OrderSaved();
  return RESULT_OK;
}

// Saves what is unsaved, then empties the view. Any result but RESULT_OK means the order is still
// open with its lines, and the caller must not go on to replace it. A dirty order with id 0 and no
// lines is dropped without a save.
DWORD CDlgOrderMain::CloseOrder() {
  if (m_bDirty && (m_order.id != 0 || m_order.GetProductCount() > 0)) {
    if (m_order.oIsCancel || m_order.oIsComplete) {
      m_ullPendingMask = 0;
      m_bDirty = FALSE;
    } else {
      const DWORD ret = _InterSaveOrder();
      if (ret != RESULT_OK) {
        ORDER_MAIN_LOG('e', "CloseOrder", L"save order fail:ret=%d,oid=%u", ret, m_order.id);
        MessageBox(L"无法关闭订单：保存失败！");
        return ret;
      }
    }
  }
  // Rows, panel items and m_pCurrentProduct refer to lines owned by m_order, so they go before
  // m_order.Reset(). DeleteAllGridRows also walks those lines itself.
  DeleteAllGridRows();
  if (m_pTouchPanel != nullptr) m_pTouchPanel->DeleteAllOrderedItems();
  m_pCurrentProduct = nullptr;
  m_order.Reset();
  m_orderDinner.Reset();
  m_customer.Reset();
  // Lowered before ShowNoCurrentProduct below, which then shows the prompt to scan instead of a
  // recharge subject.
  m_bOrderOpen = FALSE;
  m_nTotalUnits = 0;
  m_nTotalPoints = 0;
  m_bDirty = FALSE;
  qvsSetElementText(m_hWnd, nullptr, ids::kOrderNumber, L"--------", nullptr, 1);
  qvsSetElementText(m_hWnd, nullptr, ids::kOrderDate, L"--/--/--", nullptr, 1);
  ShowSums();
  ShowNoCurrentProduct();
  ShowCustomer();
  m_server.Clear();
  // PrepareSave reads this field at each save, so a number left here would put the last order's
  // waiter on the next one.
  SetDlgItemText(ids::kEditWaiter, m_server.uEmployeeNumber);
  return RESULT_OK;
}

// Saves and closes the current order, then reads the order oid and builds its rows. Without force,
// asking for the order already open does nothing. If saving or closing fails the old order stays;
// if the read fails no order is open, since CloseOrder has already lowered m_bOrderOpen.
DWORD CDlgOrderMain::LoadOrder(UINT oid, int force) {
  if (!force && m_bOrderOpen && m_order.id == oid) return RESULT_OK;
  if (m_bDirty) {
    if (m_order.oIsCancel || m_order.oIsComplete) {
      m_ullPendingMask = 0;
      m_bDirty = FALSE;
    } else {
      const DWORD ret = SaveOrder();
      if (ret != RESULT_OK) {
        ORDER_MAIN_LOG('e', "LoadOrder", L"fail save order:ret=%d,oid=%u", ret, m_order.id);
        MessageBox(L"订单保存失败！");
        return ret;
      }
    }
  }
  // This resets m_order, including its id. ReloadOrder passes that very id, which survives because
  // oid is a copy.
  DWORD ret = CloseOrder();
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "LoadOrder", L"fail close order:ret=%d", ret);
    return ret;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  m_order.id = oid;
  // The record doubles as the query: the mask names the columns to read, the where mask the key.
  // Both are zeroed after the call so that they do not stay on the live order.
  m_order.m_ullMask = OrderCol::kAll;
  m_order.m_ullWhere = OrderCol::id;
  ret = data->GetOrderEx(m_order);
  m_order.m_ullMask = 0;
  m_order.m_ullWhere = 0;
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "LoadOrder", L"load order fail:ret=%d,oid=%u", ret, oid);
    m_order.Reset();
    return ret;
  }
  m_nTotalUnits = 0;
  COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    m_nTotalUnits += line->opCount;
    // Marks the line as having no row until InsertGridRow gives it one; if that fails, GridRowOf
    // answers -1.
    line->viewRow = -1;
    InsertGridRow(line);
  }
  DWORD result = RESULT_OK;
  m_orderDinner.odOrderId = oid;
  m_orderDinner.m_ullMask = OrderDinnerCol::kAll;
  m_orderDinner.m_ullWhere = OrderDinnerCol::odOrderId;
  result = data->GetOrderDinner(m_orderDinner);
  // A failed dine-in read does not stop the load: the order still opens with its lines, but this
  // result is what the caller gets.
  if (result != RESULT_OK) {
    ORDER_MAIN_LOG('e', "LoadOrder", L"fail load order dinner info:oid=%u", oid);
    m_orderDinner.Reset();
  }
  if (m_order.oCustomerId != 0)
    SetCustomer(m_order.oCustomerId);
  else
    m_customer.id = 0;
  if (m_order.oServerId != 0)
    LoadServer();
  else
    m_server.id = 0;
  m_ullPendingMask = 0;
  m_bOrderOpen = TRUE;
  ShowOrderInfo();
  return result;
}

// Passes force, since the id is the one already open. Line pointers taken before the call are dead
// afterwards; find the line again by its id, as PromptChangeOrderProduct does.
DWORD CDlgOrderMain::ReloadOrder() {
  if (!m_bOrderOpen || m_order.id == 0) {
    ORDER_MAIN_LOG('e', "ReloadOrder", L"invalid order:oid=%u", m_order.id);
    return RESULT_INVALID_OPERATION;
  }
  return LoadOrder(m_order.id, 1);
}

DWORD CDlgOrderMain::LoadServer() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  CUser server;
  server.id = m_order.oServerId;
  server.m_ullMask = UserCol::kAll;
  server.m_ullWhere = UserCol::id;
  const DWORD ret = data->GetUser(server);
  if (ret != RESULT_OK) {
    ORDER_MAIN_LOG('e', "LoadServer", L"load server fail:ret=%d,uid=%u", ret, m_order.oServerId);
    m_server.Clear();
    return ret;
  }
  m_server = server;
  SetDlgItemText(ids::kEditWaiter, m_server.uEmployeeNumber);
  return RESULT_OK;
}

// fn is the caller's full name, so the log names EndOrder or CancelOrder. ORDER_MAIN_LOG cannot do
// that, as it joins its function name as a string literal.
DWORD CDlgOrderMain::CloseAndRenew(const char* fn) {
  const DWORD ret = CloseOrder();
  if (ret != RESULT_OK) {
    __LogOutputA('e', L"CDlgOrderMain", this, fn, __LINE__, L"fail close order:ret=%d", ret);
    return ret;
  }
  NewOrder();
  return RESULT_OK;
}

// Refuses a stored order that is unpaid; an order with id 0 passes. After RESULT_OK a new order
// has been started, which AddLine relies on when the open one is finished.
DWORD CDlgOrderMain::EndOrder() {
  if (m_order.id != 0 && !m_order.oIsPaid) {
    MessageBox(L"订单还没有完成付款！");
    return RESULT_INVALID_OPERATION;
  }
  return CloseAndRenew("CDlgOrderMain::EndOrder");
}

DWORD CDlgOrderMain::CancelOrder() {
  if (m_order.id == 0) {
    PELKAutoAlert(L"无效的订单！");
    return RESULT_INVALID_OPERATION;
  }
  if (!m_order.oCancelable) {
    PELKAutoAlert(L"订单不可撤销！");
    return RESULT_INVALID_OPERATION;
  }
  // One tap must not lose a running order: an order with lines is asked for
  // first, as the order list asks; an empty one goes at once.
  if (m_order.GetProductCount() > 0 && !ConfirmCancelOrder(m_hWnd)) return RESULT_CANCELLED;
  IOrderBook* orders = IOrderBook::Get();
  const DWORD cancelled = orders != nullptr ? orders->CancelOrder(&tillsession::User(), m_order, 1)
                                            : static_cast<DWORD>(RESULT_INTERNAL_ERROR);
  if (cancelled != RESULT_OK) {
    PELKAutoAlert(L"无效的订单状态");
    ORDER_MAIN_LOG('e', "CancelOrder", L"cancel order fail:ret=%d,oid=%u", cancelled, m_order.id);
  }
  // The stock of the cancelled lines is back: the tiles show it.
  if (m_bTouchPanelMode && m_pTouchPanel != nullptr) {
    // Has to run before CloseAndRenew, which releases the lines walked here.
    COrderProductList& lines = m_order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); pos;)
      m_pTouchPanel->RefreshProductTile(lines.GetNext(pos)->opProductId);
  }
  return CloseAndRenew("CDlgOrderMain::CancelOrder");
}

void CDlgOrderMain::Recalculate() {
  if (!m_order.CanCalc()) return;
  m_nTotalUnits = 0;
  // Zeroed first, so that whatever RecalcProductPrice leaves in the mask is its own changes; these
  // are then added to the pending columns. The same call counts the units afresh into
  // m_nTotalUnits.
  m_order.m_ullMask = 0;
  m_order.m_ullWhere = 0;
  m_order.RecalcProductPrice(m_nTotalUnits);
  if (m_order.m_ullMask != 0) {
    m_ullPendingMask |= m_order.m_ullMask;
    m_bDirty = TRUE;
  }
  if (m_nTotalUnits != 0 || m_order.id != 0) {
    const CString subject = m_order.oSubject;
    m_order.MakeSubject();
    // A changed subject alone does not set m_bDirty: it waits in the mask and goes out with the
    // next save.
    if (subject != m_order.oSubject) m_ullPendingMask |= OrderCol::oSubject;
  }
  if (m_bDirty) {
    SaveOrder();
    ShowSums();
  }
}

// A recharge order may be paid without lines, any other needs at least one. The order must be
// stored, because payment is handed its id.
BOOL CDlgOrderMain::CanPay() const {
  return m_bOrderOpen && m_order.id != 0 && (m_order.IsRecharge() || m_order.GetProductCount() > 0) &&
         !m_order.oIsPaid && !m_order.oIsCancel;
}

// An order without a member asks for one first; Cancel pays without.
void CDlgOrderMain::GoPay() {
  if (m_customer.id == 0) {
    CDlgInputCustomer dlg(this);
    if (dlg.DoModal() == IDOK && dlg.GetCustomer().id != 0) SetCustomer(dlg.GetCustomer().id);
  }
  // Comes after the member is chosen, so the member is part of the save, and before payment,
  // because a new order has no id until it is stored.
  SaveOrder();
  PayOrderInPayView(m_order.id);
}
