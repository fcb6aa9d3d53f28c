#include "cashier/paydlg/dlg_pay_base.h"
#include "cashier/base/till_session.h"
#include "cashier/ui/edit_windows.h"

#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/paydlg/pay_dlg_log.h"
#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "skin/api/qvs_api.h"
#include "sync/calls/sync_task.h"
#include "sync/orders/order_status_tasks.h"
#include "sync/orders/order_tasks.h"
#include "sync/payments/pay_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::pay_dialog_ids;

IMPLEMENT_DYNAMIC(CDlgPayBase, CDialog)

BEGIN_MESSAGE_MAP(CDlgPayBase, CDialog)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_MESSAGE(WM_PAY_FOLLOWED_UP, OnFollowedUp)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_WM_DESTROY()
END_MESSAGE_MAP()

#define BASE_LOG(level, function, ...) PAYDLG_LOG(level, "CDlgPayBase", function, __VA_ARGS__)

CDlgPayBase::CDlgPayBase(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent)
    : CDialog(IDD, pParent), m_pOrder(pOrder) {
  if (pCustomer != nullptr) m_customer = *pCustomer;
}

CDlgPayBase::~CDlgPayBase() = default;

namespace {

// The status while a call in doubt is followed up.
constexpr wchar_t kConfirming[] = L"付款结果未知，正在向云端确认...";

CPayCallRelay* RelayOf(HWND hwnd) {
  return hwnd != nullptr ? dynamic_cast<CPayCallRelay*>(CWnd::FromHandlePermanent(hwnd)) : nullptr;
}

// The fee in yuan for the log, written from the fen (never through a float).
CString Yuan(UINT fen) {
  CString text;
  PELKFormatPrice(fen, text);
  return text;
}

}  // namespace

BOOL CDlgPayBase::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CPayCallRelay* relay = CPayCallRelay::Create(m_hWnd)) m_hRelay = relay->GetSafeHwnd();
  m_nUserId = tillsession::User().id;
  m_nStationId = tillsession::Station().id;
  m_nCashierId = tillsession::Cashier().id;
  m_nBusinessId = tillsession::Business().id;
  m_bOrderChanged = 0;
  m_nFee = m_pOrder != nullptr ? m_pOrder->GetUnpaidAmount() : 0;
  BASE_LOG('i', "OnInitDialog", L"save=%d,uFee=%u,fFee=%s", 0, m_nFee, Yuan(m_nFee).GetString());
  return TRUE;
}

void CDlgPayBase::SetStatusText(LPCWSTR text) {
  m_strStatus = text != nullptr ? text : L"";
  qvsSetElementText(m_hWnd, nullptr, m_strStatusPath, m_strStatus, nullptr, TRUE);
}

// The edit exchanges the fen themselves (DDX_Money): a float of six digits
// showed 99999.99 as 100000 and booked that. Here the fee is only logged.
void CDlgPayBase::UpdateFee(int save) {
  BASE_LOG('i', "UpdateFee", L"save=%d,uFee=%u,fFee=%s", save, m_nFee, Yuan(m_nFee).GetString());
}

void CDlgPayBase::UpdateFee(UINT fen) {
  m_nFee = fen;
  BASE_LOG('i', "UpdateFee", L"save=%d,uFee=%u,fFee=%s", 0, m_nFee, Yuan(m_nFee).GetString());
}

BOOL CDlgPayBase::IsPaymentInDoubt() const {
  const CPayCallRelay* relay = RelayOf(m_hRelay);
  return relay != nullptr && relay->IsFollowingUp();
}

