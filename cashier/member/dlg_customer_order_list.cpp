/*
 * Lists one member's orders in pages and opens or prints the selected one. Reload turns the member
 * id and the controls into m_query and m_range.m_condition, counts the matches and hands the total
 * to the pager; LoadPage then fills the list from those two stored values. Each row carries its
 * order id as item data, which the double click, the menu commands and the command states read
 * back. SetMember only stores ids, so a Reload has to follow it before the rows change.
 */
#include "cashier/member/dlg_customer_order_list.h"

#include "cashier/base/cashier_resources.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/orderlist/order_list_rows.h"
#include "cashier/skin_ids/dlg_customer_order_list_ids.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/list_columns.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/order_views.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "database/bound_statement.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_customer_order_list;

IMPLEMENT_DYNAMIC(CDlgCustomerOrderList, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgCustomerOrderList, CPager<CDialogEx>)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_NOTIFY(NM_DBLCLK, ids::kListOrders, OnListDblClick)
ON_NOTIFY(NM_RCLICK, ids::kListOrders, OnListRightClick)
ON_COMMAND(ids::kCmdQuery, OnCmdQuery)
ON_COMMAND(ids::kCmdRefresh, OnCmdQuery)
ON_COMMAND(ids::kCmdViewOrder, OnCmdViewOrder)
ON_COMMAND(ids::kCmdPrintBill, OnCmdPrintBill)
ON_UPDATE_COMMAND_UI(ids::kCmdQuery, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdViewOrder, OnUpdateSelected)
ON_UPDATE_COMMAND_UI(ids::kCmdPrintBill, OnUpdateSelected)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgCustomerOrderList";

}  // namespace

CDlgCustomerOrderList::CDlgCustomerOrderList() : CPager<CDialogEx>(IDD, nullptr) {}
CDlgCustomerOrderList::~CDlgCustomerOrderList() = default;

// Creating the window runs OnInitDialog before this returns, and so the first Reload too. Without
// an earlier SetMember that first list is the one for member id 0.
BOOL CDlgCustomerOrderList::CreatePanel(CWnd* pParent) { return CDialogEx::Create(IDD, pParent); }

BOOL CDlgCustomerOrderList::OnInitDialog() {
  // The member view's skin finds the panel by this text.
  SetWindowText(L"customer.orderlist");
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  if (code != 0) UI_LOG('e', kTag, "CDlgCustomerOrderList::OnInitDialog", L"skin window fail:ret=%d", code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CPager<CDialogEx>::OnInitDialog();
  if (!m_list.SubclassDlgItem(ids::kListOrders, this))
    UI_LOG('e', kTag, "CDlgCustomerOrderList::OnInitDialog", L"no order list:id=%d", ids::kListOrders);

  // Both ids must be set before LoadFilter, which does nothing for business 0 and loads the filter
  // by cashier id. A business id given to SetMember before the window exists is replaced here; the
  // member id is kept.
  m_nBusinessId = tillsession::Business().id;
  m_nCashierId = tillsession::Cashier().id;
  LoadFilter();
  PelkSetupOrderListColumns(m_layout, m_list, &m_nBusinessId);
  if (m_list.GetSafeHwnd() != nullptr)
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                            LVS_EX_DOUBLEBUFFER);
  // The cashier's page size has to be in place before InitPager and the first Reload. Without a
  // data manager m_nPageSize keeps the value it had.
  if (CDataManager* data = CDataManager::GetInstance())
    m_nPageSize = COrderListFilter::LoadPageSize(*data, m_nCashierId);
  InitPager();
  // Comes last because it reads the filter back from the controls, which LoadFilter has filled by
  // now, and needs the subclassed list and its columns for the rows.
  Reload();
  return TRUE;
}

// Until the caller reloads, m_query still holds the former member, so turning pages goes on
// showing that member's orders.
void CDlgCustomerOrderList::SetMember(UINT bid, UINT cid) {
  m_nBusinessId = bid;
  m_nCustomerId = cid;
}

int CDlgCustomerOrderList::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  UI_LOG('i', kTag, "CDlgCustomerOrderList::OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate,
         static_cast<void*>(pOther));
  // Orders may have changed while another view was in front, so coming back counts and reads them
  // again, starting at page 0. Deactivation leaves the list as it is.
  if (bActivate) Reload();
  return 1;
}

BOOL CDlgCustomerOrderList::PreTranslateMessage(MSG* pMsg) {
  // Nothing is scanned here: Enter only moves the pager or reloads.
  if (TranslateListKeys(pMsg, ids::kListOrders, FALSE)) return TRUE;
  return CPager<CDialogEx>::PreTranslateMessage(pMsg);
}

LRESULT CDlgCustomerOrderList::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// --- filter ---

void CDlgCustomerOrderList::LoadFilter() {
  // The saved filter belongs to a cashier of a known business.
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || m_nBusinessId == 0) return;
  m_range.Load(*data, m_nCashierId);
  WriteControls();
}

void CDlgCustomerOrderList::ReadControls() {
  // If the number field is missing, the last number read stays in force.
  if (HWND edit = ::GetDlgItem(m_hWnd, ids::kEditNumber)) m_strNumber = PelkWindowText(edit);
  m_range.ReadControls(m_hWnd);
}

void CDlgCustomerOrderList::WriteControls() {
  ::SetDlgItemTextW(m_hWnd, ids::kEditNumber, m_strNumber);
  m_range.WriteControls(m_hWnd);
}

