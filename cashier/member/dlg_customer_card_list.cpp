/*
 * Shows a member's usable cards and coupons page by page and fetches them again from the cloud on
 * request. The member view calls SetMember, then ClearBusy and Reload; Reload builds the filter in
 * m_query, counts the matches and lets LoadPage read page 0 through a database cursor, one row per
 * card. RefreshFromCloud just starts a task: its end arrives later as WM_FILE_TASK_NOTIFY, and a
 * success leads back into Reload. LoadPage reuses m_query, so Reload has to run first whenever the
 * member changes.
 */
#include "cashier/member/dlg_customer_card_list.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/member/card_texts.h"
#include "cashier/member/dlg_customer_card_detail.h"
#include "cashier/skin_ids/dlg_customer_card_list_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/records/card.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "sync/members/card_sync_manager.h"
#include "sync/members/card_tasks.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_customer_card_list;

IMPLEMENT_DYNAMIC(CDlgCustomerCardList, CDialogEx)

BEGIN_MESSAGE_MAP(CDlgCustomerCardList, CPager<CDialogEx>)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_NOTIFY(NM_DBLCLK, ids::kListCards, OnListDblClick)
ON_COMMAND(ids::kCmdQuery, OnCmdQuery)
ON_COMMAND(ids::kCmdRefresh, OnCmdRefresh)
ON_UPDATE_COMMAND_UI(ids::kCmdQuery, OnUpdateQuery)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateRefresh)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgCustomerCardList";
// Must equal the ftKind of the task that ListCustomerCard starts: OnFileTaskNotify drops other
// kinds, and a mismatch would leave m_bBusy set.
constexpr wchar_t kListTaskKind[] = L"ListCustomerCard";

CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

// The order here fixes the column numbers that AppendRow writes by literal index, 0 to 5, so a
// column moved or inserted needs the same change there. The widths add up to 64+120+60+48+160+110
// = 562, which leaves 13 pixels for any widening.
const struct {
  const wchar_t* title;
  int width;
} kColumns[] = {
    // within the panel's 575 pixels: no column behind a scroll
    {L"类型", 64}, {L"标题", 120}, {L"状态", 60}, {L"次数", 48}, {L"使用期间", 160}, {L"代码", 110},
};

}  // namespace

CDlgCustomerCardList::CDlgCustomerCardList() : CPager<CDialogEx>(IDD, nullptr) {}
CDlgCustomerCardList::~CDlgCustomerCardList() = default;

// Creates the panel modeless; the parent is given here because the constructor passes none.
BOOL CDlgCustomerCardList::CreatePanel(CWnd* pParent) { return CDialogEx::Create(IDD, pParent); }

// A failed skin or a missing list control is logged and the set-up goes on, which is why the
// methods that touch m_list at load time test its window handle first.
BOOL CDlgCustomerCardList::OnInitDialog() {
  CPager<CDialogEx>::OnInitDialog();
  // The member view's skin finds the panel by this text.
  SetWindowText(L"customer.cardlist");
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  if (code != 0) UI_LOG('e', kTag, "CDlgCustomerCardList::OnInitDialog", L"skin window fail:ret=%d", code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  if (!m_list.SubclassDlgItem(ids::kListCards, this))
    UI_LOG('e', kTag, "CDlgCustomerCardList::OnInitDialog", L"no card list:id=%d", ids::kListCards);
  // Needs the list control subclassed just before: without its window SetupColumns returns with
  // nothing done.
  SetupColumns();
  InitPager();
  return TRUE;
}

void CDlgCustomerCardList::SetupColumns() {
  if (m_list.GetSafeHwnd() == nullptr) return;
  int column = 0;
  for (const auto& c : kColumns) m_list.InsertColumn(column++, c.title, LVCFMT_LEFT, c.width);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                          LVS_EX_DOUBLEBUFFER);
}

// Stores the member without reading anything; the caller follows with Reload. The pointer serves
// here merely as a "member present" test, while queries and tasks use the copied ids.
void CDlgCustomerCardList::SetMember(const CCustomer* pCustomer, UINT bid, UINT cid) {
  m_pCustomer = pCustomer;
  m_nBusinessId = bid;
  m_nCustomerId = cid;
}

