// What the panels need of a windowless control. (Skeleton.)
#include "skin/window/wndless.h"

CQVSWndless::CQVSWndless(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent)
    : CQVSWin32Pxy(set, host, pxyId), m_nCtrlId(id), m_pParent(dynamic_cast<CQVSWndless*>(parent)) {}
CQVSWndless::~CQVSWndless() = default;
int CQVSWndless::CreateDispatchPxy() { return 0; }
BOOL CQVSWndless::IsFocusable() { return FALSE; }
BOOL CQVSWndless::IsPxyVisible() { return (m_dwState & QVS_WLF_VISIBLE) != 0; }
BOOL CQVSWndless::HasVisibleStyle() { return (m_dwState & QVS_WLF_VISIBLE) != 0; }
BOOL CQVSWndless::ShowPxy(int) { return FALSE; }
BOOL CQVSWndless::IsPxyEnabled() { return (m_dwState & QVS_WLF_ENABLED) != 0; }
BOOL CQVSWndless::EnablePxy(BOOL) { return FALSE; }
BOOL CQVSWndless::GetSkinRect(RECT* rect) {
  *rect = RECT{0, 0, m_szSkin.cx, m_szSkin.cy};
  return TRUE;
}
BOOL CQVSWndless::GetSkinSize(SIZE* size) {
  *size = m_szSkin;
  return TRUE;
}
BOOL CQVSWndless::SetSkinSize(int, int) { return FALSE; }
BOOL CQVSWndless::GetViewOrigin(POINT* origin) {
  *origin = POINT{m_rcView.left, m_rcView.top};
  return TRUE;
}
BOOL CQVSWndless::GetViewRect(RECT* rect) {
  *rect = m_rcView;
  return TRUE;
}
BOOL CQVSWndless::SetViewRect(int, int, int, int, UINT) { return FALSE; }
BOOL CQVSWndless::GetScrollOrigin(POINT* origin) {
  *origin = POINT{m_rcVisible.left, m_rcVisible.top};
  return TRUE;
}
BOOL CQVSWndless::GetPxyClientRect(RECT* rect) { return GetSkinRect(rect); }
BOOL CQVSWndless::GetPxyWindowRect(RECT* rect) {
  *rect = m_rcView;
  return TRUE;
}
BOOL CQVSWndless::PxyClientToScreen(POINT*) { return FALSE; }
BOOL CQVSWndless::ScreenToWindow(POINT*) { return FALSE; }
BOOL CQVSWndless::WindowToScreen(POINT*) { return FALSE; }
BOOL CQVSWndless::ClientToWindow(POINT*) { return FALSE; }
BOOL CQVSWndless::WindowToClient(POINT*) { return FALSE; }
BOOL CQVSWndless::InvalidatePxyRect(const RECT*, BOOL) { return FALSE; }
BOOL CQVSWndless::HasPxyFocus() { return FALSE; }
int CQVSWndless::GetPxyTextLength() { return m_strText.GetLength(); }
int CQVSWndless::GetPxyText(wchar_t*, int) { return 0; }
BOOL CQVSWndless::SetPxyText(const wchar_t* text) {
  m_strText.Assign(text);
  return TRUE;
}
int CQVSWndless::OnPxyDestroy() { return CQVSWin32Pxy::OnPxyDestroy(); }
CQVSWndless* CQVSWndless::HitTestNested(int, int) { return this; }
void CQVSWndless::ReleaseChildren() {}
