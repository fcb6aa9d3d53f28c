/*
 * Pays an existing order from a member's card balance or, in the derived class, with points.
 * SaveData moves card number, fee and password between the edits and the members; OnBeforePay
 * checks them, DoPay sends them, and OnTaskEnd takes the reply. A reply that brings a member
 * refreshes the displayed balance or points before the result itself is dealt with. The points
 * class inherits the opening and the checks and replaces the skin, the bindings, the card line,
 * the call and the result handling.
 */
#include "cashier/paydlg/dlg_customer_pay.h"

#include "cashier/base/main_window.h"
#include "cashier/base/till_skin.h"
#include "cashier/base/view_types.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/paydlg/member_pay_steps.h"
#include "cashier/skin_ids/dlg_customer_pay_ids.h"
#include "cashier/skin_ids/dlg_point_pay_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "foundation/helpers/money_helpers.h"
#include "skin/api/qvs_api.h"
#include "sync/payments/pay_sync_manager.h"
#include "sync/payments/pay_tasks.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_customer_pay;

IMPLEMENT_DYNAMIC(CDlgCustomerPay, CDlgPayBase)
IMPLEMENT_DYNAMIC(CDlgPointPay, CDlgCustomerPay)

namespace {

// These texts must equal the ftKind of the tasks the calls create; OnTaskEnd ignores a task whose
// kind differs.
constexpr wchar_t kCustomerPayKind[] = L"CustomerPay";
constexpr wchar_t kPointPayKind[] = L"PointPay";
constexpr wchar_t kNoCard[] = L"扫描会员卡条码或直接输入会员卡号";

// The member chosen in the order view, for an order of the pay view that has none.
const CCustomer* OrderViewMember() {
  // The result points into the order view and is null when there is no main window or the view is
  // of another class. OnInitDialog copies the member at once instead of keeping the pointer.
  CMainWindow* main = MainDlg();
  auto* view = main != nullptr ? dynamic_cast<CDlgOrderMain*>(main->GetView(VIEW_ORDER)) : nullptr;
  return view != nullptr ? &view->GetCustomer() : nullptr;
}

}  // namespace

CDlgCustomerPay::CDlgCustomerPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent)
    : CDlgPayBase(pOrder, pCustomer, pParent) {
  m_bUploadFirst = 1;
}
CDlgCustomerPay::~CDlgCustomerPay() = default;

LPCWSTR CDlgCustomerPay::SkinName() const { return ids::kWindow; }

BOOL CDlgCustomerPay::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, SkinName(), 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CDlgPayBase::OnInitDialog();
  // A member given by the caller wins; the order view is asked only when the card number is empty.
  // This has to happen before SaveData(0) and ShowCardLine, which display the member chosen here.
  if (m_customer.bcNumber.IsEmpty()) {
    if (const CCustomer* member = OrderViewMember()) m_customer = *member;
  }
  SaveData(0);
  ShowCardLine();
  return TRUE;
}

void CDlgCustomerPay::DoDataExchange(CDataExchange* pDX) {
  CDlgPayBase::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_customer.bcNumber);
  DDX_Money(pDX, ids::kEditAmount, m_nFee);
  DDX_Text(pDX, ids::kEditPassword, m_strPassword);
}

int CDlgCustomerPay::SaveData(int save) { return SaveMemberPayData(*this, save); }

BOOL CDlgCustomerPay::PreTranslateMessage(MSG* pMsg) {
  if (FilterCodeEntry(pMsg, m_nPayState)) return TRUE;
  return CDlgPayBase::PreTranslateMessage(pMsg);
}

void CDlgCustomerPay::SetElementText(LPCWSTR path, LPCWSTR text) {
  qvsSetElementText(m_hWnd, nullptr, path, text, nullptr, TRUE);
}

void CDlgCustomerPay::ShowCardLine() {
  CString amount, line;
  line.Format(L"会员卡余额%s元", PELKFormatPrice(m_customer.bcAmount, amount));
  SetElementText(ids::kCardAmountText, line);
}

int CDlgCustomerPay::OnBeforePay() {
  if (!SaveData(1)) return 0;
  if (m_customer.bcNumber.IsEmpty()) {
    AfxMessageBox(kNoCard, MB_OK);
    SetStatusText(kNoCard);
    return 0;
  }
  // Zero means the whole unpaid rest. SaveData(0) then replaces the zero in the edit with the fee
  // that will be sent.
  if (m_nFee == 0) {
    UpdateFee(m_pOrder->GetUnpaidAmount());
    SaveData(0);
  }
  return 1;
}

