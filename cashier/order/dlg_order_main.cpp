#include "cashier/order/dlg_order_main.h"

// PLACEHOLDER bodies: the view base, creation and commands.
IMPLEMENT_DYNCREATE(CDlgOrderMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgOrderMain, CDlgMainPanel)
END_MESSAGE_MAP()

CDlgOrderMain::CDlgOrderMain() : CDlgMainPanel(IDD, nullptr) {}
CDlgOrderMain::~CDlgOrderMain() = default;
BOOL CDlgOrderMain::OnInitDialog() { return CDlgMainPanel::OnInitDialog(); }
void CDlgOrderMain::OnOK() {}
void CDlgOrderMain::OnCancel() {}
int CDlgOrderMain::OnActivateView(BOOL, CNewDialog*) { return 1; }
void CDlgOrderMain::OnLogin() {}
BOOL CDlgOrderMain::CanLogout() { return TRUE; }
BOOL CDlgOrderMain::GetStatusText(CString& text) { return CDlgMainPanel::GetStatusText(text); }
LRESULT CDlgOrderMain::OnKickIdle(WPARAM, LPARAM) { return 0; }
void CDlgOrderMain::OnGridDblClick(NMHDR*, LRESULT*) {}
void CDlgOrderMain::OnGridSelChanged(NMHDR*, LRESULT*) {}
void CDlgOrderMain::OnGridHeaderSorted(NMHDR*, LRESULT*) {}
void CDlgOrderMain::OnCmdNewOrder() {}
void CDlgOrderMain::OnCmdCancelOrder() {}
void CDlgOrderMain::OnCmdRefresh() {}
void CDlgOrderMain::OnCmdRecalculate() {}
void CDlgOrderMain::OnCmdPay() {}
void CDlgOrderMain::OnCmdEndOrder() {}
void CDlgOrderMain::OnCmdTouchPanel() {}
void CDlgOrderMain::OnCmdPrintBill() {}
void CDlgOrderMain::OnCmdKitchenPrint() {}
void CDlgOrderMain::OnCmdBindRoom() {}
void CDlgOrderMain::OnUpdateCmdAlways(CCmdUI*) {}
void CDlgOrderMain::OnUpdateCmdOrderOpen(CCmdUI*) {}
void CDlgOrderMain::OnUpdateCmdCancelOrder(CCmdUI*) {}
void CDlgOrderMain::OnUpdateCmdRecalculate(CCmdUI*) {}
void CDlgOrderMain::OnUpdateCmdPay(CCmdUI*) {}
void CDlgOrderMain::OnUpdateCmdEndOrder(CCmdUI*) {}
void CDlgOrderMain::OnUpdateCmdBindRoom(CCmdUI*) {}
