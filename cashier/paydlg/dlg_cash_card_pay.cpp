/*
 * Redeems a code through CPaySyncManager, either for an order handed in by the caller or for the
 * order each direct write-off keeps in m_order. In every dialog OnBeforePay reads and checks the
 * edits, DoPay makes the call, and OnTaskEnd receives the finished task. CDlgCardWriteOff holds
 * the whole flow of the direct dialogs; its subclasses supply only the call and the choice whether
 * to show the amounts. Its m_bBooked flag outlives a single code: once set, it freezes the order's
 * price and changes what Cancel does.
 */
#include "cashier/paydlg/dlg_cash_card_pay.h"

#include "cashier/base/till_skin.h"
#include "cashier/paydlg/member_pay_steps.h"
#include "cashier/skin_ids/dlg_card_pay_direct_ids.h"
#include "cashier/skin_ids/dlg_cash_card_pay_direct_ids.h"
#include "cashier/skin_ids/dlg_cash_card_pay_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "foundation/helpers/money_helpers.h"
#include "skin/api/qvs_api.h"
#include "sync/payments/pay_sync_manager.h"
#include "sync/payments/pay_tasks.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_card_pay_direct;

IMPLEMENT_DYNAMIC(CDlgCashCardPay, CDlgPayBase)
IMPLEMENT_DYNAMIC(CDlgCardWriteOff, CDlgDirectPay)
IMPLEMENT_DYNAMIC(CDlgCardPayDirect, CDlgCardWriteOff)
IMPLEMENT_DYNAMIC(CDlgCashCardPayDirect, CDlgCardWriteOff)

namespace {

// The kind both the voucher and the coupon task carry.
constexpr wchar_t kTaskKind[] = L"CashCardPay";
constexpr wchar_t kNoCode[] = L"扫描优惠券条码或直接输入优惠券号";

// The dialog keeps a reference to its Kind, so both records have static lifetime. With voucher
// FALSE a zero amount passes OnBeforePay and the typed amount is sent.
const CDlgCardWriteOff::Kind kCoupon{cashier::skin_ids::dlg_card_pay_direct::kWindow, L"核销优惠券",
                                     L"优惠券核销成功！", FALSE};
const CDlgCardWriteOff::Kind kVoucher{cashier::skin_ids::dlg_cash_card_pay_direct::kWindow, L"核销代金券",
                                      L"代金券核销成功！", TRUE};

void Skin(HWND hwnd, LPCWSTR name) {
  qvsSkinWindow(GetCashierSkin(), hwnd, QVS_CTLTYPE_DIALOG, name, 0, 0);
  qvsSetNotifyWindow(hwnd, nullptr, hwnd);
}

}  // namespace

// --- the coupon of the pay view ---

CDlgCashCardPay::CDlgCashCardPay(COrder* pOrder, LPCWSTR pszCode, CWnd* pParent)
    : CDlgPayBase(pOrder, nullptr, pParent),
      m_strCode(pszCode != nullptr ? pszCode : L""),
      m_pPayOrder(pOrder) {
  m_nPart = 1;
  m_bUploadFirst = 0;
}
CDlgCashCardPay::~CDlgCashCardPay() = default;

BOOL CDlgCashCardPay::OnInitDialog() {
  Skin(m_hWnd, cashier::skin_ids::dlg_cash_card_pay::kWindow);
  CDlgPayBase::OnInitDialog();
  SaveData(0);
  return TRUE;
}

// The ids alias belongs to the coupon write-off, yet all three dialogs bind through it. Their
// skins must therefore keep the same control ids for the code and amount edits.
void CDlgCashCardPay::DoDataExchange(CDataExchange* pDX) {
  CDlgPayBase::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_strCode);
  DDX_Money(pDX, ids::kEditAmount, m_nFee);
}

int CDlgCashCardPay::SaveData(int save) { return SaveMemberPayData(*this, save); }

BOOL CDlgCashCardPay::PreTranslateMessage(MSG* pMsg) {
  // A message the filter takes ends here; neither the base nor the edit sees it.
  if (FilterCodeEntry(pMsg, m_nPayState)) return TRUE;
  return CDlgPayBase::PreTranslateMessage(pMsg);
}

int CDlgCashCardPay::OnBeforePay() {
  if (!SaveData(1)) return 0;
  if (m_strCode.IsEmpty()) {
    AfxMessageBox(kNoCode, MB_OK);
    SetStatusText(kNoCode);
    return 0;
  }
  // A zero amount stands for everything still unpaid. It is written back to the edit so that the
  // cashier sees the sum that is charged.
  if (m_nFee == 0) {
    UpdateFee(m_pPayOrder->GetUnpaidAmount());
    SaveData(0);
  }
  return 1;
}

