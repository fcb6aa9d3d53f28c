#include "cashier/order/dlg_order_main.h"

// PLACEHOLDER bodies: keys, scanner and member.
DWORD CDlgOrderMain::SearchCustomer(LPCWSTR) { return 0; }
DWORD CDlgOrderMain::SetCustomer(UINT) { return 0; }
void CDlgOrderMain::ShowCustomer() {}
void CDlgOrderMain::UpdateSearchPanel(LPCWSTR) {}
void CDlgOrderMain::ShowSearchPanel(LPCWSTR, int, int) {}
void CDlgOrderMain::StartProductSearch(LPCWSTR) {}
BOOL CDlgOrderMain::PreTranslateMessage(MSG* pMsg) { return CDlgMainPanel::PreTranslateMessage(pMsg); }
BOOL CDlgOrderMain::OnKeyDownFilter(MSG*) { return FALSE; }
BOOL CDlgOrderMain::OnCharFilter(MSG*) { return FALSE; }
LRESULT CDlgOrderMain::OnFileTaskNotify(WPARAM, LPARAM) { return 0; }
void CDlgOrderMain::OnProductEditChange() {}
void CDlgOrderMain::OnProductEditSetFocus() {}
void CDlgOrderMain::OnProductEditKillFocus() {}
