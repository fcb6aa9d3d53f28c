/*
 * Runs the order list as a panel: it skins the window, binds the list control, routes commands and
 * list notices, and enables the commands by the selected row's order. OnLogin must come before any
 * loading here, as it sets the ids, filter, columns and page size; until then activating the view
 * queries nothing. The rows' orders are copies held in m_orders and released through the list's
 * delete notices, so the list has to be emptied while it can still send them.
 */
#include "cashier/orderlist/dlg_order_manager.h"

#include "cashier/base/cashier_resources.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/ui/list_columns.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_order_manager;

IMPLEMENT_DYNCREATE(CDlgOrderManager, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgOrderManager, CPager<CDlgMainPanel>)
ON_WM_DESTROY()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_NOTIFY(NM_DBLCLK, ids::kListOrders, OnListDblClick)
ON_NOTIFY(NM_RCLICK, ids::kListOrders, OnListRightClick)
ON_NOTIFY(LVN_DELETEITEM, ids::kListOrders, OnListDeleteItem)
ON_COMMAND(ids::kCmdQuery, OnCmdQuery)
ON_COMMAND(ids::kCmdRefresh, OnCmdQuery)
ON_COMMAND(ids::kCmdSyncOrders, OnCmdSyncOrders)
ON_COMMAND(ids::kCmdPrintBill, OnCmdPrintBill)
ON_COMMAND(ids::kCmdScanMode, OnCmdNothing)
ON_COMMAND(ids::kCmdBatchDelivery, OnCmdNothing)
ON_COMMAND(ids::kCmdOpenOrder, OnCmdOpenOrder)
ON_COMMAND(ids::kCmdPay, OnCmdPay)
ON_COMMAND(ids::kCmdDeliver, OnCmdDeliver)
ON_COMMAND(ids::kCmdDownload, OnCmdDownload)
ON_COMMAND(ids::kCmdUpload, OnCmdUpload)
ON_COMMAND(ids::kCmdCancelOrder, OnCmdCancelOrder)
ON_UPDATE_COMMAND_UI(ids::kCmdQuery, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdSyncOrders, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdPrintBill, OnUpdateSelected)
ON_UPDATE_COMMAND_UI(ids::kCmdScanMode, OnUpdateUnticked)
ON_UPDATE_COMMAND_UI(ids::kCmdBatchDelivery, OnUpdateUnticked)
ON_UPDATE_COMMAND_UI(ids::kCmdOpenOrder, OnUpdateSelected)
ON_UPDATE_COMMAND_UI(ids::kCmdPay, OnUpdatePay)
ON_UPDATE_COMMAND_UI(ids::kCmdDeliver, OnUpdateDeliver)
ON_UPDATE_COMMAND_UI(ids::kCmdDownload, OnUpdateDownload)
ON_UPDATE_COMMAND_UI(ids::kCmdUpload, OnUpdateUpload)
ON_UPDATE_COMMAND_UI(ids::kCmdCancelOrder, OnUpdateCancelOrder)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgOrderManager";

}  // namespace

CDlgOrderManager::CDlgOrderManager() : CPager<CDlgMainPanel>(IDD, nullptr) {}

CDlgOrderManager::~CDlgOrderManager() = default;

BOOL CDlgOrderManager::OnInitDialog() {
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  // A failed skin, like a missing list control below, is logged and the view opens all the same.
  if (code != 0) UI_LOG('e', kTag, "CDlgOrderManager::OnInitDialog", L"skin window fail:ret=%d", code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CPager<CDlgMainPanel>::OnInitDialog();
  if (!m_list.SubclassDlgItem(ids::kListOrders, this))
    UI_LOG('e', kTag, "CDlgOrderManager::OnInitDialog", L"no order list:id=%d", ids::kListOrders);
  WriteControls();
  return TRUE;
}

void CDlgOrderManager::OnDestroy() {
  // The rows' order copies go with the rows, while the list still tells of them.
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  CPager<CDlgMainPanel>::OnDestroy();
}

// Each activation after login queries again, so the rows also take in what other views have stored
// meanwhile.
int CDlgOrderManager::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  UI_LOG('i', kTag, "CDlgOrderManager::OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate,
         static_cast<void*>(pOther));
  // The filter exists only for a logged-in cashier.
  if (bActivate && m_bLoggedIn) Reload();
  return 1;
}