void CDlgCashCardPay::DoPay() {
  const CTransferNotify notify = MakeNotify();
  CString error;
  const DWORD ret =
      CPaySyncManager::CashCardPay(m_nStationId, m_nCashierId, m_nUserId, m_pPayOrder->id, m_strCode, m_nFee,
                                   m_nPart, 0, error, &notify, m_bCompleteWhenPaid);
  if (ret != 0)
    UI_LOG('e', L"CDlgCashCardPay", "CDlgCashCardPay::DoPay", L"cash card pay fail:ret=%d,error=%s",
           static_cast<int>(ret), error.GetString());
  // ret is only the result of making the call; the payment's own result comes with the task in
  // OnTaskEnd.
  AfterPayCall(ret, &m_nPayState);
}

int CDlgCashCardPay::OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) {
  // The null test must come first because ftKind is read through the pointer. Returning 0 tells
  // that the task was not handled here.
  if (pTask == nullptr || pTask->ftKind != kTaskKind) return 0;
  return EndPayTask(pTask, result, serverCode, error, &m_nPayState);
}

// --- the direct write-offs ---

CDlgCardWriteOff::CDlgCardWriteOff(const Kind& kind, const CCustomer* pCustomer, LPCWSTR pszCode,
                                   CWnd* pParent)
    : CDlgDirectPay(pCustomer, pParent), m_kind(kind), m_strCode(pszCode != nullptr ? pszCode : L"") {
  m_order.oSubject = kind.subject;
  m_nPart = 0;
  m_bUploadFirst = 0;
}
CDlgCardWriteOff::~CDlgCardWriteOff() = default;

BOOL CDlgCardWriteOff::OnInitDialog() {
  Skin(m_hWnd, m_kind.skin);
  CDlgDirectPay::OnInitDialog();
  SaveData(0);
  return TRUE;
}

void CDlgCardWriteOff::DoDataExchange(CDataExchange* pDX) {
  CDlgDirectPay::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_strCode);
  DDX_Money(pDX, ids::kEditAmount, m_nFee);
  // This edit writes straight into the order's own field, so after a read the former text is gone.
  // m_strStoredSubject keeps it for the comparison in OnBeforePay.
  DDX_Text(pDX, ids::kEditSubject, m_order.oSubject);
}

int CDlgCardWriteOff::SaveData(int save) { return SaveMemberPayData(*this, save); }

BOOL CDlgCardWriteOff::PreTranslateMessage(MSG* pMsg) {
  if (FilterCodeEntry(pMsg, m_nPayState)) return TRUE;
  return CDlgDirectPay::PreTranslateMessage(pMsg);
}

// The refusals for a missing code or amount come before the order's prices and mask are touched,
// so a refused attempt leaves those as they were.
int CDlgCardWriteOff::OnBeforePay() {
  if (!SaveData(1)) return 0;
  if (m_strCode.IsEmpty()) {
    AfxMessageBox(kNoCode, MB_OK);
    SetStatusText(kNoCode);
    if (CWnd* code = GetDlgItem(ids::kEditCode)) GotoDlgCtrl(code);
    return 0;
  }
  // A voucher's amount becomes the order's price below, so zero cannot pass even though DoPay does
  // not send it.
  if (m_kind.voucher && m_nFee == 0) {
    SetStatusText(L"请输入订单金额");
    if (CWnd* amount = GetDlgItem(ids::kEditAmount)) GotoDlgCtrl(amount);
    return 0;
  }
  if (m_order.oSubject.IsEmpty()) {
    m_order.oSubject = m_kind.subject;
    SaveData(0);
  }
  // Once a code has paid part of the order its price stays; the fee is what is left.
  if (!m_bBooked && m_nFee != m_order.oPrice) {
    // For example, an order priced 10000 whose first code was refused takes 8000 in both price
    // fields when 8000 is typed now. The mask marks the two columns only if the order already has
    // an id.
    m_order.oProductPrice = m_order.oPrice = m_nFee;
    if (m_order.id != 0) m_order.m_ullMask |= OrderCol::oProductPrice | OrderCol::oPrice;
  }
  if (m_order.id != 0 && m_order.oSubject != m_strStoredSubject) m_order.m_ullMask |= OrderCol::oSubject;
  // The base step runs after prices and mask are set. The subject is remembered only once that
  // step succeeds; after a failure the difference remains and is marked again on the next attempt.
  if (!CDlgDirectPay::OnBeforePay()) return 0;
  m_strStoredSubject = m_order.oSubject;
  return 1;
}

void CDlgCardWriteOff::DoPay() {
  const CTransferNotify notify = MakeNotify();
  CString error;
  // With 5000 typed, a coupon call carries 5000 while a voucher call carries 0 and leaves the 5000
  // in the order's price.
  const DWORD ret = CallRedeem(m_kind.voucher ? 0 : m_nFee, error, notify);
  if (ret != 0)
    UI_LOG('e', L"CDlgCardWriteOff", "CDlgCardWriteOff::DoPay", L"redeem fail:ret=%d,error=%s",
           static_cast<int>(ret), error.GetString());
  AfterPayCall(ret, &m_nPayState);
}

