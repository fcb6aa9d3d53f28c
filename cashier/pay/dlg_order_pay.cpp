#include "cashier/pay/dlg_order_pay.h"

// PLACEHOLDER bodies: creation, loading and showing the order, the price.
IMPLEMENT_DYNCREATE(CDlgOrderPay, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgOrderPay, CDlgMainPanel)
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
