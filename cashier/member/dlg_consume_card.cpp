/*
 * Sends one redemption to the cloud and holds the dialog until its outcome is known. OnOK starts
 * the call, and its end comes back as a window message that OnFileTaskNotify passes on by task
 * kind. A clear answer is shown at once; one in doubt makes the dialog list the member's cards and
 * compare the stored card with the use count noted before the call. Three flags steer this:
 * running blocks closing, refreshing blocks a second start, and in doubt turns OK into another
 * listing instead of another redemption.
 */
#include "cashier/member/dlg_consume_card.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_consume_card_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/records/customer_card_columns.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"
#include "sync/members/card_sync_manager.h"
#include "sync/members/card_tasks.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_consume_card;

IMPLEMENT_DYNAMIC(CDlgConsumeCard, CDialog)

BEGIN_MESSAGE_MAP(CDlgConsumeCard, CDialog)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgConsumeCard";
// Both kinds are compared with the kind of the ended task. If the consume kind did not match,
// m_bRunning would stay set and OnCancel would refuse to close the dialog.
constexpr wchar_t kConsumeTaskKind[] = L"ConsumeCard";
constexpr wchar_t kListTaskKind[] = L"ListCustomerCard";
constexpr wchar_t kConfirming[] = L"核销结果未知，正在向云端确认卡券...";
constexpr wchar_t kRefreshFailed[] = L"核销结果未知，无法向云端确认，请稍后按确定再次确认";
constexpr wchar_t kFoundConsumed[] = L"云端确认此卡券已核销";
constexpr wchar_t kFoundUnused[] = L"云端确认此卡券未核销，可重新核销";

CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

// The card's row as stored (every column).
DWORD ReadStoredCard(UINT id, CCustomerCard& card) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  card.id = id;
  card.m_ullMask = CustomerCardCol::kAll;
  card.m_ullWhere = CustomerCardCol::id;
  return data->GetCustomerCard(card);
}

}  // namespace

CDlgConsumeCard::CDlgConsumeCard(CCustomerCard* pCard, CWnd* pParent)
    : CDialog(IDD, pParent), m_pCard(pCard) {
  if (m_pCard != nullptr) m_strCardCode = m_pCard->ccCode;
}

CDlgConsumeCard::~CDlgConsumeCard() = default;

BOOL CDlgConsumeCard::OnInitDialog() {
  CDialog::OnInitDialog();
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  // A stored card is redeemed by its id, so its code is only shown and must not be edited.
  if (m_pCard != nullptr && m_pCard->id != 0)
    ::SendDlgItemMessageW(m_hWnd, ids::kEditCardCode, EM_SETREADONLY, TRUE, 0);
  // Repeats the exchange the base class made at the start: the edits did not exist then and were
  // skipped.
  UpdateData(FALSE);
  return TRUE;
}

void CDlgConsumeCard::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The skin creates the edits: none of them yet while the dialog starts.
  if (::GetDlgItem(m_hWnd, ids::kEditCardCode) != nullptr) DDX_Text(pDX, ids::kEditCardCode, m_strCardCode);
  if (::GetDlgItem(m_hWnd, ids::kEditConsumeCode) != nullptr)
    DDX_Text(pDX, ids::kEditConsumeCode, m_strConsumeCode);
}

void CDlgConsumeCard::SetStatusText(LPCWSTR text) {
  m_strStatus = text;
  qvsSetElementText(m_hWnd, nullptr, ids::kStatusText, text, nullptr, TRUE);
}