BOOL CDlgPayBase::CanPayAgain(const char* what) {
  if (IsTaskRunning()) {
    BASE_LOG('w', "CanPayAgain", L"%hs refused:a cloud task is running,tasks=%d", what, m_nRunningTasks);
    // The running text stays; a dialog that showed none says it waits.
    if (m_strStatus.IsEmpty()) SetStatusText(L"正在付款，请稍后...");
    return FALSE;
  }
  if (CPayCallRelay* relay = RelayOf(m_hRelay); relay != nullptr && relay->IsFollowingUp()) {
    // Paying again could charge twice: the cloud is asked whether it took the first.
    BASE_LOG('w', "CanPayAgain", L"%hs refused:the last payment is in doubt,ask again,oid=%u", what,
             m_pOrder != nullptr ? m_pOrder->id : 0);
    relay->AskAgain();
    return FALSE;
  }
  const UINT oid = m_pOrder != nullptr ? m_pOrder->id : 0;
  // Opened again after an earlier dialog's 取消 left its call in doubt: this
  // one follows it up and asks the cloud, as the first one's 确定 did.
  if (CPayCallRelay* taken = CPayCallRelay::TakeOver(oid, m_hWnd)) {
    BASE_LOG('w', "CanPayAgain", L"%hs refused:an earlier dialog's payment is in doubt,ask again,oid=%u",
             what, oid);
    if (CPayCallRelay* own = RelayOf(m_hRelay)) own->Release();
    m_hRelay = taken->GetSafeHwnd();
    SetStatusText(kConfirming);
    taken->AskAgain();
    return FALSE;
  }
  const CString unsettled = CPayCallRelay::UnsettledText(oid);
  if (!unsettled.IsEmpty()) {
    BASE_LOG('w', "CanPayAgain", L"%hs refused:an earlier payment is not settled,oid=%u", what, oid);
    SetStatusText(unsettled);
    return FALSE;
  }
  return TRUE;
}

void CDlgPayBase::OnTaskStarted() {
  ++m_nRunningTasks;
  if (CPayCallRelay* relay = RelayOf(m_hRelay)) relay->OnTaskStarted(m_pOrder != nullptr ? m_pOrder->id : 0);
}

HWND CDlgPayBase::NotifyWindow() const { return RelayOf(m_hRelay) != nullptr ? m_hRelay : m_hWnd; }

void CDlgPayBase::LeaveRunningCalls(UINT giveUpOid) {
  if ((!IsTaskRunning() && !IsPaymentInDoubt()) || m_bLeft) return;
  m_bLeft = TRUE;
  BASE_LOG('i', "LeaveRunningCalls", L"closed while waiting:tasks=%d,oid=%u", m_nRunningTasks,
           m_pOrder != nullptr ? m_pOrder->id : 0);
  CPayCallRelay* relay = RelayOf(m_hRelay);
  m_hRelay = nullptr;
  if (relay == nullptr) return;
  relay->Release(giveUpOid, m_nUserId);
  // The money may still be taken: the cashier learns how it ends.
  if (CMyUIManager* ui = CMyUIManager::GetInstance())
    ui->ShowFloatMsg(L"付款结果未知，稍后将向云端查询订单的付款状态", TRUE, FALSE);
}

void CDlgPayBase::OnDestroy() {
  if (CPayCallRelay* relay = RelayOf(m_hRelay)) relay->Release();
  m_hRelay = nullptr;
  CDialog::OnDestroy();
}

void CDlgPayBase::EnableOkCancel(BOOL enable) {
  for (int id : {ids::kOk, ids::kCancel})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(enable);
}

void CDlgPayBase::OnOK() {
  if (!CanPayAgain("ok")) return;
  if (m_pOrder == nullptr) return;
  if (m_pOrder->IsRecharge()) m_nPart = 0;
  if (!OnBeforePay()) return;
  // Cancel stays: the cashier may stop waiting for the cloud at any time.
  if (CWnd* ok = GetDlgItem(ids::kOk)) ok->EnableWindow(FALSE);
  if (m_bUploadFirst && !m_bUploaded) {
    UploadOrder();
  } else {
    DoPay();
  }
}

