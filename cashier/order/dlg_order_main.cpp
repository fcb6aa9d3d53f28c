/*
 * Runs the life of the order view and its commands: it builds the grid, the touch panel and the
 * skin, then turns activation, log-in, buttons and grid notices into calls on the view's order
 * methods. Those methods share one state, m_order with m_bOrderOpen, and the command states read
 * it again on idle to enable or grey the buttons. Grid and touch panel are two displays of the
 * same lines, switched by m_bTouchPanelMode. Creation has a fixed order: both must exist before
 * the window is skinned, because skin elements find them by control id.
 */
#include "cashier/order/dlg_order_main.h"

#include "cashier/base/till_session.h"
#include "cashier/order/dlg_print_order_product.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/order/wnd_search_product.h"

#include "cashier/base/till_skin.h"
#include "cashier/order/order_main_log.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_order_main;

IMPLEMENT_DYNCREATE(CDlgOrderMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgOrderMain, CDlgMainPanel)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_NOTIFY(NM_DBLCLK, ids::kGridLines, OnGridDblClick)
ON_NOTIFY(GVN_SELCHANGED, ids::kGridLines, OnGridSelChanged)
ON_COMMAND(ids::kCmdNewOrder, OnCmdNewOrder)
ON_COMMAND(ids::kCmdCancelOrder, OnCmdCancelOrder)
ON_COMMAND(ids::kCmdRefresh, OnCmdRefresh)
ON_COMMAND(ids::kCmdRecalculate, OnCmdRecalculate)
ON_COMMAND(ids::kCmdPay, OnCmdPay)
ON_COMMAND(ids::kCmdEndOrder, OnCmdEndOrder)
ON_COMMAND(ids::kCmdTouchPanel, OnCmdTouchPanel)
ON_COMMAND(ids::kCmdPrintBill, OnCmdPrintBill)
ON_COMMAND(ids::kCmdKitchenPrint, OnCmdKitchenPrint)
ON_COMMAND(ids::kCmdBindRoom, OnCmdBindRoom)
ON_UPDATE_COMMAND_UI(ids::kCmdNewOrder, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdTouchPanel, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdCancelOrder, OnUpdateCmdCancelOrder)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateCmdOrderOpen)
ON_UPDATE_COMMAND_UI(ids::kCmdPrintBill, OnUpdateCmdOrderOpen)
ON_UPDATE_COMMAND_UI(ids::kCmdKitchenPrint, OnUpdateCmdOrderOpen)
ON_UPDATE_COMMAND_UI(ids::kCmdRecalculate, OnUpdateCmdRecalculate)
ON_UPDATE_COMMAND_UI(ids::kCmdPay, OnUpdateCmdPay)
ON_UPDATE_COMMAND_UI(ids::kCmdEndOrder, OnUpdateCmdEndOrder)
ON_UPDATE_COMMAND_UI(ids::kCmdBindRoom, OnUpdateCmdBindRoom)
// Keys, scanner and member look-up (order_main_input.cpp).
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_EN_CHANGE(ids::kEditProduct, OnProductEditChange)
ON_EN_SETFOCUS(ids::kEditProduct, OnProductEditSetFocus)
ON_EN_KILLFOCUS(ids::kEditProduct, OnProductEditKillFocus)
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {}  // namespace

CDlgOrderMain::CDlgOrderMain() : CDlgMainPanel(IDD, nullptr) {}
CDlgOrderMain::~CDlgOrderMain() {
  // The search panel is a window of its own (not a child of the view), with
  // a worker thread: it goes with the view.
  if (m_pSearchPanel != nullptr) {
    // The window is destroyed while the object is still complete, so the panel's own message
    // handlers can run; in the destructor of the base they no longer would.
    if (m_pSearchPanel->GetSafeHwnd() != nullptr) m_pSearchPanel->DestroyWindow();
    m_pSearchPanel.reset();
  }
  if (m_pTouchPanel != nullptr) {
    // A child window goes with its parent, so the handle is often null by now. If it is not, this
    // call runs the panel's OnDestroy, which empties the tiles while their store still lives.
    if (m_pTouchPanel->GetSafeHwnd() != nullptr) m_pTouchPanel->DestroyWindow();
    m_pTouchPanel.reset();
  }
}

