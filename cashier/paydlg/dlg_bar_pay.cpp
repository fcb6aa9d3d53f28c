/*
 * Takes a payment by the pay code the customer shows in WeChat or Alipay. The shared base dialog
 * reads code and amount, starts a transfer task through the virtual CallPay and learns the outcome
 * later, when the task's notification leads to OnTaskEnd. Paying and querying take the same path
 * and differ only in the mode passed on. The two wallet classes supply just the skin and the cloud
 * call, while m_nPayState ties the start, the wait and the end together.
 */
#include "cashier/paydlg/dlg_bar_pay.h"

#include "cashier/base/till_skin.h"
#include "cashier/paydlg/pay_dlg_log.h"
#include "cashier/skin_ids/dlg_alipay_bar_pay_ids.h"
#include "cashier/skin_ids/dlg_wxmicro_pay_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/ui_events.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "sync/payments/pay_sync_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_wxmicro_pay;

IMPLEMENT_DYNAMIC(CDlgBarcodePay, CDlgPayBase)
IMPLEMENT_DYNAMIC(CDlgWxmicroPay, CDlgBarcodePay)
IMPLEMENT_DYNAMIC(CDlgAlipayBarPay, CDlgBarcodePay)

BEGIN_MESSAGE_MAP(CDlgBarcodePay, CDlgPayBase)
ON_COMMAND(CDlgBarcodePay::CMD_QUERY, OnCmdQuery)
ON_UPDATE_COMMAND_UI(CDlgBarcodePay::CMD_QUERY, OnUpdateCmdQuery)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

#define BAR_LOG(level, function, ...) PAYDLG_LOG(level, "CDlgBarcodePay", function, __VA_ARGS__)

CDlgBarcodePay::CDlgBarcodePay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent)
    : CDlgPayBase(pOrder, pCustomer, pParent) {
  m_bUploadFirst = 1;
  // Only a default: the pay view's runner sets m_nPart from its request after construction and
  // before DoModal.
  m_nPart = 0;
  // The ids here and below come from the WeChat skin but serve the Alipay dialog too, so both
  // skins must keep the same control ids and status path.
  m_strStatusPath = ids::kStatusText;
}

CDlgBarcodePay::~CDlgBarcodePay() = default;

void CDlgBarcodePay::DoDataExchange(CDataExchange* pDX) {
  CDlgPayBase::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditCode, m_strAuthCode);
  DDX_Money(pDX, ids::kEditAmount, m_nFee);
}

BOOL CDlgBarcodePay::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_OTHER, SkinName(), 1, 1);
  CDlgPayBase::OnInitDialog();
  // Shows the members in the controls: 0 copies towards the window, 1 reads from it.
  SaveData(0);
  return TRUE;
}

int CDlgBarcodePay::SaveData(int save) {
  // When the exchange fails the fee is left alone and 0 is returned, which makes OnBeforePay stop
  // the payment.
  if (!UpdateData(save)) return 0;
  UpdateFee(save);
  return 1;
}

int CDlgBarcodePay::OnBeforePay() {
  if (!SaveData(1)) return 0;
  CString code;
  GetDlgItemText(ids::kEditCode, code);
  m_strAuthCode = code;
  if (m_strAuthCode.IsEmpty()) {
    MessageBox(L"无效的二维码", nullptr, MB_OK);
    return 0;
  }
  // An amount of 0 means the whole unpaid amount, which is written back so that the cashier sees
  // what is charged. Without an order it stays 0.
  if (m_nFee == 0) {
    m_nFee = m_pOrder != nullptr ? m_pOrder->GetUnpaidAmount() : 0;
    SaveData(0);
  }
  return 1;
}

void CDlgBarcodePay::DoPay() {
  CString error;
  // Mode 0 pays, mode 1 in Query asks about a payment. A good result means only that the task was
  // started.
  const DWORD ret = CallPay(0, error, MakeNotify());
  AfterPayCall(ret, &m_nPayState);
}

DWORD CDlgBarcodePay::Query() {
  if (!CanPayAgain("query")) return RESULT_INVALID_OPERATION;
  if (!OnBeforePay()) return RESULT_INVALID_PARAM;
  CString error;
  const DWORD ret = CallPay(1, error, MakeNotify());
  if (ret != RESULT_OK) {
    BAR_LOG('e', "Query", L"start query fail:ret=%d", ret);
    // No task is running, so no OnTaskEnd will follow: the state is ended and the input given back
    // here. The failure is shown in the status text, and the caller still gets RESULT_OK.
    m_nPayState = PAY_STATE_ENDED;
    SetStatusText(L"查询失败");
    RestoreInput();
    return RESULT_OK;
  }
  OnTaskStarted();
  m_nPayState = PAY_STATE_WAITING;
  SetStatusText(L"正在查询，请稍后...");
  return RESULT_OK;
}

void CDlgBarcodePay::OnCmdQuery() { Query(); }

// The button is never greyed; Query itself refuses through CanPayAgain when the state does not
// allow it.
void CDlgBarcodePay::OnUpdateCmdQuery(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

int CDlgBarcodePay::OnTaskEnd(CTransferTask* pTask, DWORD result, int serverCode, LPCWSTR error) {
  // Notifications of other task kinds are left unhandled, so they cannot end this payment.
  if (pTask->ftKind != TaskKind()) return 0;
  return EndPayTask(pTask, result, serverCode, error, &m_nPayState);
}

BOOL CDlgBarcodePay::PreTranslateMessage(MSG* pMsg) {
  // The code filter sees each message before the dialog's own key handling, and what it takes goes
  // no further.
  if (FilterCodeEntry(pMsg, m_nPayState)) return TRUE;
  return CDlgPayBase::PreTranslateMessage(pMsg);
}

// --- The two wallets ---

CDlgWxmicroPay::CDlgWxmicroPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent)
    : CDlgBarcodePay(pOrder, pCustomer, pParent) {}

LPCWSTR CDlgWxmicroPay::SkinName() const { return cashier::skin_ids::dlg_wxmicro_pay::kWindow; }

DWORD CDlgWxmicroPay::CallPay(int mode, CString& error, const CTransferNotify& notify) {
  // An order id of 0 stands for no order. m_bCompleteWhenPaid carries the view's wish to complete
  // a fully paid order along with the payment.
  return CPaySyncManager::WxMicroPay(m_nStationId, m_nCashierId, m_nUserId,
                                     m_pOrder != nullptr ? m_pOrder->id : 0, m_strAuthCode, m_nFee, m_nPart,
                                     mode, 0, error, &notify, m_bCompleteWhenPaid);
}

CDlgAlipayBarPay::CDlgAlipayBarPay(COrder* pOrder, const CCustomer* pCustomer, CWnd* pParent)
    : CDlgBarcodePay(pOrder, pCustomer, pParent) {}

LPCWSTR CDlgAlipayBarPay::SkinName() const { return cashier::skin_ids::dlg_alipay_bar_pay::kWindow; }

DWORD CDlgAlipayBarPay::CallPay(int mode, CString& error, const CTransferNotify& notify) {
  return CPaySyncManager::AlipayBarPay(m_nStationId, m_nCashierId, m_nUserId,
                                       m_pOrder != nullptr ? m_pOrder->id : 0, m_strAuthCode, m_nFee, m_nPart,
                                       mode, 0, error, &notify, m_bCompleteWhenPaid);
}
