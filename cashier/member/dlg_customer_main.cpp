/*
 * Finds a member by a typed key and keeps the member, card and order panels showing the same one.
 * FindMember looks in the local data first and asks the server when the member is not there;
 * RefreshMember asks the server for the member already shown. The server's answer arrives later in
 * OnFileTaskNotify, which matches it against m_nRemoteMode and the pending id or key, then loads
 * the stored row through ShowMemberById. Results are shown through ShowMember, which passes
 * m_customer to the panels and reloads the lists when the member has changed.
 */
#include "cashier/member/dlg_customer_main.h"
#include "cashier/base/till_session.h"
#include "cashier/ui/edit_windows.h"

#include "cashier/base/till_skin.h"
#include "cashier/member/dlg_customer_card_list.h"
#include "cashier/member/dlg_customer_info.h"
#include "cashier/member/dlg_customer_order_list.h"
#include "cashier/skin_ids/dlg_customer_main_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/members/member_tasks.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_customer_main;

// Lets the framework create the view from its runtime class, which needs the constructor without
// parameters.
IMPLEMENT_DYNCREATE(CDlgCustomerMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgCustomerMain, CDlgMainPanel)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgCustomerMain";
// Answers to a search and to a refresh are both accepted under this kind; m_nRemoteMode tells them
// apart.
constexpr wchar_t kMemberTaskKind[] = L"SyncGetCustomer";

CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

}  // namespace

CDlgCustomerMain::CDlgCustomerMain() : CDlgMainPanel(IDD, nullptr) {}
CDlgCustomerMain::~CDlgCustomerMain() = default;

BOOL CDlgCustomerMain::OnInitDialog() {
  CDlgMainPanel::OnInitDialog();
  // The panels first: the view's skin places them by their window texts.
  m_pInfo = std::make_unique<CDlgCustomerInfo>(this);
  m_pCardList = std::make_unique<CDlgCustomerCardList>();
  m_pOrderList = std::make_unique<CDlgCustomerOrderList>();
  if (!m_pInfo->CreatePanel() || !m_pCardList->CreatePanel(this) || !m_pOrderList->CreatePanel(this))
    UI_LOG('e', kTag, "CDlgCustomerMain::OnInitDialog", L"create panel fail");
  // The panel keeps this address for as long as it lives. That works because m_customer is a
  // member of the view and is replaced by assignment, so its address does not change.
  m_pInfo->SetMember(&m_customer);
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  return TRUE;
}

// The panel objects go before the base call, because the framework's last step there may delete
// the view itself. From here on the pointers are null, which the other methods test for.
void CDlgCustomerMain::OnNcDestroy() {
  m_pInfo.reset();
  m_pCardList.reset();
  m_pOrderList.reset();
  CDlgMainPanel::OnNcDestroy();
}

int CDlgCustomerMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  UI_LOG('i', kTag, "CDlgCustomerMain::OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate,
         static_cast<void*>(pOther));
  return 1;
}

// Each panel is a window with its own update handlers, so updating the view's buttons alone would
// leave the panels' buttons stale. A panel whose creation failed still has an object but no
// window, hence the second test.
LRESULT CDlgCustomerMain::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  // The panels' buttons (member commands, list commands) follow their own handlers.
  for (CWnd* panel : {static_cast<CWnd*>(m_pInfo.get()), static_cast<CWnd*>(m_pCardList.get()),
                      static_cast<CWnd*>(m_pOrderList.get())})
    if (panel != nullptr && panel->GetSafeHwnd() != nullptr) qvsUpdateCmdUI(panel->GetSafeHwnd(), 1);
  return 0;
}

// The view and its base get the first chance; the member panel is asked only about commands they
// leave unhandled. The two list panels are not part of this route.
BOOL CDlgCustomerMain::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CDlgMainPanel::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // The main window's commands reach the member panel through the view.
  return m_pInfo != nullptr && m_pInfo->GetSafeHwnd() != nullptr &&
         m_pInfo->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

UINT CDlgCustomerMain::LoggedInUserId() const { return tillsession::User().id; }

// --- the search field ---