BOOL CDlgOrderMain::OnInitDialog() {
  CDlgMainPanel::OnInitDialog();
  // The grid exists before the skin, which places it by its id.
  SetupGrid();
  // The touch panel exists before the skin too: the element "ptp/panel" holds it by its id.
  m_pTouchPanel = std::make_unique<CDlgProductTouchPanel>();
  // The panel hands clicks on to this view, so it knows the view before Create makes the window
  // that sends them.
  m_pTouchPanel->SetOrderView(this);
  if (m_pTouchPanel->Create(CDlgProductTouchPanel::IDD, this)) {
    // Creating a dialog from a template does not make the template's number its control id. It is
    // set by hand, before the skinning below looks for it.
    m_pTouchPanel->SetDlgCtrlID(CDlgProductTouchPanel::IDD);
    m_pTouchPanel->ShowWindow(SW_SHOW);
  } else {
    ORDER_MAIN_LOG('e', "OnInitDialog", L"create touch panel failed");
    m_pTouchPanel.reset();
  }
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CDataManager* data = CDataManager::GetInstance();
  // Id 0 means no cashier: both settings then read as 0, which gives the line list.
  const UINT cid = tillsession::Cashier().id;
  const LONG usePtp =
      data != nullptr && cid != 0 ? data->GetCashierSettingLong(cid, CASHIER_SETTING_ORDER_USE_PTP) : 0;
  // The setting alone is not enough: with the setting at 1 but a panel that could not be created,
  // the mode is 0 and the line list shows.
  m_bTouchPanelMode = usePtp != 0 && m_pTouchPanel != nullptr ? 1 : 0;
  // The two elements get opposite flags from the one mode, so exactly one of them takes the place
  // of the lines.
  qvsSetElementVisible(m_hWnd, nullptr, ids::kTouchPanel, m_bTouchPanelMode, nullptr, 0);
  qvsSetElementVisible(m_hWnd, nullptr, ids::kLineList, !m_bTouchPanelMode, nullptr, 0);
  m_bAlwaysUpdateCustomer =
      data != nullptr && cid != 0
          ? data->GetCashierSettingLong(cid, CASHIER_SETTING_ORDER_ALWAYS_UPDATE_CUSTOMER)
          : 0;
  return TRUE;
}

// Enter in the dialog means pay. The base OnOK is not called, since it would end the dialog and so
// hide the view.
void CDlgOrderMain::OnOK() {
  if (CanPay()) GoPay();
}

// Escape does not close the view.
void CDlgOrderMain::OnCancel() {}

int CDlgOrderMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  ORDER_MAIN_LOG('i', "OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate, static_cast<void*>(pOther));
  // A search left behind would open again over the tiles when the view comes back.
  if (!bActivate) ClearProductSearch();
  // An order with id 0 is neither saved nor reloaded. A stored one is saved on leaving if it has
  // unsaved changes, and read again on return, so that what changed while another view was up is
  // shown.
  if (m_order.id != 0) {
    if (!bActivate) {
      if (m_bDirty) SaveOrder();
    } else {
      ReloadOrder();
    }
  }
  // The tiles carry their own copies of price and stock, so the open category is read again too; 0
  // means no category has been loaded yet.
  if (bActivate && m_bTouchPanelMode && m_pTouchPanel != nullptr && m_pTouchPanel->GetCurrentCategory() != 0)
    m_pTouchPanel->LoadCategoryProducts(m_pTouchPanel->GetCurrentCategory());
  if (CWnd* edit = GetDlgItem(ids::kEditProduct)) edit->SetFocus();
  return 1;
}

// The panel picks its categories by the session's business, which a log-in can change, so they are
// reloaded before the first order starts.
void CDlgOrderMain::OnLogin() {
  if (m_pTouchPanel != nullptr) m_pTouchPanel->ReloadCategories();
  NewOrder();
}

BOOL CDlgOrderMain::CanLogout() {
  if (!m_bOrderOpen) return TRUE;
  // Any non-zero result of CloseOrder vetoes the log-out, and the order stays on screen.
  if (CloseOrder() != 0) {
    MessageBox(L"无法关闭当前订单！");
    return FALSE;
  }
  return TRUE;
}

BOOL CDlgOrderMain::GetStatusText(CString& text) {
  // With no open order the text is left as the caller passed it; the result is TRUE either way.
  if (m_bOrderOpen)
    text = m_order.oIsPaid ? L"订单已经完成，回车或扫描进行新订单" : L"请扫描商品条码或输入商品代码";
  return TRUE;
}

