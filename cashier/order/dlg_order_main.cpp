#include "cashier/order/dlg_order_main.h"

#include "cashier/skin_ids/dlg_order_main.h"
#include "cashier/ui/ui_events.h"

namespace ids = cashier::skin_ids::dlg_order_main;

// PLACEHOLDER bodies: the view base, creation and commands.
IMPLEMENT_DYNCREATE(CDlgOrderMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgOrderMain, CDlgMainPanel)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_NOTIFY(NM_DBLCLK, ids::kGridLines, OnGridDblClick)
ON_NOTIFY(GVN_SELCHANGED, ids::kGridLines, OnGridSelChanged)
ON_COMMAND(ids::kCmdNewOrder, OnCmdNewOrder)
ON_COMMAND(ids::kCmdCancelOrder, OnCmdCancelOrder)
ON_COMMAND(ids::kCmdRefresh, OnCmdRefresh)
ON_COMMAND(ids::kCmdRecalculate, OnCmdRecalculate)
ON_COMMAND(ids::kCmdPay, OnCmdPay)
ON_COMMAND(ids::kCmdEndOrder, OnCmdEndOrder)
ON_COMMAND(ids::kCmdTouchPanel, OnCmdTouchPanel)
ON_COMMAND(ids::kCmdPrintBill, OnCmdPrintBill)
ON_COMMAND(ids::kCmdKitchenPrint, OnCmdKitchenPrint)
ON_COMMAND(ids::kCmdBindRoom, OnCmdBindRoom)
ON_UPDATE_COMMAND_UI(ids::kCmdNewOrder, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdTouchPanel, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdCancelOrder, OnUpdateCmdCancelOrder)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateCmdOrderOpen)
ON_UPDATE_COMMAND_UI(ids::kCmdPrintBill, OnUpdateCmdOrderOpen)
ON_UPDATE_COMMAND_UI(ids::kCmdKitchenPrint, OnUpdateCmdOrderOpen)
ON_UPDATE_COMMAND_UI(ids::kCmdRecalculate, OnUpdateCmdRecalculate)
ON_UPDATE_COMMAND_UI(ids::kCmdPay, OnUpdateCmdPay)
ON_UPDATE_COMMAND_UI(ids::kCmdEndOrder, OnUpdateCmdEndOrder)
ON_UPDATE_COMMAND_UI(ids::kCmdBindRoom, OnUpdateCmdBindRoom)
// Keys, scanner and member look-up (order_main_input.cpp).
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_EN_CHANGE(ids::kEditProduct, OnProductEditChange)
ON_EN_SETFOCUS(ids::kEditProduct, OnProductEditSetFocus)
ON_EN_KILLFOCUS(ids::kEditProduct, OnProductEditKillFocus)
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
