// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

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
BOOL CQVSWndPxy::SetViewRect(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT /*flags*/) { return {}; }
BOOL CQVSWndPxy::SetVisibleRect(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT /*flags*/) { return {}; }
BOOL CQVSWndPxy::HasBorder() { return {}; }
BOOL CQVSWndPxy::HasHScroll() { return {}; }
BOOL CQVSWndPxy::HasVScroll() { return {}; }
int CQVSWndPxy::GetHScrollHeight() { return {}; }
int CQVSWndPxy::GetVScrollWidth() { return {}; }
HFONT CQVSWndPxy::GetSkinFont(HDC /*dc*/) { return {}; }
int CQVSWndPxy::OnPxyUnskin(BOOL /*unskinChildren*/) { return {}; }
int CQVSWndPxy::OnPxyDestroy() { return {}; }
int CQVSWndPxy::CopySkinInfoTo(CQVSDrawElement* /*definition*/) { return {}; }
int CQVSWndPxy::SetSkinProp(const wchar_t* /*name*/, const wchar_t* /*value*/) { return {}; }
void CQVSWndPxy::OnPxyStateChanged(int /*parameter*/) {}
void CQVSWndPxy::GetPxyStateBits(DWORD* /*bits*/) {}
int CQVSWndPxy::RequestRelayout(const tagQVSPXYACTION* /*record*/) { return {}; }
void CQVSWndPxy::PostPxyAction(DWORD /*bits*/) {}
void CQVSWndPxy::OnPxyAction(LPARAM /*lParam*/) {}
LRESULT CQVSWndPxy::OnPxySyncAction(const tagQVSPXYACTION* /*record*/) { return {}; }
void CQVSWndPxy::RequestUpdate(DWORD /*drawBits*/, const RECT* /*rect*/, BOOL /*relayout*/, BOOL /*now*/,
                               BOOL /*post*/, BOOL /*content*/) {}
void CQVSWndPxy::QueueUpdate(const RECT* /*rect*/, BOOL /*refreshStates*/, BOOL /*fullRealize*/) {}
void CQVSWndPxy::MarkFullRedraw() {}
void CQVSWndPxy::GetText(CQVString& /*text*/) {}
CQVSCtrl* CQVSWndPxy::GetSkinCtrl() const { return {}; }