BOOL CDlgCustomerMain::PreTranslateMessage(MSG* pMsg) {
  HWND search = ::GetDlgItem(m_hWnd, ids::kEditSearch);
  // Escape is swallowed so that the dialog's default cancel handling never sees it.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // With the focus in the search field its text is taken; otherwise whatever m_strSearch already
    // holds is searched for. It is emptied afterwards, so a second Enter elsewhere does not repeat
    // the search.
    if (search != nullptr && ::GetFocus() == search) m_strSearch = PelkWindowText(search);
    if (!m_strSearch.IsEmpty()) FindMember(m_strSearch);
    m_strSearch.Empty();
    return TRUE;
  }
  if (pMsg->message == WM_CHAR && pMsg->hwnd == search && PelkIsEditWindow(pMsg->hwnd)) {
    // While the server is being asked, typed characters are dropped and the field keeps the key
    // that was sent.
    if (m_nInputState == INPUT_WAITING) return TRUE;
    // The first character after a result starts a new key: with 1001 in the field, typing 2 leaves
    // 2 and not 10012. The character itself still goes on to the field below.
    if (m_nInputState == INPUT_RESULT) {
      ::SetWindowTextW(search, L"");
      m_nInputState = INPUT_IDLE;
    }
  }
  return CDlgMainPanel::PreTranslateMessage(pMsg);
}

// Returns RESULT_OK both for a member found locally and for a server query that has merely
// started; in the second case the member appears once OnFileTaskNotify gets the answer.
DWORD CDlgCustomerMain::FindMember(LPCWSTR key) {
  const char* const fn = "CDlgCustomerMain::FindMember";
  if (m_nInputState == INPUT_WAITING) {
    AfxMessageBox(L"系统处理中，请稍后");
    return RESULT_ALREADY_RUNNING;
  }
  if (key == nullptr || *key == L'\0') return RESULT_INVALID_PARAM;
  // A copy of its own, so the key no longer depends on the caller's buffer; it is also kept as the
  // pending key.
  const CString text(key);
  ::SetDlgItemTextW(m_hWnd, ids::kEditSearch, text);

  CCustomer member;
  member.m_ullMask = CustomerCol::kAll;
  DWORD ret = CCustomerSyncManager::FindCustomer(text, member);
  if (ret == RESULT_OK) {
    m_customer = member;
    m_nInputState = INPUT_RESULT;
    ShowMember();
    return RESULT_OK;
  }
  // Only "not found" leads on to the server; other errors end the search here.
  if (ret != RESULT_NOT_EXIST) {
    // A failed read says nothing about the member: nothing is shown rather than a stale one.
    UI_LOG('e', kTag, fn, L"find customer fail:ret=%d", static_cast<int>(ret));
    m_nInputState = INPUT_RESULT;
    // The blank record has id 0, so ShowMember also empties the lists. The message comes after it
    // because ShowMember may hide the floating message.
    m_customer = CCustomer();
    ShowMember();
    CString message;
    message.Format(L"查询会员失败(%u)", static_cast<UINT>(ret));
    if (CMyUIManager* ui = Ui()) ui->ShowFloatMsg(message, TRUE, TRUE);
    return ret;
  }

  CMyUIManager* ui = Ui();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  ret = CCustomerSyncManager::RemoteGetCustomerByKey(LoggedInUserId(), text, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"remote get customer fail:ret=%d,error=%s", static_cast<int>(ret),
           error.GetString());
    m_nInputState = INPUT_RESULT;
    if (ui != nullptr) ui->ShowFloatMsg(L"远程查询失败！", TRUE, TRUE);
    return ret;
  }
  // The waiting state is entered after the query has started, so a failed start leaves the field
  // ready for another try. The member's id is not known yet, so the answer is matched by key and
  // the pending id is 0.
  m_nRemoteMode = REMOTE_FIND;
  m_nInputState = INPUT_WAITING;
  m_nPendingId = 0;
  m_strPendingKey = text;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在向服务器查询，请稍后...", FALSE, FALSE);
  return ret;
}

// Unlike a search, a refresh leaves m_nInputState alone, so another member can be looked up
// meanwhile.
DWORD CDlgCustomerMain::RefreshMember() {
  if (m_customer.id == 0) return RESULT_ALREADY_RUNNING;
  CMyUIManager* ui = Ui();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  const DWORD ret =
      CCustomerSyncManager::RemoteGetCustomer(LoggedInUserId(), m_customer.id, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgCustomerMain::RefreshMember", L"remote get customer fail:ret=%d,cid=%u,error=%s",
           static_cast<int>(ret), m_customer.id, error.GetString());
    if (ui != nullptr) ui->ShowFloatMsg(L"刷新失败！", TRUE, FALSE);
    return ret;
  }
  m_nRemoteMode = REMOTE_REFRESH;
  m_nPendingId = m_customer.id;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在刷新，请稍后...", FALSE, FALSE);
  return ret;
}

