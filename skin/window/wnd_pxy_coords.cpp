// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

BOOL CQVSWndPxy::GetAreaRect(int /*kind*/, RECT* /*rect*/) { return {}; }
BOOL CQVSWndPxy::GetVisibleRect(RECT* /*rect*/) { return {}; }
int CQVSWndPxy::GetPartRect(int* /*part*/, DWORD* /*cookie*/, const wchar_t* /*name*/, RECT* /*rect*/) {
  return {};
}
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
