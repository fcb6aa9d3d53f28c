// The window manager's recolouring state: the source colour the skin was
// drawn around, the requested shift and the colour matrix built from it.
#include <cstring>

#include "skin/instances/color_matrix.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

int CQVSWndMang::SetSourceHls(int h, int l, int s) {
  if (h >= 0) m_nSourceH = static_cast<short>(h);
  if (l >= 0) m_nSourceL = static_cast<short>(l);
  if (s >= 0) m_nSourceS = static_cast<short>(s);
  m_nTargetH = m_nSourceH;
  m_nTargetL = m_nSourceL;
  m_nTargetS = m_nSourceS;
  RecolourAllPanels();
  return QVS_OK;
}

int CQVSWndMang::SetSourceColor(COLORREF color) {
  m_clrSource = color;
  int h = 0, l = 0, s = 0;
  RGBToHLS(color, &h, &l, &s);
  m_nSourceH = m_nTargetH = static_cast<short>(h);
  m_nSourceL = m_nTargetL = static_cast<short>(l);
  m_nSourceS = m_nTargetS = static_cast<short>(s);
  RecolourAllPanels();
  return QVS_OK;
}

int CQVSWndMang::SetHls(int h, int l, int s) {
  // A value outside -1..239 leaves its component as it was.
  auto inRange = [](int v) { return v >= -1 && v <= 239; };
  if (inRange(h)) m_nTargetH = static_cast<short>(h);
  if (inRange(l)) m_nTargetL = static_cast<short>(l);
  if (inRange(s)) m_nTargetS = static_cast<short>(s);
  const CQVSColorMatrix matrix = CQVSColorMatrix::FromHls(m_nTargetH, m_nTargetL, m_nTargetS);
  std::memcpy(m_colorMatrix, matrix.m, sizeof m_colorMatrix);
  RecolourAllPanels();
  return QVS_OK;
}

int CQVSWndMang::ClearHls() {
  const CQVSColorMatrix identity;
  std::memcpy(m_colorMatrix, identity.m, sizeof m_colorMatrix);
  RecolourAllPanels();
  return QVS_OK;
}

BOOL CQVSWndMang::IsHlsActive() const {
  return m_nTargetH != m_nSourceH || m_nTargetL != m_nSourceL || m_nTargetS != m_nSourceS;
}

void CQVSWndMang::GetSourceHls(short* h, short* l, short* s) const {
  if (h) *h = m_nSourceH;
  if (l) *l = m_nSourceL;
  if (s) *s = m_nSourceS;
}

void CQVSWndMang::GetTargetHls(short* h, short* l, short* s) const {
  if (h) *h = m_nTargetH;
  if (l) *l = m_nTargetL;
  if (s) *s = m_nTargetS;
}

void CQVSWndMang::RecolourAllPanels() {
  for (const auto& [hwnd, panel] : m_panels) panel->Recolour();
}
