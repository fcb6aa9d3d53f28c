#include "cashier/order/wnd_search_product.h"

// PLACEHOLDER bodies: the search panel.
IMPLEMENT_DYNAMIC(CWndSearchProduct, CWndFloatPanel)

BEGIN_MESSAGE_MAP(CWndSearchProduct, CWndFloatPanel)
END_MESSAGE_MAP()

CWndSearchProduct::CWndSearchProduct() = default;
CWndSearchProduct::~CWndSearchProduct() = default;
void CWndSearchProduct::PostSearch(LPCWSTR) {}
BOOL CWndSearchProduct::HandleKey(UINT) { return FALSE; }
int CWndSearchProduct::GetResultCount() { return 0; }
UINT CWndSearchProduct::GetResultProductId(int) { return 0; }
CString CWndSearchProduct::GetResultName(int) { return CString(); }
BOOL CWndSearchProduct::PreTranslateMessage(MSG* pMsg) { return CWndFloatPanel::PreTranslateMessage(pMsg); }
DWORD CWndSearchProduct::StartSearchThread() { return 0; }
DWORD WINAPI CWndSearchProduct::DoSearch(LPVOID) { return 0; }
void CWndSearchProduct::AddResult(int) {}
int CWndSearchProduct::OnCreate(LPCREATESTRUCTW) { return 0; }
void CWndSearchProduct::OnNcDestroy() {}
LRESULT CWndSearchProduct::OnSearchResults(WPARAM, LPARAM) { return 0; }