// Sends the values OnBeforePay has checked. An error returned by the call itself is logged and
// passed on to AfterPayCall, while the cloud's decision arrives later through OnTaskEnd.
void CDlgCustomerPay::DoPay() {
  const CTransferNotify notify = MakeNotify();
  CString error;
  const DWORD ret =
      CPaySyncManager::CustomerPay(m_nStationId, m_nCashierId, m_nUserId, m_pOrder->id, m_customer.bcNumber,
                                   m_nFee, m_nPart, m_strPassword, 0, error, &notify, m_bCompleteWhenPaid);
  if (ret != 0)
    UI_LOG('e', L"CDlgCustomerPay", "CDlgCustomerPay::DoPay", L"customer pay fail:ret=%d,error=%s",
           static_cast<int>(ret), error.GetString());
  AfterPayCall(ret, &m_nPayState);
}

int CDlgCustomerPay::OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) {
  if (pTask == nullptr || pTask->ftKind != kCustomerPayKind) return 0;
  // The reply's member carries the balance also when the payment was refused;
  // without one (no reply at all) the balance shown stays.
  if (auto* task = dynamic_cast<CCustomerPayTask*>(pTask); task != nullptr && ReturnedMember(*task)) {
    // Only the balance is taken over, so the typed card number and the other member fields stay as
    // they are.
    m_customer.bcAmount = task->GetCustomer()->bcAmount;
    ShowCardLine();
  }
  return EndPayTask(pTask, result, serverCode, error, &m_nPayState);
}

// --- points ---

CDlgPointPay::CDlgPointPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent)
    : CDlgCustomerPay(pOrder, pCustomer, pParent) {}
CDlgPointPay::~CDlgPointPay() = default;

LPCWSTR CDlgPointPay::SkinName() const { return cashier::skin_ids::dlg_point_pay::kWindow; }

void CDlgPointPay::DoDataExchange(CDataExchange* pDX) {
  // Calls CDlgPayBase directly, because the card dialog's version would also bind the password
  // edit, which points do not use. The code and amount ids are still the card dialog's, so both
  // skins must share them.
  CDlgPayBase::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_customer.bcNumber);
  DDX_Money(pDX, ids::kEditAmount, m_nFee);
}

void CDlgPointPay::ShowCardLine() {
  CString line;
  line.Format(L"剩余积分 %ld", static_cast<LONG>(m_customer.bcPoint));
  SetElementText(ids::kCardAmountText, line);
}

void CDlgPointPay::DoPay() {
  const CTransferNotify notify = MakeNotify();
  CString error;
  // m_nFee is a sum of money, and nothing in this class converts it to points before it is sent.
  const DWORD ret =
      CPaySyncManager::PointPay(m_nStationId, m_nCashierId, m_nUserId, m_pOrder->id, m_customer.bcNumber,
                                m_nFee, m_nPart, 0, error, &notify, m_bCompleteWhenPaid);
  if (ret != 0)
    UI_LOG('e', L"CDlgPointPay", "CDlgPointPay::DoPay", L"point pay fail:ret=%d,error=%s",
           static_cast<int>(ret), error.GetString());
  AfterPayCall(ret, &m_nPayState);
}

// Handles the result itself instead of calling EndPayTask, so it must set the ended state and the
// last result on its own. The points are refreshed first, which keeps the line current after a
// refusal too, provided the reply brought a member.
int CDlgPointPay::OnTaskEnd(CTransferTask* pTask, DWORD result, int, LPCWSTR error) {
  if (pTask == nullptr || pTask->ftKind != kPointPayKind) return 0;
  if (auto* task = dynamic_cast<CPointPayTask*>(pTask); task != nullptr && ReturnedMember(*task)) {
    m_customer.bcPoint = task->GetCustomer()->bcPoint;
    ShowCardLine();
  }
  m_nPayState = PAY_STATE_ENDED;
  m_dwLastResult = result;
  // Points are paid at once or not at all: no paid-status query here.
  if (result == 0) {
    OnPaySuccess(pTask);
  } else {
    SetStatusText(error);
    RestoreInput();
  }
  return 1;
}