int CDlgCardWriteOff::OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) {
  if (pTask == nullptr || pTask->ftKind != kTaskKind) return 0;
  m_nPayState = PAY_STATE_ENDED;
  m_dwLastResult = result;
  if (result != 0) {
    // When OnPayResult returns zero, the error is shown and the inputs are opened for another
    // attempt; otherwise the outcome is left to it.
    if (!OnPayResult(pTask, result, serverCode, error)) {
      SetStatusText(error);
      RestoreInput();
    }
    return 1;
  }
  // Set before the paid and partly paid cases part, and not cleared by this class afterwards,
  // since OnBeforePay and OnCancel rely on it for the rest of the dialog's life.
  m_bBooked = 1;
  auto* task = dynamic_cast<CPayTask*>(pTask);
  UINT paid = 0, unpaid = 0;
  if (task != nullptr) {
    paid = task->GetPayment()->pTotalFee;
    unpaid = task->GetOrder()->GetUnpaidAmount();
    // The task stored the order's paid state; the dialog's copy follows it.
    m_order.CopyPaidInfo(*task->GetOrder());
    // A zero oRid in the task's order must not wipe one the dialog already holds.
    if (task->GetOrder()->oRid != 0) m_order.oRid = task->GetOrder()->oRid;
  }
  CString paidText, unpaidText, line;
  PELKFormatPrice(paid, paidText);
  PELKFormatPrice(unpaid, unpaidText);
  line.Format(L"成功支付%s元，还需付款%s元", paidText.GetString(), unpaidText.GetString());
  if (unpaid == 0)
    OnPaySuccess(nullptr);
  else
    OnPartlyPaid(line);
  if (ShowsAmounts(pTask)) qvsSetElementText(m_hWnd, nullptr, ids::kCardAmountText, line, nullptr, TRUE);
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->ShowFloatMsg(m_kind.success, TRUE, FALSE);
  return 1;
}

// With a price of 10000 and 3000 paid, the fee becomes 7000 and m_bBooked stops OnBeforePay from
// lowering the price to that 7000. Fee and code change before SaveData(0), which copies them to
// the edits. The amount is disabled after RestoreInput so that nothing in that call can open it
// again.
void CDlgCardWriteOff::OnPartlyPaid(LPCWSTR line) {
  UI_LOG('i', L"CDlgCardWriteOff", "CDlgCardWriteOff::OnPartlyPaid", L"partly paid:oid=%u,paid=%u,price=%u",
         m_order.id, m_order.oPaidAmount, m_order.oPrice);
  SetStatusText(line);
  UpdateFee(m_order.GetUnpaidAmount());
  m_strCode.Empty();
  SaveData(0);
  RestoreInput();
  if (CWnd* amount = GetDlgItem(ids::kEditAmount)) amount->EnableWindow(FALSE);
  if (CWnd* code = GetDlgItem(ids::kEditCode)) GotoDlgCtrl(code);
}

void CDlgCardWriteOff::OnCancel() {
  // An order that carries a payment is neither deleted nor cancelled: the
  // dialog closes with OK so the caller knows a payment was booked.
  if (m_bBooked && !m_bPaid) {
    // This path skips the base's OnCancel, so running calls are let go here before the dialog
    // ends.
    LeaveRunningCalls(0);
    EndDialog(IDOK);
    return;
  }
  CDlgDirectPay::OnCancel();
}

CDlgCardPayDirect::CDlgCardPayDirect(CWnd* pParent) : CDlgCardWriteOff(kCoupon, nullptr, nullptr, pParent) {}

DWORD CDlgCardPayDirect::CallRedeem(UINT amount, CString& error, const CTransferNotify& notify) {
  return CPaySyncManager::CardPay(m_nStationId, m_nCashierId, m_nUserId, m_order.id, m_strCode, amount, 1, 0,
                                  error, &notify);
}

// A task of another class carries no card to ask, and the failed cast then counts as no.
BOOL CDlgCardPayDirect::ShowsAmounts(CTransferTask* pTask) const {
  auto* task = dynamic_cast<CCardPayTask*>(pTask);
  return task != nullptr && task->GetCard()->ccType == L"CASH";
}

CDlgCashCardPayDirect::CDlgCashCardPayDirect(const CCustomer* pCustomer, LPCWSTR pszCode, CWnd* pParent)
    : CDlgCardWriteOff(kVoucher, pCustomer, pszCode, pParent) {}

// DoPay hands in 0 as the amount here, because this class is always built with kVoucher.
DWORD CDlgCashCardPayDirect::CallRedeem(UINT amount, CString& error, const CTransferNotify& notify) {
  return CPaySyncManager::CashCardPay(m_nStationId, m_nCashierId, m_nUserId, m_order.id, m_strCode, amount,
                                      m_nPart, 0, error, &notify);
}