LRESULT CDlgOrderMain::OnKickIdle(WPARAM, LPARAM) {
  // Runs the ON_UPDATE_COMMAND_UI handlers below, so no method that changes the order has to touch
  // the buttons itself. Returning 0 asks for no further idle calls.
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// --- grid notifications ---

void CDlgOrderMain::OnGridDblClick(NMHDR* pNotify, LRESULT* pResult) {
  const auto* notice = reinterpret_cast<const NM_GRIDVIEW*>(pNotify);
  if (pResult != nullptr) *pResult = 0;
  // Rows below the fixed count are headers and carry no line; a double click there does nothing.
  if (notice->iRow < m_grid.GetFixedRowCount()) return;
  if (COrderProduct* line = m_grid.GetRowLine(notice->iRow)) PromptChangeOrderProduct(line);
}

void CDlgOrderMain::OnGridSelChanged(NMHDR* pNotify, LRESULT* pResult) {
  const auto* notice = reinterpret_cast<const NM_GRIDVIEW*>(pNotify);
  if (pResult != nullptr) *pResult = 0;
  if (!m_bOrderOpen || notice->iRow < m_grid.GetFixedRowCount()) return;
  if (COrderProduct* line = m_grid.GetRowLine(notice->iRow))
    ShowCurrentProduct(line);
  else
    ShowNoCurrentProduct();
}

// --- commands ---

void CDlgOrderMain::OnCmdNewOrder() { NewOrder(); }
void CDlgOrderMain::OnCmdCancelOrder() { CancelOrder(); }
void CDlgOrderMain::OnCmdRefresh() {
  // The panel falls back to its first category here, because ReloadCategories rebuilds the bar and
  // selects its first item.
  if (m_pTouchPanel != nullptr) m_pTouchPanel->ReloadCategories();
  ReloadOrder();
}
void CDlgOrderMain::OnCmdRecalculate() { Recalculate(); }

void CDlgOrderMain::OnCmdPay() {
  if (CanPay()) GoPay();
}

void CDlgOrderMain::OnCmdEndOrder() { EndOrder(); }

void CDlgOrderMain::OnCmdTouchPanel() {
  if (m_bTouchPanelMode)
    ShowLineList();
  else
    ShowTouchPanel();
}

void CDlgOrderMain::OnCmdPrintBill() {
  if (!m_bOrderOpen) return;
  if (CPrintManager* print = CPrintManager::GetInstance()) {
    const DWORD ret = print->PrintBill(m_order.id, m_hWnd);
    if (ret != 0) ORDER_MAIN_LOG('e', "OnCmdPrintBill", L"print bill fail:ret=%d,oid=%u", ret, m_order.id);
  }
}

// Kitchen bills are printed only from here: the cashier picks the printers
// and lines (or everything) in the chooser; they print on a worker.
void CDlgOrderMain::OnCmdKitchenPrint() {
  // Tested again although the button is greyed without an order, since a command can arrive by
  // other ways than the button.
  if (!m_bOrderOpen) return;
  if (MessageBox(L"该清单会被送到厨房打印，请确认？", L"送单打印确认", MB_OKCANCEL) != IDOK) return;
  const UINT stationId = tillsession::Station().id;
  CDlgPrintOrderProduct chooser(stationId, m_order.id, this);
  if (chooser.DoModal() != IDOK) return;
  // The job gets its own copies of ids and note, because the chooser ends with this function while
  // the printing goes on. The window handle tells the worker where to post the outcome.
  KitchenSend send;
  send.orderId = m_order.id;
  send.all = chooser.m_bAll != 0;
  for (INT_PTR i = 0; i < chooser.m_lineIds.GetSize(); ++i) send.lineIds.push_back(chooser.m_lineIds[i]);
  for (INT_PTR i = 0; i < chooser.m_printerIds.GetSize(); ++i)
    send.printerIds.push_back(chooser.m_printerIds[i]);
  send.note = chooser.m_strText.GetString();
  send.owner = m_hWnd;
  // The job is moved away here, so the log line takes its values from the order and the chooser,
  // not from send.
  if (!m_kitchen.Send(std::move(send)))
    ORDER_MAIN_LOG('e', "OnCmdKitchenPrint", L"print kitchen bill fail:oid=%u,all=%d", m_order.id,
                   chooser.m_bAll);
}

// --- command states ---

void CDlgOrderMain::OnUpdateCmdAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
void CDlgOrderMain::OnUpdateCmdOrderOpen(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bOrderOpen); }

void CDlgOrderMain::OnUpdateCmdCancelOrder(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_bOrderOpen && m_order.oCancelable);
}

void CDlgOrderMain::OnUpdateCmdRecalculate(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_bOrderOpen && m_order.CanCalc());
}
void CDlgOrderMain::OnUpdateCmdPay(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bOrderOpen && CanPay()); }

void CDlgOrderMain::OnUpdateCmdEndOrder(CCmdUI* pCmdUI) {
  // Ending needs a stored, paid order that is not temporary; a paid order with oIsTemp set keeps
  // the button grey.
  pCmdUI->Enable(m_bOrderOpen && m_order.id != 0 && !m_order.oIsTemp && m_order.oIsPaid);
}

void CDlgOrderMain::OnUpdateCmdBindRoom(CCmdUI* pCmdUI) {
  // A room can be bound once: as soon as oRoomId is set the command is disabled.
  pCmdUI->Enable(m_bOrderOpen && m_order.id != 0 && m_order.oRoomId == 0);
}

void CDlgOrderMain::ReloadChangedOrder(UINT orderId) {
  __LogOutputA('i', L"CMatrixForm", this, "CMatrixForm::MTX_ALL_ORDER_CHANGED", __LINE__,
               L"update CDlgOrderMain on api notify order changed:oid=%u", orderId);
  // The reload is of the view's own order; the id passed in goes to the log only.
  ReloadOrder();
}
