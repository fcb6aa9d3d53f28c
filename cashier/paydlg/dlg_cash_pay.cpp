#include "cashier/paydlg/dlg_cash_pay.h"

#include "cashier/base/till_skin.h"
#include "cashier/paydlg/pay_dlg_log.h"
#include "cashier/skin_ids/dlg_cash_pay_ids.h"
#include "cashier/ui/money_input.h"
#include "data/order_book.h"
#include "skin/api/qvs_api.h"
#include "sync/members/member_balance.h"
#include "sync/payments/pay_sync_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_cash_pay;

IMPLEMENT_DYNAMIC(CDlgCashPay, CDlgPayBase)

#define CASH_LOG(level, function, ...) PAYDLG_LOG(level, "CDlgCashPay", function, __VA_ARGS__)

CDlgCashPay::CDlgCashPay(COrder* pOrder, const CCustomer* pCustomer, LPCWSTR method, int feeEditable,
                         CWnd* pParent)
    : CDlgPayBase(pOrder, pCustomer, pParent),
      m_strMethod(method != nullptr ? method : L""),
      m_pCashOrder(pOrder) {
  m_bFeeEditable = feeEditable;
  m_nPart = 1;
  m_bUploadFirst = 0;
  m_strStatusPath = ids::kStatusText;
}

CDlgCashPay::~CDlgCashPay() = default;

LPCWSTR CDlgCashPay::MethodText(LPCWSTR method) {
  if (method != nullptr && wcscmp(method, L"POS") == 0) return L"POS机刷卡支付";
  if (method != nullptr && wcscmp(method, L"TRANSFER") == 0) return L"转账支付";
  return L"现金付款";
}

void CDlgCashPay::DoDataExchange(CDataExchange* pDX) {
  CDlgPayBase::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_customer.bcNumber);
  DDX_Money(pDX, ids::kEditAmount, m_nFee);
}

BOOL CDlgCashPay::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDlgPayBase::OnInitDialog();
  SaveData(0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  const BOOL recharge = m_pCashOrder != nullptr && m_pCashOrder->IsRecharge();
  if (recharge) qvsSetElementText(m_hWnd, nullptr, ids::kFeeLabel, L"充值金额", nullptr, TRUE);
  // A member already on the order (or being recharged) is not typed over.
  SendDlgItemMessage(ids::kEditCode, EM_SETREADONLY, recharge || !m_customer.bcNumber.IsEmpty(), 0);
  if (!m_bFeeEditable) SendDlgItemMessage(ids::kEditAmount, EM_SETREADONLY, TRUE, 0);
  const LPCWSTR text = MethodText(m_strMethod);
  qvsSetElementText(m_hWnd, nullptr, ids::kMethodText, text, nullptr, TRUE);
  SetWindowText(text);
  // The keyboard goes where the cashier types: the amount when the member is
  // fixed (a recharge), its text selected so that a typed amount replaces it.
  if (m_bFeeEditable && (recharge || !m_customer.bcNumber.IsEmpty())) {
    if (CWnd* amount = GetDlgItem(ids::kEditAmount)) {
      GotoDlgCtrl(amount);
      return FALSE;
    }
  }
  return TRUE;
}

int CDlgCashPay::SaveData(int save) {
  // A refused amount keeps its old value: paying it would not be what was typed.
  if (!UpdateData(save)) return 0;
  if (!save) return 1;
  if (m_bFeeEditable) UpdateFee(1);
  COrder* order = m_pCashOrder;
  if (order != nullptr && order->oCustomerId == 0 && m_customer.bcNumber != order->oCustomerNumber) {
    // The number travels with the order to the cloud, without a member record.
    IOrderBook* orders = IOrderBook::Get();
    const DWORD ret = orders != nullptr ? orders->SetOrderCustomerNumber(*order, m_customer.bcNumber) : 1;
    if (ret != 0) CASH_LOG('e', "SaveData", L"save customer number fail:ret=%d,oid=%u", ret, order->id);
    // The order in memory carries the number to the cloud call either way.
    order->oCustomerNumber = m_customer.bcNumber;
  }
  return 1;
}

int CDlgCashPay::OnBeforePay() {
  if (!SaveData(1)) return 0;
  if (m_nFee == 0) {
    UpdateFee(m_pCashOrder != nullptr ? m_pCashOrder->GetUnpaidAmount() : 0);
    SaveData(0);
  }
  // A recharge's amount may be changed here: the member's balance bound
  // holds for it as in the recharge dialog, before anything is sent.
  if (m_pCashOrder != nullptr && m_pCashOrder->IsRecharge()) {
    const CString refusal = PelkRechargeRefusal(m_customer.bcAmount, m_nFee);
    if (!refusal.IsEmpty()) {
      CASH_LOG('w', "OnBeforePay", L"refused:balance past the bound,oid=%u,fee=%u", m_pCashOrder->id, m_nFee);
      AfxMessageBox(refusal, MB_ICONEXCLAMATION);
      return 0;
    }
  }
  return 1;
}

void CDlgCashPay::DoPay() {
  CString error;
  const CTransferNotify notify = MakeNotify();
  const DWORD ret = CPaySyncManager::CashPay(m_nStationId, m_nCashierId, m_nUserId,
                                             m_pCashOrder != nullptr ? m_pCashOrder->id : 0, m_nFee,
                                             m_strMethod, m_nPart, 0, error, &notify, m_bCompleteWhenPaid);
  AfterPayCall(ret, nullptr);
}

int CDlgCashPay::OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) {
  if (pTask->ftKind != L"CashPay") return 0;
  return EndPayTask(pTask, result, serverCode, error, nullptr);
}
