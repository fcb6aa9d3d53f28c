// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

int CQVSWndPxy::DrawBackground() { return {}; }
int CQVSWndPxy::DrawMemory() { return {}; }
int CQVSWndPxy::PaintClient(HDC /*dc*/, int /*flag*/) { return {}; }
int CQVSWndPxy::PaintWindow(HDC /*dc*/, int /*flag*/) { return {}; }
int CQVSWndPxy::PaintNonClient(HRGN /*region*/) { return {}; }
int CQVSWndPxy::CreateMemoryDC() { return {}; }
int CQVSWndPxy::DrawInstanceToMemory(const QVSELMDRAW* /*record*/) { return {}; }
int CQVSWndPxy::BlitMemory(HDC /*dest*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, int /*srcX*/,
                           int /*srcY*/, int /*srcCx*/, int /*srcCy*/) {
  return {};
}
int CQVSWndPxy::UpdateLayered(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) { return {}; }
int CQVSWndPxy::UpdateLayeredWindow() { return {}; }
