// The order list's actions on the selected order, its cloud tasks, its order
// sync and the codes scanned into it.
#include "cashier/base/till_session.h"
#include "cashier/base/view_types.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/orderlist/order_delivery.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/ui/cancel_order_prompt.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/order_views.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/order_product.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/number_helpers.h"
#include "printing/print_manager.h"
#include "sync/manager/sync_manager.h"
#include "sync/manager/sync_steps.h"
#include "sync/orders/order_list_tasks.h"
#include "sync/orders/order_tasks.h"
#include "transfer/transfer_types.h"

namespace {

constexpr wchar_t kTag[] = L"CDlgOrderManager";

CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

// Without a UI manager the text is dropped. Progress texts are shown with autoHide FALSE, and the
// outcome follows with one that hides itself.
void FloatMessage(LPCWSTR text, BOOL autoHide) {
  if (CMyUIManager* ui = Ui()) ui->ShowFloatMsg(text, autoHide, FALSE);
}

// The id of the order with that number; 0 when none.
UINT FindOrderByNumber(CDataManager& data, const CString& number) {
  // The record serves as the query: m_ullWhere names the column to match and m_ullMask the column
  // to read, so nothing but the id may be used from the result.
  COrder order;
  order.oNumber = number;
  order.m_ullMask = OrderCol::id;
  order.m_ullWhere = OrderCol::oNumber;
  return data.GetOrder(order) == RESULT_OK ? order.id : 0;
}

// The order of a line with that package number; 0 when none.
UINT FindOrderByPackage(CDataManager& data, const CString& package) {
  // The same way of asking as above, on the order lines: the package number is matched and the
  // line's order id read.
  COrderProduct line;
  line.opPackageNumber = package;
  line.m_ullMask = OrderProductCol::opOrderId;
  line.m_ullWhere = OrderProductCol::opPackageNumber;
  return data.GetOrderProduct(line) == RESULT_OK ? line.opOrderId : 0;
}

}  // namespace

const COrder* CDlgOrderManager::GetSelectedOrder() const { return GetRowOrder(GetSelectedRow()); }

void CDlgOrderManager::OpenOrder(UINT orderId) { OpenOrderInOrderView(orderId); }

// Tries up to three readings of the code, and the first hit wins: the order number the parser
// takes out of it, the whole code as an order number, then the whole code as a package number. An
// id of 0 stands for not found, which lets each later step run only when the earlier ones failed.
void CDlgOrderManager::OnScanCode(const CString& strCode) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || strCode.IsEmpty()) return;
  UINT orderId = 0;
  CNumberUtil number;
  if (number.ParseNumber(strCode) && number.IsOrderNumber())
    orderId = FindOrderByNumber(*data, number.m_strNumber);
  if (orderId == 0) orderId = FindOrderByNumber(*data, strCode);
  if (orderId == 0) orderId = FindOrderByPackage(*data, strCode);
  if (orderId == 0) {
    CString text;
    text.Format(L"订单没有找到\n%s", strCode.GetString());
    FloatMessage(text, TRUE);
    return;
  }
  OpenOrder(orderId);
}

void CDlgOrderManager::OnCmdQuery() { Reload(); }

void CDlgOrderManager::OnCmdOpenOrder() {
  if (const COrder* order = GetSelectedOrder()) OpenOrder(order->id);
}

// With no row selected the print manager is still called, with order id 0.
void CDlgOrderManager::OnCmdPrintBill() {
  const COrder* order = GetSelectedOrder();
  CPrintManager* printer = CPrintManager::GetInstance();
  if (printer == nullptr) return;
  const DWORD ret = printer->PrintBill(order != nullptr ? order->id : 0, m_hWnd);
  if (ret != RESULT_OK)
    UI_LOG('e', kTag, "CDlgOrderManager::OnCmdPrintBill", L"print bill fail:ret=%u,oid=%u", ret,
           order != nullptr ? order->id : 0);
}