void CDlgPayBase::OnCancel() {
  // Possible at any time: a call still running is followed up by the relay.
  LeaveRunningCalls(0);
  EndDialog(m_bPaid ? IDOK : IDCANCEL);
}

void CDlgPayBase::UploadOrder() {
  if (m_pOrder->oRid != 0 && m_pOrder->oModify == 0) {
    m_bUploaded = 1;
    DoPay();
    return;
  }
  SetStatusText(L"正在上传订单...");
  CAddOrderTask task(m_nBusinessId, m_nUserId, m_pOrder->id);
  CMyUIManager* ui = CMyUIManager::GetInstance();
  const DWORD ret = ui != nullptr ? ui->StartTransferTask(&task, NotifyWindow(), 0) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    BASE_LOG('e', "UploadOrder", L"start upload order fail:ret=%d,oid=%u", ret, m_pOrder->id);
    RestoreInput();
    SetStatusText(L"订单上传失败");
    return;
  }
  OnTaskStarted();
}

void CDlgPayBase::RestoreInput() {
  EnableInput();
  EnableOkCancel(TRUE);
  HWND code = ::GetDlgItem(m_hWnd, ids::kEditCode);
  KeepFocusInside(code != nullptr && ::IsWindowEnabled(code) ? code : ::GetDlgItem(m_hWnd, ids::kOk));
}

LRESULT CDlgPayBase::OnKickIdle(WPARAM, LPARAM) {
  // The skin makes the dialog's controls after the dialog chose its focus, and
  // a disabled button takes the focus with it: an active dialog without a
  // focused control would get no keys (Esc, a scanner's code).
  if (::GetActiveWindow() == m_hWnd) {
    HWND preferred = nullptr;
    for (int id : {ids::kEditCode, ids::kCancel, ids::kOk}) {
      HWND control = ::GetDlgItem(m_hWnd, id);
      if (control != nullptr && ::IsWindowEnabled(control) && ::IsWindowVisible(control)) {
        preferred = control;
        break;
      }
    }
    KeepFocusInside(preferred != nullptr ? preferred : m_hWnd);
  }
  return 0;
}

void CDlgPayBase::KeepFocusInside(HWND preferred) {
  // The disabled button took the focus with it: keys (Esc, a scanner's next
  // code) would otherwise reach no control of the dialog.
  HWND focus = ::GetFocus();
  if (focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) return;
  if (preferred != nullptr) ::SetFocus(preferred);
}

CTransferNotify CDlgPayBase::MakeNotify() const {
  CMyUIManager* ui = CMyUIManager::GetInstance();
  return CTransferNotify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                         static_cast<LONG>(reinterpret_cast<INT_PTR>(NotifyWindow())), 0);
}

void CDlgPayBase::AfterPayCall(DWORD ret, int* pState) {
  if (ret != RESULT_OK) {
    BASE_LOG('e', "AfterPayCall", L"start pay fail:ret=%d,oid=%u", ret,
             m_pOrder != nullptr ? m_pOrder->id : 0);
    if (pState != nullptr) *pState = PAY_STATE_ENDED;
    SetStatusText(L"付款失败");
    RestoreInput();
    return;
  }
  OnTaskStarted();
  if (pState != nullptr) *pState = PAY_STATE_WAITING;
  SetStatusText(L"正在付款，请稍后...");
}

int CDlgPayBase::EndPayTask(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error, int* pState) {
  if (pState != nullptr) *pState = PAY_STATE_ENDED;
  if (!OnPayResult(pTask, result, serverCode, error)) {
    SetStatusText(error);
    RestoreInput();
  }
  return 1;
}

int CDlgPayBase::OnTaskEnd(CTransferTask*, DWORD, int, LPCWSTR) { return 0; }

