/*
 * Finds a member by card and hands the choice back to the caller. OnOK sends any text in the card
 * field to Lookup, which searches the local data first and then asks the server; the server's
 * answer arrives in OnFileTaskNotify, which reads the member from the local data again.
 * m_nInputState links these steps: PreTranslateMessage swallows keys while a request runs and
 * empties the field on the first key after a result. A found member is thus confirmed by a second
 * OK, with the field empty.
 */
#include "cashier/order/dlg_input_customer.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_input_customer_ids.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"
#include "sync/members/customer_sync_manager.h"
#include "sync/members/member_tasks.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_input_customer;

IMPLEMENT_DYNAMIC(CDlgInputCustomer, CDialog)

BEGIN_MESSAGE_MAP(CDlgInputCustomer, CDialog)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgInputCustomer";
// Must equal the ftKind of the member task, or OnFileTaskNotify would ignore the answer and the
// dialog would go on waiting.
constexpr wchar_t kMemberTaskKind[] = L"SyncGetCustomer";
constexpr wchar_t kPrompt[] = L"扫描会员卡条码或直接输入会员卡号";

// The result can be null, so callers test it before use and go on without a message when there is
// none.
CMyUIManager* Ui() { return CMyUIManager::GetInstance(); }

}  // namespace

CDlgInputCustomer::CDlgInputCustomer(CWnd* pParent) : CDialog(IDD, pParent) {}
CDlgInputCustomer::~CDlgInputCustomer() = default;

BOOL CDlgInputCustomer::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialog::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  UpdateData(FALSE);
  if (CWnd* card = GetDlgItem(ids::kEditCard)) GotoDlgCtrl(card);
  return FALSE;
}

// UpdateData(TRUE) copies the field into m_strCard and UpdateData(FALSE) writes it back; OnOK
// depends on the first to see what was scanned.
void CDlgInputCustomer::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCard, m_strCard);
}

HWND CDlgInputCustomer::CardField() const { return ::GetDlgItem(m_hWnd, ids::kEditCard); }

// Clears the member and the window text together, so a later UpdateData(FALSE) cannot bring the
// old card back.
void CDlgInputCustomer::EmptyCardField() {
  m_strCard.Empty();
  if (HWND card = CardField()) ::SetWindowTextW(card, L"");
}

void CDlgInputCustomer::SetStatusText(LPCWSTR text) {
  qvsSetElementText(m_hWnd, nullptr, ids::kStatusText, text, nullptr, TRUE);
}

void CDlgInputCustomer::ShowMember() {
  CString points, amount;
  PELKFormat(m_customer.bcPoint, points);
  PELKFormatPrice2(m_customer.bcAmount, amount);
  // Nothing found shows nothing, not "￥0.00".
  if (m_customer.id == 0) points.Empty(), amount.Empty();
  qvsSetElementText(m_hWnd, nullptr, ids::kNameText, m_customer.bcDisplay, nullptr, TRUE);
  qvsSetElementText(m_hWnd, nullptr, ids::kCardText, m_customer.bcNumber, nullptr, TRUE);
  qvsSetElementText(m_hWnd, nullptr, ids::kPointText, points, nullptr, TRUE);
  qvsSetElementText(m_hWnd, nullptr, ids::kAmountText, amount, nullptr, TRUE);
}

// Three cases: no member and no text gives the prompt, a member with an empty field closes with
// IDOK, and any text is looked up first, even when a member is already shown.
void CDlgInputCustomer::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_customer.id == 0 && m_strCard.IsEmpty()) {
    SetStatusText(kPrompt);
    if (CMyUIManager* ui = Ui()) ui->ShowFloatMsg(kPrompt, TRUE, FALSE);
    return;
  }
  if (m_strCard.IsEmpty()) {
    CDialog::OnOK();
    return;
  }
  Lookup(m_strCard);
}

void CDlgInputCustomer::OnCancel() {
  // The waiting message has no end to wait for any more.
  if (m_nInputState == INPUT_WAITING && Ui() != nullptr) Ui()->HideFloatMsg();
  CDialog::OnCancel();
}

// RESULT_OK has two meanings: the member was found and is in m_customer, or the server was asked
// and m_customer is empty for now. m_nInputState tells them apart, being INPUT_WAITING in the
// second case.
DWORD CDlgInputCustomer::Lookup(LPCWSTR key) {
  const char* const fn = "CDlgInputCustomer::Lookup";
  if (m_nInputState == INPUT_WAITING) return RESULT_ALREADY_RUNNING;
  if (key == nullptr || *key == L'\0') return RESULT_INVALID_PARAM;
  // OnOK passes m_strCard itself, which EmptyCardField clears, so the key is copied before
  // anything else happens.
  const CString text(key);

  CCustomer found;
  found.m_ullMask = CustomerCol::kAll;
  DWORD ret = CCustomerSyncManager::FindCustomer(text, found);
  if (ret == RESULT_OK) {
    // The emptied field is what lets the next OK accept this member instead of searching again.
    EmptyCardField();
    m_customer = found;
    ShowMember();
    return RESULT_OK;
  }
  // Only a member that does not exist locally is worth asking the server for. Any other error is
  // returned, with the field and the member shown left as they were.
  if (ret != RESULT_NOT_EXIST) {
    UI_LOG('e', kTag, fn, L"find customer fail:ret=%d", static_cast<int>(ret));
    return ret;
  }

  // The member shown belonged to another card: OK must not take it for this one.
  m_customer = CCustomer();
  ShowMember();
  CMyUIManager* ui = Ui();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  ret = CCustomerSyncManager::RemoteGetCustomerByKey(tillsession::User().id, text, 0, error, &notify);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"remote get customer fail:ret=%d,error=%s", static_cast<int>(ret),
           error.GetString());
    // The card text stays in the field after a failed start, and this state makes the next key
    // clear it, so a new scan is not appended to the old code.
    m_nInputState = INPUT_RESULT;
    if (ui != nullptr) ui->ShowFloatMsg(L"远程查询会员资料失败！", TRUE, FALSE);
    return ret;
  }
  m_nInputState = INPUT_WAITING;
  // Kept so that OnFileTaskNotify can tell this request's answer from one for another key.
  m_strPendingKey = text;
  if (ui != nullptr) ui->ShowFloatMsg(L"正在向服务器查询会员资料，请稍后...", FALSE, FALSE);
  return RESULT_OK;
}

