// The window data's painting from the proxy's memory image: frame, client,
// background, transparent children, the owner-drawn menu bar. (Skeleton.)
#include "skin/window/wnd_data.h"

int CQVSWndData::DrawBackground() { return CQVSWin32Pxy::DrawBackground(); }
int CQVSWndData::RedrawFrame(int, LONG_PTR) { return 0; }
int CQVSWndData::DrawMemory() { return CQVSWin32Pxy::DrawMemory(); }
int CQVSWndData::PaintClient(HDC dc, int clip) { return CQVSWin32Pxy::PaintClient(dc, clip); }
int CQVSWndData::PaintWindow(HDC dc, int flag) { return CQVSWin32Pxy::PaintWindow(dc, flag); }
int CQVSWndData::PaintNonClient(HRGN region) { return CQVSWin32Pxy::PaintNonClient(region); }
void CQVSWndData::OnPxyPresent() {}
void CQVSWndData::PresentToParent(CQVSWndPxy*, const RECT*) {}
int CQVSWndData::DrawParentBackground() { return 0; }
void CQVSWndData::DrawMenuBarText(HDC) {}
void CQVSWndData::DrawMenuBarItem(const DRAWITEMSTRUCT*) {}
BOOL CQVSWndData::OnMeasureMenuItem(MEASUREITEMSTRUCT*, LRESULT*) { return FALSE; }
void CQVSWndData::CopyParentImageTo(HWND, HDC) {}
void CQVSWndData::CopyToParentImage() {}
HBRUSH CQVSWndData::GetBackgroundBrush(HDC) { return nullptr; }