LRESULT CDlgPayBase::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  // After a Cancel with calls running their ends belong to the relay.
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || m_bLeft) return 0;
  if (m_nRunningTasks > 0) --m_nRunningTasks;
  // A call the cloud did not decide is not shown as failed: it may have
  // charged, and its follow-up tells (the relay starts it).
  if (auto* call = dynamic_cast<CPayTask*>(task); call != nullptr && call->IsInDoubt()) {
    BASE_LOG('w', "OnFileTaskNotify", L"payment in doubt:kind=%s,result=%d,error=%s",
             task->ftKind.GetString(), task->GetResult(), task->GetError().GetString());
    OnPayInDoubt();
    return 0;
  }
  const DWORD result = task->GetResult();
  const CString error = task->GetError();
  auto* sync = dynamic_cast<CSyncTask*>(task);
  const int serverCode = sync != nullptr ? static_cast<int>(sync->GetErrorCode()) : 0;
  const CString kind = task->ftKind;
  BASE_LOG('i', "OnFileTaskNotify", L"kind=%s,result=%d,code=%d,error=%s", kind.GetString(), result,
           serverCode, error.GetString());
  if (OnTaskEnd(task, result, serverCode, error)) return 0;
  if (kind == L"AddOrder") {
    if (result != RESULT_OK && serverCode != 30016) {
      SetStatusText(error);
      RestoreInput();
      return 0;
    }
    m_bUploaded = 1;
    if (m_pOrder != nullptr) {
      m_pOrder->oModify = 0;
      m_pOrder->oIsTemp = 0;
      auto* upload = dynamic_cast<COrderTask*>(task);
      if (upload != nullptr && upload->GetOrder().oRid != 0) m_pOrder->oRid = upload->GetOrder().oRid;
    }
    SetStatusText(L"订单上传成功");
    DoPay();
  } else if (kind == L"PaidStatus") {
    if (result != RESULT_OK) {
      SetStatusText(L"查询失败，稍后重试...");
      // Paying again stays off until the state is known, but the cashier
      // must be able to leave (the dialog layer ignores Esc while Cancel is off).
      if (CWnd* cancel = GetDlgItem(ids::kCancel)) {
        cancel->EnableWindow(TRUE);
        KeepFocusInside(cancel->GetSafeHwnd());
      }
      return 0;
    }
    m_bOrderChanged = 1;
    auto* check = dynamic_cast<CCheckOrderPaidTask*>(task);
    if (check != nullptr && m_pOrder != nullptr) m_pOrder->CopyPaidInfo(check->GetOrder());
    if (m_pOrder != nullptr && m_pOrder->IsTotalPaid()) {
      OnPaySuccess(nullptr);
    } else {
      MessageBox(L"订单已刷新，确认后请重新发起付款", nullptr, MB_OK);
      RestoreInput();
      EndDialog(IDCANCEL);
    }
  }
  return 0;
}

void CDlgPayBase::OnPayInDoubt() {
  m_nPayState = PAY_STATE_ENDED;
  SetStatusText(kConfirming);
  // OK asks the cloud again rather than paying; Cancel leaves the follow-up to the relay.
  RestoreInput();
}

LRESULT CDlgPayBase::OnFollowedUp(WPARAM wParam, LPARAM lParam) {
  if (m_bLeft) return 0;
  BASE_LOG('i', "OnFollowedUp", L"step=%d,fee=%d,oid=%u", static_cast<int>(wParam), static_cast<int>(lParam),
           m_pOrder != nullptr ? m_pOrder->id : 0);
  switch (wParam) {
    case PAY_FOLLOW_UP_ASKING: SetStatusText(kConfirming); break;
    case PAY_FOLLOW_UP_WAITING: SetStatusText(L"付款结果未知，请稍后按确定再次向云端确认"); break;
    case PAY_FOLLOW_UP_UNPAID:
      SetStatusText(L"云端确认此订单的付款未成功，可重新付款");
      RestoreInput();
      break;
    case PAY_FOLLOW_UP_FOUND: OnPaymentFound(); break;
    default: break;
  }
  return 0;
}

