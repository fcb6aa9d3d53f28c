// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

int CQVSWndPxy::BeginDraging(int /*x*/, int /*y*/) { return {}; }
int CQVSWndPxy::EndDraging(int /*x*/, int /*y*/) { return {}; }
void CQVSWndPxy::CancelDrag() {}
int CQVSWndPxy::DragMove(int /*x*/, int /*y*/) { return {}; }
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
int CQVSWndPxy::NotifyDrag(int /*code*/, CQVSWndPxy* /*source*/, int* /*accept*/) { return {}; }