void CDlgOrderManager::OnCmdPay() {
  const COrder* order = GetSelectedOrder();
  // The command is normally disabled without a selection, but the state dates from the last idle
  // pass, so the selection is checked again here.
  if (order == nullptr || order->id == 0) {
    FloatMessage(L"无效的订单", TRUE);
    return;
  }
  PayOrderInPayView(order->id);
}

void CDlgOrderManager::OnCmdDeliver() {
  const int row = GetSelectedRow();
  const COrder* order = GetRowOrder(row);
  if (order == nullptr) {
    FloatMessage(L"无效的订单", TRUE);
    return;
  }
  // The modal dialog handles messages while it runs, and a reload among them deletes the row's
  // copy. Order and id are therefore taken beforehand, and the row's pointer is not used after the
  // dialog.
  const COrder shown(*order);
  const UINT oid = order->id;
  // Any result but IDOK means the cloud has not confirmed, so the row keeps its texts.
  if (PelkRunDeliveryDialog(shown, this) != IDOK) return;
  // The dialog may have run a reload meanwhile: the row is found again by its order.
  if (GetRowOrder(row) != nullptr && GetRowOrder(row)->id == oid) RefreshRow(row, oid);
}

void CDlgOrderManager::OnCmdCancelOrder() {
  if (!ConfirmCancelOrder(m_hWnd)) return;
  // Read after the question, not before: the prompt may let the list change, and a pointer taken
  // earlier could belong to a deleted row.
  const COrder* order = GetSelectedOrder();
  if (order == nullptr || order->id == 0) {
    ::MessageBoxW(m_hWnd, L"无效的订单！", kCancelOrderCaption, MB_OK);
    return;
  }
  IOrderBook* orders = IOrderBook::Get();
  // A missing order book counts as an internal error and takes the same failure path as a refused
  // cancellation.
  const DWORD ret =
      orders != nullptr ? orders->CancelOrder(&tillsession::User(), order->id, 1) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgOrderManager::OnCmdCancelOrder", L"cancel order fail:ret=%u", ret);
    ::MessageBoxW(m_hWnd, L"订单撤销失败！", kCancelOrderCaption, MB_OK);
    return;
  }
  // The whole page is read again, since a cancelled order may no longer match the status boxes and
  // the page's rows may shift.
  Reload();
}

void CDlgOrderManager::OnCmdDownload() { StartOrderTask(FALSE); }
void CDlgOrderManager::OnCmdUpload() { StartOrderTask(TRUE); }

// Starts the cloud upload or download of the selected order; the result comes later through
// OnFileTaskNotify, which recognises it by the pending order id.
void CDlgOrderManager::StartOrderTask(BOOL upload) {
  const int row = GetSelectedRow();
  const COrder* order = GetRowOrder(row);
  if (order == nullptr) {
    FloatMessage(L"无效的订单", TRUE);
    return;
  }
  // Set before the task starts, so that its end notice finds them. There is one pending pair:
  // starting a task for another order replaces it, and the first order's result is then ignored.
  m_nPendingRow = row;
  m_nPendingOrderId = order->id;
  FloatMessage(upload ? L"正在上传订单..." : L"正在下载订单...", FALSE);
  const UINT uid = tillsession::User().id;
  CMyUIManager* ui = Ui();
  // Starting out as an error, ret leads to the failure branch when there is no UI manager to run
  // the task.
  DWORD ret = RESULT_INTERNAL_ERROR;
  if (upload) {
    CAddOrderTask task(m_nBusinessId, uid, m_nPendingOrderId);
    if (ui != nullptr) ret = ui->StartTransferTask(&task, m_hWnd, 0);
  } else {
    CGetOrderTask task(m_nBusinessId, uid, m_nPendingOrderId);
    if (ui != nullptr) ret = ui->StartTransferTask(&task, m_hWnd, 0);
  }
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgOrderManager::StartOrderTask", L"start task fail:ret=%u,oid=%u", ret,
           m_nPendingOrderId);
    // No end notice is to be waited for, so the pending order is given up here.
    m_nPendingRow = -1;
    m_nPendingOrderId = 0;
    FloatMessage(upload ? L"订单上传失败" : L"订单下载失败", TRUE);
  }
}