// The order of steps matters: the cashier id must be set before the page size is read with it, and
// filter, columns and page size must be in place before InitPager and Reload use the list.
void CDlgOrderManager::OnLogin() {
  m_nBusinessId = tillsession::Business().id;
  m_nCashierId = tillsession::Cashier().id;
  m_bLoggedIn = TRUE;
  LoadFilter();
  SetupColumns();
  if (CDataManager* data = CDataManager::GetInstance())
    m_nPageSize = COrderListFilter::LoadPageSize(*data, m_nCashierId);
  InitPager();
  Reload();
}

// Each idle pass brings the command states up to date through the OnUpdate handlers, so no handler
// here has to do it when the selection changes.
LRESULT CDlgOrderManager::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// The list's keys are tried first; returning TRUE tells the framework that the message is used up
// and must not be dispatched.
BOOL CDlgOrderManager::PreTranslateMessage(MSG* pMsg) {
  if (TranslateListKeys(pMsg, ids::kListOrders)) return TRUE;
  return CPager<CDlgMainPanel>::PreTranslateMessage(pMsg);
}

// --- list and header notices ---

void CDlgOrderManager::OnListDblClick(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  // iItem is -1 when the double click hit no item. The selected row is taken then, and without one
  // GetRowOrder gives null and nothing opens.
  int row = reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem;
  if (row < 0) row = GetSelectedRow();
  if (const COrder* order = GetRowOrder(row)) OpenOrder(order->id);
}

void CDlgOrderManager::OnListRightClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  if (!PelkTrackRowMenu(this, IDR_MENU_ORDER_LIST))
    UI_LOG('e', kTag, "CDlgOrderManager::OnListRightClick", L"load menu fail:id=%u", IDR_MENU_ORDER_LIST);
}

// Comes once for each deleted row, also during DeleteAllItems. The row's lParam leads to its order
// copy, which ends here, so a pointer from GetRowOrder must not be used after its row may have
// gone.
void CDlgOrderManager::OnListDeleteItem(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  auto* item = reinterpret_cast<NMLISTVIEW*>(pNotify);
  m_orders.Erase(CItemDataStore<COrder>::FromItemData(item->lParam));
}

// Takes header sorting and width changes before the message map sees them. Everything else must go
// on to the base class, which dispatches the ON_NOTIFY entries; without that call double click,
// right click and row deletion would stop working.
BOOL CDlgOrderManager::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const PelkHeaderNotice notice = PelkReadHeaderNotice(lParam);
  if (notice.kind == PelkHeaderNotice::kNone) return CPager<CDlgMainPanel>::OnNotify(wParam, lParam, pResult);
  if (notice.kind == PelkHeaderNotice::kSort)
    SortByColumn(notice.column);
  else if (notice.kind == PelkHeaderNotice::kWidth)
    StoreColumnWidth(notice.column, notice.pixels);
  *pResult = 0;
  return TRUE;
}

// --- enable rules ---

void CDlgOrderManager::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CDlgOrderManager::OnUpdateUnticked(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(0);
}

void CDlgOrderManager::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedOrder() != nullptr); }

// This rule and those below judge by the row's order copy, not by the database, so a row has to be
// refreshed after an action before the commands follow the order's new state.
void CDlgOrderManager::OnUpdatePay(CCmdUI* pCmdUI) {
  const COrder* order = GetSelectedOrder();
  pCmdUI->Enable(order != nullptr && order->CanDoPay());
}

void CDlgOrderManager::OnUpdateDeliver(CCmdUI* pCmdUI) {
  const COrder* order = GetSelectedOrder();
  pCmdUI->Enable(order != nullptr && order->CanDoDelivery());
}

// Download and upload exclude each other: an online order can be downloaded, any other uploaded,
// and with no row selected both are disabled.
void CDlgOrderManager::OnUpdateDownload(CCmdUI* pCmdUI) {
  const COrder* order = GetSelectedOrder();
  pCmdUI->Enable(order != nullptr && order->oIsOnline);
}

void CDlgOrderManager::OnUpdateUpload(CCmdUI* pCmdUI) {
  const COrder* order = GetSelectedOrder();
  pCmdUI->Enable(order != nullptr && !order->oIsOnline);
}

void CDlgOrderManager::OnUpdateCancelOrder(CCmdUI* pCmdUI) {
  const COrder* order = GetSelectedOrder();
  pCmdUI->Enable(order != nullptr && order->CanCancel());
}