void CDlgPayBase::OnPaymentFound() {
  // The follow-up booked it as the reply would have: the order's paid state
  // and the member are read back as stored.
  m_bOrderChanged = 1;
  CDataManager* data = CDataManager::GetInstance();
  if (data != nullptr && m_pOrder != nullptr && m_pOrder->id != 0) {
    COrder stored;
    stored.id = m_pOrder->id;
    stored.m_ullMask = OrderCol::kAll;
    stored.m_ullWhere = OrderCol::id;
    if (data->GetOrder(stored) == RESULT_OK) m_pOrder->CopyPaidInfo(stored);
  }
  if (data != nullptr && m_customer.id != 0) {
    CCustomer member;
    member.id = m_customer.id;
    member.m_ullMask = CustomerCol::kAll;
    member.m_ullWhere = CustomerCol::id;
    if (data->GetCustomer(member) == RESULT_OK) m_customer = member;
  }
  OnPaySuccess(nullptr);
}

void CDlgPayBase::CheckPaidStatus() {
  CCheckOrderPaidTask task(m_nBusinessId, m_nUserId, m_pOrder != nullptr ? m_pOrder->id : 0);
  SetStatusText(L"正在查询...");
  CMyUIManager* ui = CMyUIManager::GetInstance();
  const DWORD ret = ui != nullptr ? ui->StartTransferTask(&task, NotifyWindow(), 0) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    BASE_LOG('e', "CheckPaidStatus", L"start check paid status fail:ret=%d", ret);
    SetStatusText(L"订单查询失败：系统异常");
    return;
  }
  OnTaskStarted();
}

int CDlgPayBase::OnPayResult(CTransferTask* pTask, DWORD result, int, LPCWSTR error) {
  m_dwLastResult = result;
  switch (result) {
    case RESULT_OK: OnPaySuccess(pTask); return 1;
    case RESULT_ORDER_PAID: CheckPaidStatus(); return 1;
    case RESULT_PAY_TOO_HIGH:
      SetStatusText(error);
      CheckPaidStatus();
      return 1;
    default: return 0;
  }
}

void CDlgPayBase::OnPaySuccess(CTransferTask* pTask) {
  SetStatusText(L"支付完成！");
  m_bPaid = 1;
  m_dwLastResult = 0;
  if (pTask != nullptr && m_pOrder != nullptr && m_pOrder->IsRecharge()) {
    if (auto* pay = dynamic_cast<CPayTask*>(pTask)) m_customer = *pay->GetCustomer();
  }
  EndDialog(IDOK);
}

BOOL CDlgPayBase::FilterCodeEntry(MSG* pMsg, int& payState) {
  HWND code = ::GetDlgItem(m_hWnd, ids::kEditCode);
  if (code == nullptr) return FALSE;
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    if (payState == PAY_STATE_WAITING) return TRUE;
    if (payState == PAY_STATE_ENDED) {
      ::SetWindowTextW(code, L"");
      payState = PAY_STATE_READY;
    }
    return FALSE;
  }
  if (pMsg->message != WM_CHAR) return FALSE;
  if (pMsg->hwnd == code) {
    if (payState == PAY_STATE_WAITING) return TRUE;
    if (payState == PAY_STATE_ENDED) {
      ::SetWindowTextW(code, L"");
      payState = PAY_STATE_READY;
    }
    return FALSE;
  }
  if (PelkIsEditWindow(pMsg->hwnd)) return FALSE;
  if (payState == PAY_STATE_WAITING) return TRUE;
  // A scanner types wherever the focus is: its code belongs in the code edit.
  const wchar_t text[2] = {static_cast<wchar_t>(pMsg->wParam & 0xFF), 0};
  ::SetWindowTextW(code, text);
  ::SetFocus(code);
  ::SendMessageW(code, EM_SETSEL, 1, 1);
  payState = PAY_STATE_READY;
  return TRUE;
}