void CDlgConsumeCard::EnableButton(int id, BOOL enable) {
  if (HWND button = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(button, enable);
}

void CDlgConsumeCard::OnOK() {
  const char* const fn = "CDlgConsumeCard::OnOK";
  // Enter reaches here even with OK disabled: one redemption at a time.
  if (m_bRunning || m_bRefreshing) return;
  // The last redemption may have gone through: the cloud's cards tell first.
  if (m_bInDoubt) {
    RefreshCards();
    return;
  }
  UpdateData(TRUE);
  // The count must be noted before the call, as it is what an outcome in doubt is measured
  // against. The stored row is preferred; the caller's record serves when that row cannot be read.
  if (m_pCard != nullptr && m_pCard->id != 0) {
    CCustomerCard stored;
    m_nConsumedBefore =
        ReadStoredCard(m_pCard->id, stored) == RESULT_OK ? stored.ccConsumeCount : m_pCard->ccConsumeCount;
  }
  SetStatusText(L"正在核销优惠券，请稍候...");
  CMyUIManager* ui = Ui();
  const CTransferNotify notify = Notify();
  CString error;
  // The return value only says whether the call started. The redemption's outcome arrives later in
  // OnFileTaskNotify.
  const DWORD ret = CCustomerCardSyncManager::ConsumeCard(
      tillsession::User().id, m_pCard != nullptr ? m_pCard->id : 0, 0, m_strConsumeCode, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"consume card fail:ret=%d,ccid=%u,error=%s", static_cast<int>(ret),
           m_pCard != nullptr ? m_pCard->id : 0, error.GetString());
    SetStatusText(error);
    if (ui != nullptr) ui->ShowFloatMsg(error, TRUE, FALSE);
    return;
  }
  // Set only after a successful start, so a failed one leaves OK and Cancel usable for another
  // try.
  m_bRunning = TRUE;
  EnableButton(ids::kButtonOk, FALSE);
  EnableButton(ids::kButtonCancel, FALSE);
  // The disabled button took the focus with it: the dialog keeps it, so that
  // its keys and clicks still reach it.
  ::SetFocus(m_hWnd);
  if (ui != nullptr) ui->ShowFloatMsg(L"正在核销，请稍后...", FALSE, FALSE);
}

void CDlgConsumeCard::OnCancel() {
  // Leaving now would drop the cloud's answer, and with it the card's new state.
  if (m_bRunning) return;
  CDialog::OnCancel();
}

LRESULT CDlgConsumeCard::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr) return 0;
  // Kind and flag must both match, so an end nobody waits for is ignored. The flag is cleared
  // before the handler runs because OnConsumeEnded may go straight on to RefreshCards, which
  // offers Cancel, and OnCancel refuses while m_bRunning is set.
  if (task->ftKind == kListTaskKind && m_bRefreshing) {
    m_bRefreshing = FALSE;
    OnCardsRefreshed(task->GetResult());
  } else if (task->ftKind == kConsumeTaskKind && m_bRunning) {
    m_bRunning = FALSE;
    OnConsumeEnded(task, task->GetResult());
  }
  return 0;
}

void CDlgConsumeCard::OnConsumeEnded(CTransferTask* task, DWORD result) {
  auto* consume = dynamic_cast<CConsumeCardTask*>(task);
  if (consume == nullptr) return;
  UI_LOG('i', kTag, "CDlgConsumeCard::OnConsumeEnded", L"consume card end:ret=%d,ccid=%u,in doubt=%d",
         static_cast<int>(result), consume->GetCustomerCard().id, consume->IsInDoubt());
  // Asked before the result is looked at, since neither the success nor the failure text would be
  // true yet.
  if (consume->IsInDoubt()) {
    // Not shown as failed: the coupon may be gone. Another try waits for the cloud's cards.
    m_bInDoubt = TRUE;
    RefreshCards();
    return;
  }
  CMyUIManager* ui = Ui();
  if (result == RESULT_OK) {
    SetStatusText(L"优惠券核销成功！");
    if (ui != nullptr) ui->ShowFloatMsg(L"优惠券核销成功！", TRUE, FALSE);
    TakeCardState(consume->GetCustomerCard());
  } else {
    SetStatusText(task->GetError());
    if (ui != nullptr) ui->ShowFloatMsg(task->GetError(), TRUE, FALSE);
    // Only a failure gives OK back; after a success it stays disabled as OnOK left it.
    EnableButton(ids::kButtonOk, TRUE);
  }
  EnableButton(ids::kButtonCancel, TRUE);
  // Another try starts in the redemption code; after a success only closing is left.
  ::SetFocus(::GetDlgItem(m_hWnd, result == RESULT_OK ? ids::kButtonCancel : ids::kEditConsumeCode));
}