// Ends the waiting for a search or a refresh. INPUT_RESULT makes the next typed character start a
// new key, and with REMOTE_NONE an answer still to come matches nothing and is dropped.
void CDlgCustomerMain::ClearPending() {
  if (CMyUIManager* ui = Ui()) ui->HideFloatMsg();
  m_nRemoteMode = REMOTE_NONE;
  m_nInputState = INPUT_RESULT;
  m_nPendingId = 0;
  m_strPendingKey.Empty();
}

LRESULT CDlgCustomerMain::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kMemberTaskKind) return 0;
  auto* query = dynamic_cast<CGetCustomerTask*>(task);
  if (query == nullptr) return 0;
  // Only the query still waited for: a late answer to an earlier one is dropped.
  const bool pending = (m_nRemoteMode == REMOTE_REFRESH && query->GetCustomer().id == m_nPendingId) ||
                       (m_nRemoteMode == REMOTE_FIND && query->GetKey() == m_strPendingKey);
  if (!pending) return 0;
  // Has to come before the member is shown: for a refresh of member 42 the pending id would still
  // be 42 and ShowMember would return without drawing the new data. It also hides the waiting
  // message before the outcome is displayed.
  ClearPending();
  UI_LOG('i', kTag, "CDlgCustomerMain::OnFileTaskNotify", L"customer task end:ret=%d,cid=%u",
         static_cast<int>(task->GetResult()), query->GetCustomer().id);
  CMyUIManager* ui = Ui();
  // A failed query leaves the member on screen as it was.
  if (task->GetResult() != RESULT_OK) {
    CString text;
    text.Format(L"刷新失败：%s", task->GetError().GetString());
    if (ui != nullptr) ui->ShowFloatMsg(text, TRUE, FALSE);
    return 0;
  }
  if (ui != nullptr) ui->ShowFloatMsg(L"刷新成功", TRUE, FALSE);
  // For a search this is where the id becomes known; the call below then reads the full row from
  // the local data.
  m_customer.id = query->GetCustomer().id;
  ShowMemberById(0);
  return 0;
}

// --- showing the member ---

DWORD CDlgCustomerMain::ShowMemberById(UINT id) {
  // Id 0 keeps the current member and reads its row again, as the member panel does after a
  // payment or a points dialog.
  if (id != 0) m_customer.id = id;
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  CCustomer member;
  member.id = m_customer.id;
  member.m_ullMask = CustomerCol::kAll;
  member.m_ullWhere = CustomerCol::id;
  const DWORD ret = data->GetCustomer(member);
  // After a failed read the code is returned and the panels are not redrawn.
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgCustomerMain::ShowMemberById", L"query customer fail:ret=%d,cid=%u",
           static_cast<int>(ret), member.id);
    return ret;
  }
  m_customer = member;
  ShowMember();
  return ret;
}

void CDlgCustomerMain::ShowMember() {
  // The member a refresh is under way for stays as shown until it ends.
  if (m_nRemoteMode != REMOTE_NONE && m_customer.id == m_nPendingId) return;
  // Showing another member gives up the query under way: if 42 is being refreshed and 57 is found,
  // the later answer for 42 is ignored. A pending search has id 0, so showing a loaded member ends
  // it too.
  if (m_nRemoteMode != REMOTE_NONE) ClearPending();
  if (m_pInfo != nullptr) {
    m_pInfo->SetMember(&m_customer);
    m_pInfo->UpdateView();
  }
  // The lists reload on a change of member only; a refresh of the same member redraws the member
  // panel and leaves cards, orders and their page alone.
  if (m_pCardList != nullptr && m_pCardList->GetMemberId() != m_customer.id) {
    m_pCardList->SetMember(&m_customer, m_customer.bcBusinessId, m_customer.id);
    // A card refresh still running belongs to the previous member, and the list ignores its end,
    // so the busy flag has to be cleared here or the new member's cards could not be refreshed.
    m_pCardList->ClearBusy();
    if (CMyUIManager* ui = Ui()) ui->HideFloatMsg();
    m_pCardList->Reload();
  }
  if (m_pOrderList != nullptr && m_pOrderList->GetMemberId() != m_customer.id) {
    m_pOrderList->SetMember(m_customer.bcBusinessId, m_customer.id);
    m_pOrderList->Reload();
  }
}
