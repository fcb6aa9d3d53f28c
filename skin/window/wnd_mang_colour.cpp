// The window manager's side of recolouring: the skin sets' recolouring state
// changes, then every panel repaints with it.
#include "skin/model/recolour.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

int CQVSWndMang::SetSourceHls(int h, int l, int s) {
  CQVSSet::Recolour().SetSourceHls(h, l, s);
  RecolourAllPanels();
  return QVS_OK;
}

int CQVSWndMang::SetSourceColor(COLORREF color) {
  CQVSSet::Recolour().SetSourceColor(color);
  RecolourAllPanels();
  return QVS_OK;
}

int CQVSWndMang::SetHls(int h, int l, int s) {
  CQVSSet::Recolour().SetHls(h, l, s);
  RecolourAllPanels();
  return QVS_OK;
}

int CQVSWndMang::ClearHls() {
  CQVSSet::Recolour().ClearHls();
  RecolourAllPanels();
  return QVS_OK;
}

void CQVSWndMang::RecolourAllPanels() {
  for (const auto& [hwnd, panel] : m_panels) panel->Recolour();
}