void CDlgConsumeCard::RefreshCards() {
  const char* const fn = "CDlgConsumeCard::RefreshCards";
  const CTransferNotify notify = Notify();
  CString error;
  const UINT member = m_pCard != nullptr ? m_pCard->ccCustomerId : 0;
  // Without a member there is nothing to list, so this takes the same path as a call that failed
  // to start.
  const DWORD ret = member == 0 ? static_cast<DWORD>(RESULT_INVALID_PARAM)
                                : CCustomerCardSyncManager::ListCustomerCard(tillsession::User().id, member,
                                                                             0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"start card refresh fail:ret=%d,cid=%u,error=%s", static_cast<int>(ret), member,
           error.GetString());
    // No end notification follows a failed start, so the handler is called directly. It keeps
    // m_bInDoubt set and enables OK for another listing.
    OnCardsRefreshed(ret);
    return;
  }
  m_bRefreshing = TRUE;
  SetStatusText(kConfirming);
  EnableButton(ids::kButtonOk, FALSE);
  // Cancel is open during the listing because the redemption call itself has already ended.
  EnableButton(ids::kButtonCancel, TRUE);
  ::SetFocus(::GetDlgItem(m_hWnd, ids::kButtonCancel));
}

void CDlgConsumeCard::OnCardsRefreshed(DWORD result) {
  CMyUIManager* ui = Ui();
  EnableButton(ids::kButtonCancel, TRUE);
  if (result != RESULT_OK || m_pCard == nullptr) {
    // Still unknown: OK asks again, it never redeems.
    SetStatusText(kRefreshFailed);
    EnableButton(ids::kButtonOk, TRUE);
    ::SetFocus(::GetDlgItem(m_hWnd, ids::kButtonOk));
    return;
  }
  // Cleared only after a listing that succeeded; from here on OK redeems again.
  m_bInDoubt = FALSE;
  CCustomerCard stored;
  // Example with 2 uses noted before the call: a stored count of 3 means redeemed, even if the
  // card is still usable for more. A count still at 2 on a usable card not marked consumed means
  // unused, and OK is enabled again.
  const DWORD read = ReadStoredCard(m_pCard->id, stored);
  // Gone from the member's usable cards, or used once more: the redemption went through.
  const BOOL consumed = read == RESULT_OK &&
                        (!stored.ccUsable || stored.ccIsConsume || stored.ccConsumeCount > m_nConsumedBefore);
  UI_LOG('i', kTag, "CDlgConsumeCard::OnCardsRefreshed",
         L"card as the cloud holds it:ret=%d,ccid=%u,consumed=%d", static_cast<int>(read), stored.id,
         consumed);
  if (read == RESULT_OK) {
    TakeCardState(stored);
    // TakeCardState leaves the count out, so it is copied here. The next OnOK falls back on it
    // when the stored row cannot be read.
    m_pCard->ccConsumeCount = stored.ccConsumeCount;
  }
  const wchar_t* text = consumed ? kFoundConsumed : kFoundUnused;
  SetStatusText(text);
  if (ui != nullptr) ui->ShowFloatMsg(text, TRUE, FALSE);
  EnableButton(ids::kButtonOk, !consumed);
  ::SetFocus(::GetDlgItem(m_hWnd, consumed ? ids::kButtonCancel : ids::kEditConsumeCode));
}

CTransferNotify CDlgConsumeCard::Notify() const {
  CMyUIManager* ui = Ui();
  // The window handle travels as the notification's first parameter and so addresses the end to
  // this dialog; the window must therefore exist before this is called.
  return CTransferNotify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                         static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
}

void CDlgConsumeCard::TakeCardState(const CCustomerCard& card) {
  if (m_pCard == nullptr) return;
  // Only the redemption state is taken over; the caller's other fields, the use count among them,
  // stay as they were.
  m_pCard->ccStatus = card.ccStatus;
  m_pCard->ccUsable = card.ccUsable;
  m_pCard->ccIsConsume = card.ccIsConsume;
  m_pCard->ccConsumeAt = card.ccConsumeAt;
}
