// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/win32_pxy.h"

CQVSWin32Pxy::CQVSWin32Pxy(CQVSSet* set, HWND hwnd, const wchar_t* pxyId)
    : CQVSWndPxy(set, pxyId), m_hWnd(hwnd) {}
CQVSWin32Pxy::~CQVSWin32Pxy() {}
BOOL CQVSWin32Pxy::IsPxyValid() { return {}; }
LRESULT CQVSWin32Pxy::SendPxyMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return {}; }
BOOL CQVSWin32Pxy::PostPxyMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return {}; }
UINT_PTR CQVSWin32Pxy::SetPxyTimer(UINT_PTR /*id*/, UINT /*elapse*/) { return {}; }
BOOL CQVSWin32Pxy::KillPxyTimer(UINT_PTR /*id*/) { return {}; }
BOOL CQVSWin32Pxy::GetPxyClientRect(RECT* /*rect*/) { return {}; }
BOOL CQVSWin32Pxy::GetPxyWindowRect(RECT* /*rect*/) { return {}; }
BOOL CQVSWin32Pxy::SetPxyWindowPos(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT /*flags*/) {
  return {};
}
BOOL CQVSWin32Pxy::GetSkinRect(RECT* /*rect*/) { return {}; }
BOOL CQVSWin32Pxy::GetSkinSize(SIZE* /*size*/) { return {}; }
BOOL CQVSWin32Pxy::SetSkinSize(int /*cx*/, int /*cy*/) { return {}; }
BOOL CQVSWin32Pxy::GetViewOrigin(POINT* /*origin*/) { return {}; }
BOOL CQVSWin32Pxy::GetViewRect(RECT* /*rect*/) { return {}; }
BOOL CQVSWin32Pxy::GetScrollOrigin(POINT* /*origin*/) { return {}; }
BOOL CQVSWin32Pxy::PxyClientToScreen(POINT* /*pt*/) { return {}; }
BOOL CQVSWin32Pxy::ScreenToWindow(POINT* /*pt*/) { return {}; }
BOOL CQVSWin32Pxy::WindowToScreen(POINT* /*pt*/) { return {}; }
BOOL CQVSWin32Pxy::ClientToWindow(POINT* /*pt*/) { return {}; }
BOOL CQVSWin32Pxy::WindowToClient(POINT* /*pt*/) { return {}; }
BOOL CQVSWin32Pxy::IsPxyIconic() { return {}; }
BOOL CQVSWin32Pxy::IsPxyZoomed() { return {}; }
BOOL CQVSWin32Pxy::IsChildWindow() { return {}; }
BOOL CQVSWin32Pxy::IsInForeground() { return {}; }
HWND CQVSWin32Pxy::FindChildWindow(const wchar_t* /*name*/, int /*id*/) { return {}; }
HWND CQVSWin32Pxy::GetParentWindow() { return {}; }
BOOL CQVSWin32Pxy::HasBorder() { return {}; }
BOOL CQVSWin32Pxy::HasClientEdge() { return {}; }
BOOL CQVSWin32Pxy::HasHScroll() { return {}; }
BOOL CQVSWin32Pxy::HasVScroll() { return {}; }
BOOL CQVSWin32Pxy::IsPxyEnabled() { return {}; }
BOOL CQVSWin32Pxy::EnablePxy(BOOL /*enable*/) { return {}; }
BOOL CQVSWin32Pxy::IsPxyVisible() { return {}; }
BOOL CQVSWin32Pxy::HasVisibleStyle() { return {}; }
BOOL CQVSWin32Pxy::ShowPxy(int /*showCommand*/) { return {}; }
BOOL CQVSWin32Pxy::HasPxyFocus() { return {}; }
int CQVSWin32Pxy::GetPxyTextLength() { return {}; }
int CQVSWin32Pxy::GetPxyText(wchar_t* /*buffer*/, int /*size*/) { return {}; }
BOOL CQVSWin32Pxy::SetPxyText(const wchar_t* /*text*/) { return {}; }
HDC CQVSWin32Pxy::GetPxyWindowDC() { return {}; }
int CQVSWin32Pxy::ReleasePxyDC(HDC /*dc*/) { return {}; }
void CQVSWin32Pxy::SetPxyFont(HFONT /*font*/, BOOL /*redraw*/) {}
BOOL CQVSWin32Pxy::InvalidatePxyRect(const RECT* /*rect*/, BOOL /*erase*/) { return {}; }
BOOL CQVSWin32Pxy::UpdatePxyWindow() { return {}; }
HWND CQVSWin32Pxy::GetNotifyWnd() { return {}; }
LRESULT CQVSWin32Pxy::SendNotify(int /*code*/, NMHDR* /*record*/) { return {}; }
int CQVSWin32Pxy::UpdateCmdUI(BOOL /*disableIfNoHandler*/) { return {}; }
LRESULT CQVSWin32Pxy::SendCommand(UINT /*id*/, UINT /*code*/) { return {}; }
LRESULT CQVSWin32Pxy::SendCommandNotify(UINT /*code*/) { return {}; }
void CQVSWin32Pxy::ClientRectToWindow(RECT* /*rect*/) {}