// Finishes what StartOrderTask began. A notice that is not an end event, is of another kind or
// concerns another order returns early and leaves the pending order as it is.
LRESULT CDlgOrderManager::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr) return 0;
  const bool upload = task->ftKind == L"AddOrder";
  if (!upload && task->ftKind != L"GetOrder") return 0;
  // The kind is just a text, so the cast checks the real type; null must be ruled out before
  // GetOrder is called.
  auto* orderTask = dynamic_cast<COrderTask*>(task);
  // A result for an order no longer waited for changes nothing.
  if (orderTask == nullptr || m_nPendingOrderId == 0 || orderTask->GetOrder().id != m_nPendingOrderId)
    return 0;
  UI_LOG('i', kTag, "CDlgOrderManager::OnFileTaskNotify", L"kind=%s,result=%u,oid=%u",
         task->ftKind.GetString(), task->GetResult(), m_nPendingOrderId);
  if (task->GetResult() == RESULT_OK) {
    FloatMessage(upload ? L"订单上传成功" : L"订单下载成功", TRUE);
    // The stored order, all its columns, as the task left it.
    const COrder* shown = GetRowOrder(m_nPendingRow);
    // Sorting or reloading since the start may have put another order at this index, so the row is
    // rewritten only while it still holds the pending one.
    if (shown != nullptr && shown->id == m_nPendingOrderId) RefreshRow(m_nPendingRow, m_nPendingOrderId);
  } else {
    FloatMessage(task->GetError(), TRUE);
  }
  // Cleared after success and failure alike; with the id at 0 a repeated end notice is ignored.
  m_nPendingRow = -1;
  m_nPendingOrderId = 0;
  return 0;
}

void CDlgOrderManager::OnCmdSyncOrders() { SyncOrders(); }

// Uploads and lists orders with the cloud for the dates now in the controls, which is why they are
// read first; the last query's filter may differ from them.
void CDlgOrderManager::SyncOrders() {
  ReadControls();
  if (CDataManager* data = CDataManager::GetInstance()) {
    // The list step reads its mark per business: from 0 it lists the whole range again.
    const DWORD ret = data->SetSettingLong(&m_nBusinessId, SETTING_SYNC_ORDER_LAST_UPDATED, 0);
    // A failed reset is logged and the sync still runs, with the mark as it was.
    if (ret != RESULT_OK)
      UI_LOG('e', kTag, "CDlgOrderManager::SyncOrders", L"reset order mark fail:ret=%u", ret);
  }
  // Whole days are synced, whatever the time pickers say: 3 May 14:00 to 5 May 09:00 becomes 3 May
  // 00:00:00 to 5 May 23:59:59. The range box is not consulted, so the dates count even when it is
  // unticked.
  const LONGLONG from = CTime(m_range.m_startDate.GetYear(), m_range.m_startDate.GetMonth(),
                              m_range.m_startDate.GetDay(), 0, 0, 0)
                            .GetTime();
  const LONGLONG to =
      CTime(m_range.m_endDate.GetYear(), m_range.m_endDate.GetMonth(), m_range.m_endDate.GetDay(), 23, 59, 59)
          .GetTime();
  if (CSyncManager* sync = CSyncManager::GetInstance()) {
    // The parameters must be set before PromptSync asks for the list step that works with them.
    sync->SetSyncListOrderParameters(m_filter.oIsOnline, from, to);
    sync->PromptSync(SYNC_STEP_UPLOAD_ORDERS | SYNC_STEP_LIST_ORDER, 0);
  }
  // Runs even without a sync manager, so the list at least follows the filter just read.
  Reload();
}