DWORD CDlgCustomerOrderList::Reload() {
  const char* const fn = "CDlgCustomerOrderList::Reload";
  // The old rows go before anything can fail, so an error below leaves an empty list and not
  // another member's orders.
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ReadControls();
  m_strExtraCondition.Empty();

  // Before a member is shown, the member id 0 lists the orders without one.
  m_query = COrder();
  m_query.m_ullMask = OrderCol::kAll;
  m_query.oCustomerId = m_nCustomerId;
  // m_ullWhere names the fields of m_query that act as conditions. With member 7 and an empty
  // number field only oCustomerId = 7 applies; with "A15" typed, oNumber = "A15" must match as
  // well.
  m_query.m_ullWhere = OrderCol::oCustomerId;
  if (!m_strNumber.IsEmpty()) {
    m_query.oNumber = m_strNumber;
    m_query.m_ullWhere |= OrderCol::oNumber;
  }
  m_range.BuildCondition();

  ResetPager();
  // A page size typed into the field is used for this list from now on; the
  // saved one is the order manager's to change.
  ReadPageSize();

  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  LONG total = 0;
  // The count takes the same query and condition as LoadPage, so the pager's total agrees with the
  // rows the pages are cut from.
  const DWORD ret = data->GetOrderCount(m_query, &m_range.m_condition, CDBStatement(), total);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"get user count fail=%d\n", static_cast<int>(ret));
    return ret;
  }
  UI_LOG('i', kTag, fn, L"get user count=%u\n", static_cast<UINT>(total));
  // When SetPagerTotal returns false no page is read, and the list stays empty as cleared above.
  if (SetPagerTotal(static_cast<UINT>(total))) LoadPage(0);
  return RESULT_OK;
}

// Works from the query of the last Reload and does not read the controls, so a filter edited but
// not yet queried has no effect on turning pages.
DWORD CDlgCustomerOrderList::LoadPage(UINT nPage) {
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ShowPage(nPage);
  if (m_list.GetSafeHwnd() == nullptr) return RESULT_OK;
  // The callback runs once per order and appends a row, using the index InsertItem returns for the
  // texts and the item data. An order whose row can't be inserted is skipped and the rest still
  // follow.
  const DWORD ret = PelkForEachOrderOfPage(m_query, m_range.m_condition, CDBStatement(), m_layout,
                                           m_nPageSize, nPage, [this](const COrder& order) {
                                             CString id;
                                             id.Format(L"%u", order.id);
                                             const int row = m_list.InsertItem(m_list.GetItemCount(), id);
                                             if (row < 0) return;
                                             PelkSetOrderRowTexts(m_list, row, m_layout, order);
                                             // GetRowOrderId depends on this value, so the id is
                                             // found whatever the column layout shows.
                                             m_list.SetItemData(row, order.id);
                                           });
  if (ret != RESULT_OK)
    UI_LOG('e', kTag, "CDlgCustomerOrderList::LoadPage", L"get order page fail:ret=%u,page=%u", ret, nPage);
  // A failed page read is logged only; Reload's result reports the count, not the page.
  return RESULT_OK;
}

// --- rows and actions ---

UINT CDlgCustomerOrderList::GetRowOrderId(int row) const {
  // Takes -1 as well, which list notifications and GetNextItem use for "no row", and answers 0 for
  // it. In a list of 3 rows, 0 to 2 are valid and 3 gives 0.
  if (m_list.GetSafeHwnd() == nullptr || row < 0 || row >= m_list.GetItemCount()) return 0;
  return static_cast<UINT>(m_list.GetItemData(row));
}

UINT CDlgCustomerOrderList::GetSelectedOrderId() const {
  if (m_list.GetSafeHwnd() == nullptr) return 0;
  // The search starts at -1, before the first row, so with several rows selected the topmost one
  // counts.
  return GetRowOrderId(m_list.GetNextItem(-1, LVNI_SELECTED));
}

void CDlgCustomerOrderList::OnListDblClick(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  // A double click below the rows names no order.
  if (const UINT oid = GetRowOrderId(reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem))
    OpenOrderInOrderView(oid);
}

void CDlgCustomerOrderList::OnListRightClick(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  // The order list's menu: only "查看订单" and "打印小票" have handlers here.
  if (!PelkTrackRowMenu(this, IDR_MENU_ORDER_LIST))
    UI_LOG('e', kTag, "CDlgCustomerOrderList::OnListRightClick", L"load menu fail:id=%u",
           IDR_MENU_ORDER_LIST);
}

void CDlgCustomerOrderList::OnCmdQuery() { Reload(); }

void CDlgCustomerOrderList::OnCmdViewOrder() {
  // Loading order 0 would only close the order the order view holds.
  if (const UINT oid = GetSelectedOrderId()) OpenOrderInOrderView(oid);
}

void CDlgCustomerOrderList::OnCmdPrintBill() {
  const UINT oid = GetSelectedOrderId();
  CPrintManager* printer = CPrintManager::GetInstance();
  if (printer == nullptr) return;
  const DWORD ret = printer->PrintBill(oid, m_hWnd);
  if (ret != RESULT_OK)
    UI_LOG('e', kTag, "CDlgCustomerOrderList::OnCmdPrintBill", L"print bill fail:ret=%u,oid=%u", ret, oid);
}

void CDlgCustomerOrderList::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Viewing and printing need an order, so both commands are greyed while no row is selected, for
// example just after a reload.
void CDlgCustomerOrderList::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedOrderId() != 0); }
