/*
 * Sets up the pay view's window, routes its messages, and keeps the message line, the pay state
 * and the table of functions that run the pay dialogs. Commands and edit notices arrive through
 * the message map, and price edits end in UpdatePrice, whose argument tells which control was
 * used. OK acts on m_nPayState, which ResetPayState derives from the loaded order. Every message
 * passes through SetMessage, which feeds the skin, the status bar and GetStatusText, and a timer
 * can bring the default text back.
 */
#include "cashier/pay/dlg_order_pay.h"

#include "cashier/base/main_window.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/pay/order_pay_log.h"
#include "cashier/pay/pay_dialog_runners.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/records/cashier.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_order_pay;

// Lets MFC create the view from its runtime class, which requires the constructor without
// arguments.
IMPLEMENT_DYNCREATE(CDlgOrderPay, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgOrderPay, CDlgMainPanel)
ON_WM_TIMER()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_EN_KILLFOCUS(ids::kEditTotal, OnTotalKillFocus)
ON_EN_KILLFOCUS(ids::kEditDiscount, OnDiscountKillFocus)
ON_EN_CHANGE(ids::kEditReceived, OnReceivedChange)
ON_EN_CHANGE(ids::kEditTotal, OnTotalChange)
ON_COMMAND(ids::kCmdCash, OnCmdCash)
ON_COMMAND(ids::kCmdCashReceived, OnCmdCash)
ON_COMMAND(ids::kCmdCashDialog, OnCmdCashDialog)
ON_COMMAND(ids::kCmdCustomerPay, OnCmdCustomerPay)
ON_COMMAND(ids::kCmdPointPay, OnCmdPointPay)
ON_COMMAND(ids::kCmdCardPay, OnCmdCardPay)
ON_COMMAND(ids::kCmdWeixinPay, OnCmdWeixinPay)
ON_COMMAND(ids::kCmdAlipayBarPay, OnCmdAlipayBarPay)
ON_COMMAND(ids::kCmdOffChange, OnCmdOffChange)
ON_COMMAND(ids::kCmdReturn, OnCmdReturn)
ON_COMMAND_RANGE(ids::kCmdDigit0, ids::kCmdDigit9, OnCmdDigit)
ON_COMMAND(ids::kCmdDecimal, OnCmdDecimal)
ON_COMMAND(ids::kCmdClear, OnCmdClear)
ON_COMMAND(ids::kCmdBackspace, OnCmdBackspace)
ON_UPDATE_COMMAND_UI(ids::kCmdCash, OnUpdateCmdCash)
ON_UPDATE_COMMAND_UI(ids::kCmdCashDialog, OnUpdateCmdCash)
ON_UPDATE_COMMAND_UI(ids::kCmdCashReceived, OnUpdateCmdCashReceived)
ON_UPDATE_COMMAND_UI(ids::kCmdCustomerPay, OnUpdateCmdCustomerPay)
ON_UPDATE_COMMAND_UI(ids::kCmdPointPay, OnUpdateCmdPointPay)
ON_UPDATE_COMMAND_UI(ids::kCmdCardPay, OnUpdateCmdCardPay)
ON_UPDATE_COMMAND_UI(ids::kCmdWeixinPay, OnUpdateCmdWeixinPay)
ON_UPDATE_COMMAND_UI(ids::kCmdAlipayBarPay, OnUpdateCmdAlipayBarPay)
ON_UPDATE_COMMAND_UI(ids::kCmdOffChange, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdReturn, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI_RANGE(ids::kCmdDigit0, ids::kCmdDigit9, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdDecimal, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdClear, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdBackspace, OnUpdateCmdAlways)
END_MESSAGE_MAP()

namespace {

// The dialogs built into the till, by kind.
PELK_PAY_DIALOG_RUNNER g_runners[PAY_DIALOG_COUNT] = {
    RunCashPayDialog,     RunCustomerPayDialog, RunPointPayDialog,
    RunCashCardPayDialog, RunWxmicroPayDialog,  RunAlipayBarPayDialog,
};

}  // namespace

// Replaces the function that runs one kind of pay dialog; a kind out of range is ignored. The
// table is indexed by kind, so its initialisers must follow the order of EPayDialogKind.
void SetPayDialogRunner(EPayDialogKind kind, PELK_PAY_DIALOG_RUNNER runner) {
  if (kind >= 0 && kind < PAY_DIALOG_COUNT) g_runners[kind] = runner;
}
// Gives nullptr for a kind out of range, and also when nullptr was set, so test the result before
// calling it.
PELK_PAY_DIALOG_RUNNER GetPayDialogRunner(EPayDialogKind kind) {
  return kind >= 0 && kind < PAY_DIALOG_COUNT ? g_runners[kind] : nullptr;
}

CDlgOrderPay::CDlgOrderPay() : CDlgMainPanel(IDD, nullptr) {}
CDlgOrderPay::~CDlgOrderPay() = default;

BOOL CDlgOrderPay::OnInitDialog() {
  PAY_SCOPE("OnInitDialog", L"");
  // The grid first: the skin only places it.
  SetupGrid();
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDlgMainPanel::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  // The edits must exist before they can be followed. A failure is only logged and the view still
  // opens.
  if (!m_receivedEntry.Attach(::GetDlgItem(m_hWnd, ids::kEditReceived)) ||
      !m_totalEntry.Attach(::GetDlgItem(m_hWnd, ids::kEditTotal)))
    PAY_LOG('e', "OnInitDialog", L"amount fields not followed");
  // TRUE leaves the first focus to the dialog manager; OnActivateView moves it to the received
  // amount later.
  return TRUE;
}

// Serves both directions of UpdateData. The discount is a UINT, so DDX_Text refuses text that is
// not a number and UpdateData(TRUE) then returns FALSE.
void CDlgOrderPay::DoDataExchange(CDataExchange* pDX) {
  CDlgMainPanel::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditTotal, m_strTotal);
  DDX_Text(pDX, ids::kEditDiscount, m_nDiscount);
}