UINT CDlgCustomerCardList::LoggedInUserId() const { return tillsession::User().id; }

BOOL CDlgCustomerCardList::PreTranslateMessage(MSG* pMsg) {
  // No scanner here: a code typed into the list means nothing.
  if (TranslateListKeys(pMsg, ids::kListCards, FALSE)) return TRUE;
  return CPager<CDialogEx>::PreTranslateMessage(pMsg);
}

// --- the rows ---

LPCTSTR CDlgCustomerCardList::ExtraCondition() const {
  // Turns an empty condition into a null pointer, so the count and the page query receive no extra
  // condition rather than an empty one.
  return m_strExtraCondition.IsEmpty() ? nullptr : m_strExtraCondition.GetString();
}

// The rows are removed before the member is checked, so a call without a member still clears the
// previous member's cards from the screen.
DWORD CDlgCustomerCardList::Reload() {
  const char* const fn = "CDlgCustomerCardList::Reload";
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  if (m_pCustomer == nullptr || m_nCustomerId == 0) return RESULT_INVALID_PARAM;
  UpdateData(TRUE);
  m_strExtraCondition.Empty();
  m_query = CCustomerCard();
  m_query.ccCustomerId = m_nCustomerId;
  m_query.ccUsable = 1;
  m_query.m_ullMask = CustomerCardCol::kAll;
  // m_ullWhere names the fields whose values above act as the filter: this customer id and
  // ccUsable = 1. LoadPage changes just the column mask, so the count and the pages select by the
  // same filter.
  m_query.m_ullWhere = CustomerCardCol::ccCustomerId | CustomerCardCol::ccUsable;

  ResetPager();
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  // A page size taken over from the panel is stored as a setting of the member's business. A
  // failed save is logged and does not stop the reload, which goes on with the new size.
  if (ReadPageSize()) {
    const DWORD ret =
        data->SetSettingLong(&m_nBusinessId, SETTING_ADMIN_ORDERS_PER_PAGE, static_cast<LONG>(m_nPageSize));
    if (ret != RESULT_OK) UI_LOG('e', kTag, fn, L"save page size fail:ret=%u", ret);
  }

  LONG total = 0;
  const DWORD ret = data->GetCustomerCardCount(m_query, ExtraCondition(), total);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"get customer card count fail=%d\n", static_cast<int>(ret));
    return ret;
  }
  UI_LOG('i', kTag, fn, L"get customer card count=%u\n", static_cast<UINT>(total));
  // When the pager reports nothing to load, the list stays as emptied at the top of this method.
  if (SetPagerTotal(static_cast<UINT>(total))) LoadPage(0);
  return RESULT_OK;
}

DWORD CDlgCustomerCardList::LoadPage(UINT nPage) {
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ShowPage(nPage);
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_OK;
  CCard definition;
  // The definition supplies just what a row shows of it, its type and title; the other columns
  // come from the member's own card.
  definition.m_ullMask = CardCol::id | CardCol::cType | CardCol::cTitle;
  m_query.m_ullMask = CustomerCardCol::kAll;
  // The last numbers are the row count and the offset: with 20 rows per page, page 2 starts at
  // offset 40.
  CDBSmartQuery* cursor =
      data->StartGetCustomerCardEx(m_query, definition, static_cast<int>(m_nPageSize),
                                   static_cast<int>(m_nPageSize * nPage), ExtraCondition());
  // A null cursor is not by itself an error, so LastCursorFailed decides whether it is logged.
  // There is nothing to close in this case; a cursor that was opened must reach EndQuery below.
  if (cursor == nullptr) {
    if (data->LastCursorFailed())
      UI_LOG('e', kTag, "CDlgCustomerCardList::LoadPage", L"get customer card fail:page=%u", nPage);
    return RESULT_OK;
  }
  CCustomerCard card;
  card.m_ullMask = m_query.m_ullMask;
  while (data->GetNextCustomerCardEx(cursor, card, definition)) AppendRow(card, definition);
  data->EndQuery(cursor);
  return RESULT_OK;
}

