#include "cashier/pay/dlg_order_pay.h"

#include "cashier/skin_ids/dlg_order_pay.h"

namespace ids = cashier::skin_ids::dlg_order_pay;

// PLACEHOLDER bodies: creation, loading and showing the order, the price.
IMPLEMENT_DYNCREATE(CDlgOrderPay, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgOrderPay, CDlgMainPanel)
ON_WM_TIMER()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_EN_KILLFOCUS(ids::kEditTotal, OnTotalKillFocus)
ON_EN_KILLFOCUS(ids::kEditDiscount, OnDiscountKillFocus)
ON_EN_CHANGE(ids::kEditReceived, OnReceivedChange)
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
PELK_PAY_DIALOG_RUNNER g_runners[PAY_DIALOG_COUNT] = {};
}  // namespace

void SetPayDialogRunner(EPayDialogKind kind, PELK_PAY_DIALOG_RUNNER runner) {
  if (kind >= 0 && kind < PAY_DIALOG_COUNT) g_runners[kind] = runner;
}
PELK_PAY_DIALOG_RUNNER GetPayDialogRunner(EPayDialogKind kind) {
  return kind >= 0 && kind < PAY_DIALOG_COUNT ? g_runners[kind] : nullptr;
}

CDlgOrderPay::CDlgOrderPay() : CDlgMainPanel(IDD, nullptr) {}
CDlgOrderPay::~CDlgOrderPay() = default;
BOOL CDlgOrderPay::OnInitDialog() { return CDlgMainPanel::OnInitDialog(); }
void CDlgOrderPay::DoDataExchange(CDataExchange* pDX) { CDlgMainPanel::DoDataExchange(pDX); }
void CDlgOrderPay::OnOK() {}
void CDlgOrderPay::OnCancel() {}
DWORD CDlgOrderPay::LoadOrder(UINT) { return 0; }
int CDlgOrderPay::OnActivateView(BOOL, CNewDialog*) { return 1; }
BOOL CDlgOrderPay::GetStatusText(CString& text) { return CDlgMainPanel::GetStatusText(text); }
void CDlgOrderPay::UpdateStatus() {}
void CDlgOrderPay::UpdatePrice(int) {}
void CDlgOrderPay::SetMessage(LPCWSTR, BOOL) {}
void CDlgOrderPay::ReloadProducts() {}
void CDlgOrderPay::ResetPayState() {}
LRESULT CDlgOrderPay::OnKickIdle(WPARAM, LPARAM) { return 0; }
void CDlgOrderPay::OnTimer(UINT_PTR) {}
void CDlgOrderPay::OnTotalKillFocus() {}
void CDlgOrderPay::OnDiscountKillFocus() {}
void CDlgOrderPay::OnReceivedChange() {}
void CDlgOrderPay::OnCmdOffChange() {}
void CDlgOrderPay::OnCmdReturn() {}
void CDlgOrderPay::OnUpdateCmdAlways(CCmdUI*) {}
