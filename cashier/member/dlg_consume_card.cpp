#include "cashier/member/dlg_consume_card.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_consume_card_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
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
constexpr wchar_t kConsumeTaskKind[] = L"ConsumeCard";

CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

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
  if (m_pCard != nullptr && m_pCard->id != 0)
    ::SendDlgItemMessageW(m_hWnd, ids::kEditCardCode, EM_SETREADONLY, TRUE, 0);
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
  if (m_bRunning) return;
  UpdateData(TRUE);
  SetStatusText(L"正在核销优惠券，请稍候...");
  CMyUIManager* ui = Ui();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  const DWORD ret = CCustomerCardSyncManager::ConsumeCard(
      tillsession::User().id, m_pCard != nullptr ? m_pCard->id : 0, 0, m_strConsumeCode, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"consume card fail:ret=%d,ccid=%u,error=%s", static_cast<int>(ret),
           m_pCard != nullptr ? m_pCard->id : 0, error.GetString());
    SetStatusText(error);
    if (ui != nullptr) ui->ShowFloatMsg(error, TRUE, FALSE);
    return;
  }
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
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kConsumeTaskKind) return 0;
  auto* consume = dynamic_cast<CConsumeCardTask*>(task);
  if (consume == nullptr || !m_bRunning) return 0;
  m_bRunning = FALSE;
  const DWORD result = task->GetResult();
  UI_LOG('i', kTag, "CDlgConsumeCard::OnFileTaskNotify", L"consume card end:ret=%d,ccid=%u",
         static_cast<int>(result), consume->GetCustomerCard().id);
  CMyUIManager* ui = Ui();
  if (result == RESULT_OK) {
    SetStatusText(L"优惠券核销成功！");
    if (ui != nullptr) ui->ShowFloatMsg(L"优惠券核销成功！", TRUE, FALSE);
    if (m_pCard != nullptr) {
      const CCustomerCard& done = consume->GetCustomerCard();
      m_pCard->ccStatus = done.ccStatus;
      m_pCard->ccUsable = done.ccUsable;
      m_pCard->ccIsConsume = done.ccIsConsume;
      m_pCard->ccConsumeAt = done.ccConsumeAt;
    }
  } else {
    SetStatusText(task->GetError());
    if (ui != nullptr) ui->ShowFloatMsg(task->GetError(), TRUE, FALSE);
    EnableButton(ids::kButtonOk, TRUE);
  }
  EnableButton(ids::kButtonCancel, TRUE);
  // Another try starts in the redemption code; after a success only closing is left.
  ::SetFocus(::GetDlgItem(m_hWnd, result == RESULT_OK ? ids::kButtonCancel : ids::kEditConsumeCode));
  return 0;
}
