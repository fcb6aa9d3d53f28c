// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

int CQVSWndPxy::InvalidateElement(const RECT* /*area*/, const wchar_t* /*element*/, BOOL /*post*/) {
  return {};
}
void CQVSWndPxy::SetRedraw(BOOL /*on*/) {}
void CQVSWndPxy::OnPxyRedraw() {}
int CQVSWndPxy::InvalidateSkinRect(const RECT* /*rect*/, BOOL /*erase*/, int /*flag*/) { return {}; }
int CQVSWndPxy::InvalidateWindowRect(const RECT* /*rect*/, BOOL /*erase*/, int /*flag*/) { return {}; }
int CQVSWndPxy::RealizeChanged(BOOL /*post*/) { return {}; }
int CQVSWndPxy::RunLayout(RECT* /*changed*/) { return {}; }
int CQVSWndPxy::UpdateMouseState(DWORD /*bits*/, const POINT* /*point*/, UINT /*message*/) { return {}; }
int CQVSWndPxy::RunPendingLayout(BOOL /*merge*/, BOOL /*post*/) { return {}; }
