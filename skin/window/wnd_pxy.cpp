// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

UINT QVS_MSG_PXYACT = 0;
UINT QVS_MSG_PXYSYNCACT = 0;
UINT QVS_MSG_NOTIFY = 0;
int CQVSWndPxy::s_nHoverPass = 0;

CQVSWndPxy::CQVSWndPxy(CQVSSet* set, const wchar_t* /*pxyId*/) : m_pSet(set) {}
CQVSWndPxy::~CQVSWndPxy() {}
int CQVSWndPxy::CreateDispatchPxy() { return {}; }
void CQVSWndPxy::ReleaseDispatchPxy() {}
int CQVSWndPxy::LoadSkinCtrl(CQVSObject* /*skinCtrl*/) { return {}; }
int CQVSWndPxy::FreeSkinInst() { return {}; }
int CQVSWndPxy::ApplySkin(HWND /*hwnd*/) { return {}; }
int CQVSWndPxy::LoadSkinInstances(HDC /*dc*/) { return {}; }
BOOL CQVSWndPxy::ProcessMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*result*/) {
  return {};
}
BOOL CQVSWndPxy::GetCtlColorMessage(UINT* /*message*/) { return {}; }
BOOL CQVSWndPxy::GetAreaRect(int /*kind*/, RECT* /*rect*/) { return {}; }
BOOL CQVSWndPxy::SetViewRect(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT /*flags*/) { return {}; }
BOOL CQVSWndPxy::GetVisibleRect(RECT* /*rect*/) { return {}; }
BOOL CQVSWndPxy::SetVisibleRect(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT /*flags*/) { return {}; }
BOOL CQVSWndPxy::HasBorder() { return {}; }
BOOL CQVSWndPxy::HasHScroll() { return {}; }
BOOL CQVSWndPxy::HasVScroll() { return {}; }
int CQVSWndPxy::GetHScrollHeight() { return {}; }
int CQVSWndPxy::GetVScrollWidth() { return {}; }
int CQVSWndPxy::InvalidateElement(const RECT* /*area*/, const wchar_t* /*element*/, BOOL /*post*/) {
  return {};
}
HFONT CQVSWndPxy::GetSkinFont(HDC /*dc*/) { return {}; }
int CQVSWndPxy::GetPartRect(int* /*part*/, DWORD* /*cookie*/, const wchar_t* /*name*/, RECT* /*rect*/) {
  return {};
}
int CQVSWndPxy::DrawBackground() { return {}; }
int CQVSWndPxy::DrawMemory() { return {}; }
int CQVSWndPxy::PaintClient(HDC /*dc*/, int /*flag*/) { return {}; }
int CQVSWndPxy::PaintWindow(HDC /*dc*/, int /*flag*/) { return {}; }
int CQVSWndPxy::PaintNonClient(HRGN /*region*/) { return {}; }
void CQVSWndPxy::SetRedraw(BOOL /*on*/) {}
int CQVSWndPxy::OnPxyUnskin(BOOL /*unskinChildren*/) { return {}; }
int CQVSWndPxy::OnPxyDestroy() { return {}; }
int CQVSWndPxy::CopySkinInfoTo(CQVSDrawElement* /*definition*/) { return {}; }
int CQVSWndPxy::SetSkinProp(const wchar_t* /*name*/, const wchar_t* /*value*/) { return {}; }
void CQVSWndPxy::OnPxyStateChanged(int /*parameter*/) {}
void CQVSWndPxy::GetPxyStateBits(DWORD* /*bits*/) {}
int CQVSWndPxy::RequestRelayout(const tagQVSPXYACTION* /*record*/) { return {}; }
void CQVSWndPxy::OnPxyRedraw() {}
int CQVSWndPxy::InvalidateSkinRect(const RECT* /*rect*/, BOOL /*erase*/, int /*flag*/) { return {}; }
int CQVSWndPxy::InvalidateWindowRect(const RECT* /*rect*/, BOOL /*erase*/, int /*flag*/) { return {}; }
void CQVSWndPxy::PostPxyAction(DWORD /*bits*/) {}
void CQVSWndPxy::OnPxyAction(LPARAM /*lParam*/) {}
LRESULT CQVSWndPxy::OnPxySyncAction(const tagQVSPXYACTION* /*record*/) { return {}; }
void CQVSWndPxy::RequestUpdate(DWORD /*drawBits*/, const RECT* /*rect*/, BOOL /*relayout*/, BOOL /*now*/,
                               BOOL /*post*/, BOOL /*content*/) {}
void CQVSWndPxy::QueueUpdate(const RECT* /*rect*/, BOOL /*refreshStates*/, BOOL /*fullRealize*/) {}
void CQVSWndPxy::MarkFullRedraw() {}
BOOL CQVSWndPxy::GetContentMargins(QVSMARGINS* /*margins*/, int /*reserved*/, BOOL /*withHBar*/,
                                   BOOL /*withVBar*/, BOOL /*adjust*/) {
  return {};
}
BOOL CQVSWndPxy::GetContentRect(RECT* /*rect*/) { return {}; }
BOOL CQVSWndPxy::GetContentSkinRect(RECT* /*rect*/) { return {}; }
void CQVSWndPxy::ClientToContent(int* /*x*/, int* /*y*/) {}
void CQVSWndPxy::SkinToContentRect(RECT* /*rect*/) {}
void CQVSWndPxy::UpdateContentPoint(int /*x*/, int /*y*/) {}
void CQVSWndPxy::WindowToSkin(RECT* /*rect*/) {}
void CQVSWndPxy::WindowToSkinPoint(POINT* /*pt*/) {}
void CQVSWndPxy::SkinToWindow(int* /*x*/, int* /*y*/) {}
void CQVSWndPxy::ScreenToSkin(int* /*x*/, int* /*y*/) {}
void CQVSWndPxy::ClientToSkin(int* /*x*/, int* /*y*/) {}
void CQVSWndPxy::SkinToScreen(RECT* /*rect*/) {}
void CQVSWndPxy::SkinToClient(RECT* /*rect*/) {}
int CQVSWndPxy::CreateMemoryDC() { return {}; }
int CQVSWndPxy::DrawInstanceToMemory(const QVSELMDRAW* /*record*/) { return {}; }
int CQVSWndPxy::BlitMemory(HDC /*dest*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, int /*srcX*/,
                           int /*srcY*/, int /*srcCx*/, int /*srcCy*/) {
  return {};
}
int CQVSWndPxy::UpdateLayered(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) { return {}; }
int CQVSWndPxy::UpdateLayeredWindow() { return {}; }
int CQVSWndPxy::RealizeChanged(BOOL /*post*/) { return {}; }
int CQVSWndPxy::RunLayout(RECT* /*changed*/) { return {}; }
int CQVSWndPxy::UpdateMouseState(DWORD /*bits*/, const POINT* /*point*/, UINT /*message*/) { return {}; }
int CQVSWndPxy::RunPendingLayout(BOOL /*merge*/, BOOL /*post*/) { return {}; }
void CQVSWndPxy::GetText(CQVString& /*text*/) {}
CQVSCtrl* CQVSWndPxy::GetSkinCtrl() const { return {}; }

CQVSWndPxy* QvsFindLivePxy(UINT) { return nullptr; }
CQVSWndPxy* QvsFindPxyByHwnd(HWND) { return nullptr; }
BOOL QvsHandlePxyMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