// Adds one card at the end. Without a config manager the type and status texts stay empty, but the
// row is still added.
void CDlgCustomerCardList::AppendRow(const CCustomerCard& card, const CCard& definition) {
  CConfigManager* config = CConfigManager::GetInstance();
  CString type, status;
  if (config != nullptr) {
    config->GetCardType(definition.cType, type);
    config->GetCustomerCardStatus(card.ccStatus, status);
  }
  const int row = m_list.InsertItem(m_list.GetItemCount(), type);
  if (row < 0) return;
  m_list.SetItemText(row, 1, definition.cTitle);
  m_list.SetItemText(row, 2, status);
  m_list.SetItemText(row, 3, PelkCardUseCount(card));
  m_list.SetItemText(row, 4, PelkCardDuration(card));
  m_list.SetItemText(row, 5, card.ccCode);
  // The card's id travels with the row; OnListDblClick reads it back to open the right card.
  m_list.SetItemData(row, card.id);
}

void CDlgCustomerCardList::OnListDblClick(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  // A double click on the empty area below the rows gives iItem -1 and opens nothing.
  const int row = reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem;
  if (row < 0 || row >= m_list.GetItemCount()) return;
  CDlgCustomerCardDetail detail(static_cast<UINT>(m_list.GetItemData(row)), this);
  detail.DoModal();
}

// --- commands ---

void CDlgCustomerCardList::OnCmdQuery() { Reload(); }

void CDlgCustomerCardList::OnCmdRefresh() { RefreshFromCloud(); }

void CDlgCustomerCardList::OnUpdateQuery(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// The busy flag is not looked at here: a click during a running refresh is turned away by
// RefreshFromCloud.
void CDlgCustomerCardList::OnUpdateRefresh(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pCustomer != nullptr && m_nCustomerId != 0);
}

DWORD CDlgCustomerCardList::RefreshFromCloud() {
  if (m_bBusy || m_pCustomer == nullptr || m_nCustomerId == 0) return RESULT_ALREADY_RUNNING;
  CMyUIManager* ui = Ui();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  const DWORD ret =
      CCustomerCardSyncManager::ListCustomerCard(LoggedInUserId(), m_nCustomerId, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgCustomerCardList::RefreshFromCloud",
           L"list customer card fail:ret=%d,cid=%u,error=%s", static_cast<int>(ret), m_nCustomerId,
           error.GetString());
    if (ui != nullptr) ui->ShowFloatMsg(L"会员卡券刷新失败！", TRUE, TRUE);
    return ret;
  }
  // Set after the task has started, so a failed start can be tried again at once. The flag falls
  // when the task for this member ends, or through ClearBusy when the view changes to another
  // member.
  m_bBusy = 1;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在刷新会员卡券，请稍后...", FALSE, FALSE);
  return ret;
}

LRESULT CDlgCustomerCardList::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  // The kind is tested before the cast because other transfer tasks can arrive through the same
  // message.
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kListTaskKind) return 0;
  auto* list = dynamic_cast<CListCustomerCardTask*>(task);
  // The end of a refresh for a member no longer shown changes nothing here.
  if (list == nullptr || list->GetCustomerCard().ccCustomerId != m_nCustomerId) return 0;
  m_bBusy = 0;
  UI_LOG('i', kTag, "CDlgCustomerCardList::OnFileTaskNotify", L"list customer card end:ret=%d,cid=%u",
         static_cast<int>(task->GetResult()), m_nCustomerId);
  CMyUIManager* ui = Ui();
  // After a failure the rows stay as they were; after a success Reload counts again and returns to
  // page 0.
  if (task->GetResult() != RESULT_OK) {
    CString text;
    text.Format(L"会员卡券刷新失败：%s", task->GetError().GetString());
    if (ui != nullptr) ui->ShowFloatMsg(text, TRUE, FALSE);
    return 0;
  }
  if (ui != nullptr) ui->ShowFloatMsg(L"会员卡券刷新成功", TRUE, FALSE);
  Reload();
  return 0;
}
