// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

HCURSOR CQVSWndPxy::SetPxyCursor(HCURSOR /*cursor*/) { return {}; }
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
UINT CQVSWndPxy::SetUserTimer(UINT /*elapse*/) { return {}; }
void CQVSWndPxy::SetCapture() {}
void CQVSWndPxy::SetPanelFocus() {}
void CQVSWndPxy::StartDragTimer(int /*x*/, int /*y*/) {}