// Id 0 means that no order is loaded. A completed order is refused even when it is not marked
// paid.
BOOL CDlgOrderPay::IsPayable() const { return m_order.id != 0 && !m_order.oIsPaid && !m_order.oIsComplete; }

int CDlgOrderPay::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  PAY_LOG('i', "OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate, static_cast<void*>(pOther));
  // Each activation drops an old message and puts the focus on the received amount, ready for
  // typing.
  if (bActivate) {
    SetMessage(L"", FALSE);
    if (CWnd* received = GetDlgItem(ids::kEditReceived)) received->SetFocus();
  }
  return 1;
}

BOOL CDlgOrderPay::GetStatusText(CString& text) {
  text = m_strMessage;
  return TRUE;
}

// While a payment is running OK does nothing, so a second Enter cannot start another one. The base
// is not called, because MFC's default OnOK closes the dialog.
void CDlgOrderPay::OnOK() {
  if (m_nPayState == PAY_READY)
    DoCashEntry();
  else if (m_nPayState == PAY_DONE)
    ReturnToOrderView();
}

void CDlgOrderPay::OnCancel() { ReturnToOrderView(); }

// Never gives PAY_RUNNING, so it also ends a running state. Call it after m_order has its current
// paid flag.
void CDlgOrderPay::ResetPayState() { m_nPayState = m_order.oIsPaid ? PAY_DONE : PAY_READY; }

// Null or empty text selects the default, which depends on whether the order is paid. With bTimer
// the text stands for TIMER_MS, 5000 ms, and then OnTimer asks for the default without starting a
// new timer.
void CDlgOrderPay::SetMessage(LPCWSTR text, BOOL bTimer) {
  if (text == nullptr || *text == L'\0')
    m_strMessage =
        m_order.oIsPaid ? L"当前订单已付款，扫描商品自动进入新订单" : L"请输入收取金额或选择其他付款方式";
  else
    m_strMessage = text;
  SetElementText(ids::kMsgText, m_strMessage);
  // A timer of an earlier message must not put the default over this one.
  KillTimer(TIMER_PRINT);
  KillTimer(TIMER_MESSAGE);
  if (bTimer) SetTimer(TIMER_MESSAGE, TIMER_MS, nullptr);
  // The status bar repeats the message while this view is shown.
  CMainWindow* main = MainDlg();
  // Another view's status text must not be disturbed. The refresh follows the assignment of
  // m_strMessage because GetStatusText hands out that member.
  if (main != nullptr && main->GetCurrentView() == this) main->UpdateStatusBar();
}

void CDlgOrderPay::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == TIMER_PRINT || nIDEvent == TIMER_MESSAGE) {
    // Windows timers repeat until killed; this makes each of them fire once.
    KillTimer(nIDEvent);
    SetMessage(L"", FALSE);
    return;
  }
  CDlgMainPanel::OnTimer(nIDEvent);
}

// Refreshes the command states when MFC reports idle time. Returning 0 tells MFC's modal loop that
// no further idle work is wanted until the next message.
LRESULT CDlgOrderPay::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// The path names an element drawn by the skin, not a child window, so SetDlgItemText would not
// reach it.
void CDlgOrderPay::SetElementText(LPCWSTR lpszPath, LPCWSTR lpszText) {
  qvsSetElementText(m_hWnd, nullptr, lpszPath, lpszText, nullptr, TRUE);
}

void CDlgOrderPay::ShowElement(LPCWSTR lpszPath, BOOL bVisible) {
  qvsSetElementVisible(m_hWnd, nullptr, lpszPath, bVisible, nullptr, TRUE);
}

// Waits until the focus leaves, so a half-typed total, such as 1 on the way to 12.50, is not taken
// as the price here.
void CDlgOrderPay::OnTotalKillFocus() { UpdatePrice(0); }
void CDlgOrderPay::OnDiscountKillFocus() { UpdatePrice(1); }
void CDlgOrderPay::OnCmdOffChange() { UpdatePrice(2); }
void CDlgOrderPay::OnCmdReturn() { ReturnToOrderView(); }
// For commands that stay usable in every pay state, such as return and the keypad.
void CDlgOrderPay::OnUpdateCmdAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// Reloads the order on view whichever id was notified; the id itself only goes to the log. With no
// order loaded there is nothing to refresh.
void CDlgOrderPay::ReloadChangedOrder(UINT orderId) {
  __LogOutputA('i', L"CMatrixForm", this, "CMatrixForm::MTX_ALL_ORDER_CHANGED", __LINE__,
               L"update CDlgOrderPay on api notify order changed:oid=%u", orderId);
  if (m_order.id != 0) LoadOrder(m_order.id);
}