// MFC's modal loop sends WM_KICKIDLE when its message queue runs empty. The focus is moved only if
// the dialog is active and neither it nor a child has the focus, so a control chosen by the user
// keeps it.
LRESULT CDlgInputCustomer::OnKickIdle(WPARAM, LPARAM) {
  // Showing the dialog takes the focus it chose while hidden: an active
  // dialog without a focused control gets no keys (a card reader's code, Esc).
  HWND focus = ::GetFocus();
  if (::GetActiveWindow() == m_hWnd && (focus == nullptr || (focus != m_hWnd && !::IsChild(m_hWnd, focus))))
    if (HWND field = ::GetDlgItem(m_hWnd, ids::kEditCard)) ::SetFocus(field);
  return 0;
}

LRESULT CDlgInputCustomer::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kMemberTaskKind) return 0;
  auto* query = dynamic_cast<CGetCustomerTask*>(task);
  // Only the lookup still waited for.
  if (query == nullptr || m_nInputState != INPUT_WAITING || query->GetKey() != m_strPendingKey) return 0;
  // Leaving the waiting state comes before the result is judged, so a failed query frees the
  // keyboard too. On failure m_customer is still the empty record set by Lookup, and OK has no
  // member to take.
  m_nInputState = INPUT_RESULT;
  m_strPendingKey.Empty();
  EmptyCardField();
  UI_LOG('i', kTag, "CDlgInputCustomer::OnFileTaskNotify", L"customer task end:ret=%d,cid=%u",
         static_cast<int>(task->GetResult()), query->GetCustomer().id);
  CMyUIManager* ui = Ui();
  if (task->GetResult() != RESULT_OK) {
    CString text;
    text.Format(L"会员资料刷新失败：%s", task->GetError().GetString());
    if (ui != nullptr) ui->ShowFloatMsg(text, TRUE, FALSE);
    return 0;
  }
  if (ui != nullptr) ui->ShowFloatMsg(L"会员资料刷新成功", TRUE, FALSE);
  CDataManager* data = CDataManager::GetInstance();
  CCustomer member;
  // Only the id is taken from the task; the full record is read from the local data by that id. If
  // the read fails, nothing is shown and no member is held.
  member.id = query->GetCustomer().id;
  member.m_ullMask = CustomerCol::kAll;
  member.m_ullWhere = CustomerCol::id;
  const DWORD ret = data != nullptr ? data->GetCustomer(member) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgInputCustomer::OnFileTaskNotify", L"query customer fail:ret=%d,cid=%u",
           static_cast<int>(ret), member.id);
    return 0;
  }
  m_customer = member;
  ShowMember();
  return 0;
}

BOOL CDlgInputCustomer::PreTranslateMessage(MSG* pMsg) {
  HWND card = CardField();
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // Enter is swallowed while waiting, so the end of a scan cannot start another lookup.
    if (m_nInputState == INPUT_WAITING) return TRUE;
    // With the field cleared, the OnOK that follows takes the member shown or, if none was found,
    // shows the prompt; it does not repeat the old search.
    if (m_nInputState == INPUT_RESULT) {
      EmptyCardField();
      m_nInputState = INPUT_IDLE;
    }
  } else if (pMsg->message == WM_CHAR) {
    const auto ch = static_cast<wchar_t>(pMsg->wParam);
    if (!PelkIsEditWindow(pMsg->hwnd)) {
      // A card reader types wherever the focus is: its code starts in the
      // card field. Enter, Tab, Backspace and Escape start no code.
      if (ch >= L' ' && ch != 0x7f && card != nullptr) {
        if (m_nInputState == INPUT_WAITING) return TRUE;
        m_nInputState = INPUT_IDLE;
        ::SetFocus(card);
        // The first character replaces whatever the field held, and the caret is set behind it.
        // With the focus moved as well, the rest of the code follows on: after "4", a "7" gives
        // "47".
        const wchar_t text[2] = {ch, L'\0'};
        ::SetWindowTextW(card, text);
        ::SendMessageW(card, EM_SETSEL, 1, 1);
      }
    } else if (pMsg->hwnd == card) {
      // Swallowed characters keep the field showing the key that was asked for.
      if (m_nInputState == INPUT_WAITING) return TRUE;
      if (m_nInputState == INPUT_RESULT) {
        // The field is emptied before the character is passed on, so that character becomes the
        // first of the new entry.
        EmptyCardField();
        m_nInputState = INPUT_IDLE;
      }
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}
