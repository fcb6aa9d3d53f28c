/*
 * Charges a member's card for a sale that has no order yet: the dialog fills m_order from the
 * typed amount and description and pays it. OnBeforePay checks the input, brings the order in line
 * with it and then runs the base step; DoPay sends the charge and OnTaskEnd shows the new balance
 * and the outcome. After a refusal the same order is used again, with its changed columns marked
 * in m_ullMask.
 */
#include "cashier/paydlg/dlg_customer_pay_direct.h"

#include "cashier/base/till_skin.h"
#include "cashier/paydlg/member_pay_steps.h"
#include "cashier/skin_ids/dlg_customer_pay_direct_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "foundation/helpers/money_helpers.h"
#include "skin/api/qvs_api.h"
#include "sync/payments/pay_sync_manager.h"
#include "sync/payments/pay_tasks.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_customer_pay_direct;

IMPLEMENT_DYNAMIC(CDlgCustomerPayDirect, CDlgDirectPay)

namespace {

constexpr wchar_t kTag[] = L"CDlgCustomerPayDirect";
constexpr wchar_t kTaskKind[] = L"CustomerPay";
constexpr wchar_t kNoCard[] = L"扫描会员卡条码或直接输入会员卡号";

}  // namespace

CDlgCustomerPayDirect::CDlgCustomerPayDirect(const CCustomer* pCustomer, CWnd* pParent)
    : CDlgDirectPay(pCustomer, pParent) {
  // Only a starting text: if the cashier empties it, OnBeforePay refuses rather than putting it
  // back.
  m_order.oSubject = L"会员卡消费";
  m_nPart = 0;
  m_bUploadFirst = 0;
}
CDlgCustomerPayDirect::~CDlgCustomerPayDirect() = default;

BOOL CDlgCustomerPayDirect::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CDlgDirectPay::OnInitDialog();
  SaveData(0);
  if (CWnd* amount = GetDlgItem(ids::kEditAmount)) GotoDlgCtrl(amount);
  // The focus was placed here.
  return FALSE;
}

void CDlgCustomerPayDirect::DoDataExchange(CDataExchange* pDX) {
  CDlgDirectPay::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_customer.bcNumber);
  DDX_Money(pDX, ids::kEditAmount, m_nFee);
  // Reads directly into the order, so the earlier description survives only in m_strStoredSubject.
  DDX_Text(pDX, ids::kEditSubject, m_order.oSubject);
  DDX_Text(pDX, ids::kEditPassword, m_strPassword);
}

int CDlgCustomerPayDirect::SaveData(int save) { return SaveMemberPayData(*this, save); }

BOOL CDlgCustomerPayDirect::PreTranslateMessage(MSG* pMsg) {
  if (FilterCodeEntry(pMsg, m_nPayState)) return TRUE;
  return CDlgDirectPay::PreTranslateMessage(pMsg);
}

void CDlgCustomerPayDirect::InitOrder() {
  CDlgDirectPay::InitOrder();
  // Set after the base has prepared the order, so that the typed amount is what remains in both
  // price fields.
  m_order.oProductPrice = m_order.oPrice = m_nFee;
}

// The message box blocks until it is closed; only then are the status set and the focus moved to
// the edit at fault. The constant 0 lets OnBeforePay return the call directly.
int CDlgCustomerPayDirect::Refuse(LPCWSTR box, LPCWSTR status, int control) {
  AfxMessageBox(box, MB_OK);
  SetStatusText(status);
  if (CWnd* edit = GetDlgItem(control)) GotoDlgCtrl(edit);
  return 0;
}

int CDlgCustomerPayDirect::OnBeforePay() {
  if (!SaveData(1)) return 0;
  if (m_customer.bcNumber.IsEmpty()) return Refuse(kNoCard, kNoCard, ids::kEditCode);
  if (m_nFee == 0) return Refuse(L"请输入付款金额", L"无效的付款金额", ids::kEditAmount);
  if (m_order.oSubject.IsEmpty()) return Refuse(L"请输入商品描述", L"无效的商品描述", ids::kEditSubject);
  if (m_order.id != 0) {
    // If an order priced 5000 was refused and 4500 is typed now, both prices become 4500 and their
    // columns are marked for storing. An order without an id skips this and gets its prices in
    // InitOrder.
    if (m_nFee != m_order.oPrice) {
      m_order.oProductPrice = m_order.oPrice = m_nFee;
      m_order.m_ullMask |= OrderCol::oProductPrice | OrderCol::oPrice;
    }
    // A description changed after a refused payment is stored too.
    if (m_order.oSubject != m_strStoredSubject) m_order.m_ullMask |= OrderCol::oSubject;
  }
  if (!CDlgDirectPay::OnBeforePay()) return 0;
  // Remembered only after the base step succeeded; otherwise a changed description would no longer
  // be noticed on the next attempt.
  m_strStoredSubject = m_order.oSubject;
  return 1;
}

void CDlgCustomerPayDirect::DoPay() {
  const CTransferNotify notify = MakeNotify();
  CString error;
  // The part flag is a fixed 0, as the fee always equals the full price of the dialog's own order.
  const DWORD ret =
      CPaySyncManager::CustomerPay(m_nStationId, m_nCashierId, m_nUserId, m_order.id, m_customer.bcNumber,
                                   m_nFee, 0, m_strPassword, 0, error, &notify);
  if (ret != 0)
    UI_LOG('e', kTag, "CDlgCustomerPayDirect::DoPay", L"customer pay fail:ret=%d,error=%s",
           static_cast<int>(ret), error.GetString());
  AfterPayCall(ret, &m_nPayState);
}

void CDlgCustomerPayDirect::ShowBalance() {
  CString amount, line;
  line.Format(L"会员卡余额%s元", PELKFormatPrice(m_customer.bcAmount, amount));
  qvsSetElementText(m_hWnd, nullptr, ids::kCardAmountText, line, nullptr, TRUE);
}

int CDlgCustomerPayDirect::OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) {
  if (pTask == nullptr || pTask->ftKind != kTaskKind) return 0;
  m_nPayState = PAY_STATE_ENDED;
  // Runs before the result is examined, so a refused charge also updates the balance if the reply
  // has a member.
  if (auto* task = dynamic_cast<CCustomerPayTask*>(pTask); task != nullptr && ReturnedMember(*task)) {
    m_customer.bcAmount = task->GetCustomer()->bcAmount;
    ShowBalance();
  }
  m_dwLastResult = result;
  if (result == 0) {
    // Set before OnPaySuccess so that whatever runs from there already finds the order paid.
    m_bPaid = 1;
    OnPaySuccess(pTask);
    if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->ShowFloatMsg(L"会员卡消费成功！", TRUE, FALSE);
    return 1;
  }
  // A zero return means the result was not taken care of, so the error is shown and the inputs are
  // opened again.
  if (!OnPayResult(pTask, result, serverCode, error)) {
    SetStatusText(error);
    RestoreInput();
  }
  return 1;
}
