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
HCURSOR CQVSWndPxy::SetPxyCursor(HCURSOR /*cursor*/) { return {}; }
int CQVSWndPxy::GetPartRect(int* /*part*/, DWORD* /*cookie*/, const wchar_t* /*name*/, RECT* /*rect*/) {
  return {};
}
int CQVSWndPxy::DrawBackground() { return {}; }
int CQVSWndPxy::DrawMemory() { return {}; }
int CQVSWndPxy::PaintClient(HDC /*dc*/, int /*flag*/) { return {}; }
int CQVSWndPxy::PaintWindow(HDC /*dc*/, int /*flag*/) { return {}; }
int CQVSWndPxy::PaintNonClient(HRGN /*region*/) { return {}; }
void CQVSWndPxy::SetRedraw(BOOL /*on*/) {}
int CQVSWndPxy::BeginDraging(int /*x*/, int /*y*/) { return {}; }
int CQVSWndPxy::EndDraging(int /*x*/, int /*y*/) { return {}; }
void CQVSWndPxy::CancelDrag() {}
int CQVSWndPxy::DragMove(int /*x*/, int /*y*/) { return {}; }
HWND CQVSWndPxy::GetNotifyWnd() { return {}; }
HWND CQVSWndPxy::SetNotifyWnd(HWND /*hwnd*/) { return {}; }
LRESULT CQVSWndPxy::SendNotify(int /*code*/, NMHDR* /*record*/) { return {}; }
LRESULT CQVSWndPxy::NotifyCmdUI(tagQVSCMDUI* /*record*/) { return {}; }
LRESULT CQVSWndPxy::NotifyClick(CQVSDrawElementInst* /*element*/, UINT_PTR /*value1*/, UINT_PTR /*value2*/) {
  return {};
}
int CQVSWndPxy::UpdateCmdUI(BOOL /*disableIfNoHandler*/) { return {}; }
LRESULT CQVSWndPxy::SendCommand(UINT /*id*/, UINT /*code*/) { return {}; }
int CQVSWndPxy::PopupMenu(const wchar_t* /*menu*/, const wchar_t* /*menuSkin*/, HWND /*owner*/,
                          int /*value*/) {
  return {};
}
int CQVSWndPxy::PopupMenu(const wchar_t* /*menu*/, const wchar_t* /*menuSkin*/, int /*x*/, int /*y*/,
                          HWND /*owner*/, int /*value*/) {
  return {};
}
int CQVSWndPxy::OnPxyUnskin(BOOL /*unskinChildren*/) { return {}; }
int CQVSWndPxy::OnPxyDestroy() { return {}; }
int CQVSWndPxy::CopySkinInfoTo(CQVSDrawElement* /*definition*/) { return {}; }
int CQVSWndPxy::SetSkinProp(const wchar_t* /*name*/, const wchar_t* /*value*/) { return {}; }
int CQVSWndPxy::OnPxyCommand(UINT /*id*/, UINT /*code*/, HWND /*control*/) { return {}; }
void CQVSWndPxy::OnPxyUpdateCmdUI(tagQVSCMDUI* /*record*/) {}
void CQVSWndPxy::OnPxyStateChanged(int /*parameter*/) {}
void CQVSWndPxy::GetPxyStateBits(DWORD* /*bits*/) {}
int CQVSWndPxy::RequestRelayout(const tagQVSPXYACTION* /*record*/) { return {}; }
void CQVSWndPxy::OnPxyRedraw() {}
int CQVSWndPxy::InvalidateSkinRect(const RECT* /*rect*/, BOOL /*erase*/, int /*flag*/) { return {}; }
int CQVSWndPxy::InvalidateWindowRect(const RECT* /*rect*/, BOOL /*erase*/, int /*flag*/) { return {}; }
BOOL CQVSWndPxy::OnPxySetCursor() { return {}; }
BOOL CQVSWndPxy::UpdateCursor(const POINT* /*skinPoint*/) { return {}; }
LRESULT CQVSWndPxy::DefaultPxyMouseMsg(BOOL /*nonClient*/, UINT /*message*/, const POINT* /*point*/) {
  return {};
}
LRESULT CQVSWndPxy::OnPxyNcMouseMsg(UINT /*message*/, POINT /*screenPoint*/) { return {}; }
LRESULT CQVSWndPxy::OnPxyMouseMove(int /*x*/, int /*y*/) { return {}; }
LRESULT CQVSWndPxy::OnPxyMouseHover() { return {}; }
LRESULT CQVSWndPxy::OnPxyMouseLeave() { return {}; }
LRESULT CQVSWndPxy::OnPxyLButtonDown(int /*x*/, int /*y*/) { return {}; }
LRESULT CQVSWndPxy::OnPxyLButtonUp(int /*x*/, int /*y*/) { return {}; }
LRESULT CQVSWndPxy::OnPxyLButtonDblClk(int /*x*/, int /*y*/) { return {}; }
LRESULT CQVSWndPxy::OnPxyRButtonDown(int /*x*/, int /*y*/) { return {}; }
LRESULT CQVSWndPxy::OnPxyRButtonUp(int /*x*/, int /*y*/) { return {}; }
LRESULT CQVSWndPxy::OnPxyRButtonDblClk(int /*x*/, int /*y*/) { return {}; }
int CQVSWndPxy::OnPxyTimer(UINT /*offset*/) { return {}; }
CQVSDragWnd* CQVSWndPxy::OnPxyCreateDragWnd(const RECT* /*dragRect*/) { return {}; }
int CQVSWndPxy::OnPxyDragEnter(CQVSWndPxy* /*source*/, int /*reserved*/, int /*x*/, int /*y*/,
                               int* /*accept*/) {
  return {};
}
int CQVSWndPxy::OnPxyDragLeave(CQVSWndPxy* /*source*/) { return {}; }
int CQVSWndPxy::OnPxyDragOver(CQVSWndPxy* /*source*/, int /*reserved*/, int /*x*/, int /*y*/,
                              int* /*accept*/) {
  return {};
}
int CQVSWndPxy::OnPxyDrop(CQVSWndPxy* /*source*/, int /*reserved*/, int /*x*/, int /*y*/, int* /*accept*/) {
  return {};
}
UINT CQVSWndPxy::SetUserTimer(UINT /*elapse*/) { return {}; }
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
void CQVSWndPxy::SetCapture() {}
void CQVSWndPxy::SetPanelFocus() {}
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
void CQVSWndPxy::StartDragTimer(int /*x*/, int /*y*/) {}
LRESULT CQVSWndPxy::SendItemStateNotify(tagQVSCMDUI* /*record*/, tagQVSNMCMDUI* /*notify*/) { return {}; }
int CQVSWndPxy::NotifyDrag(int /*code*/, CQVSWndPxy* /*source*/, int* /*accept*/) { return {}; }
void CQVSWndPxy::GetText(CQVString& /*text*/) {}
CQVSCtrl* CQVSWndPxy::GetSkinCtrl() const { return {}; }

CQVSWndPxy* QvsFindLivePxy(UINT) { return nullptr; }
CQVSWndPxy* QvsFindPxyByHwnd(HWND) { return nullptr; }
BOOL QvsHandlePxyMessage(HWND, UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }
