// The recolouring state: the source colour, the requested shift and its matrix.
#include "skin/model/recolour.h"

#include <cstring>

#include "skin/model/color_matrix.h"

// A negative argument keeps the source component it stands for, while 0 is stored. The target is
// then made equal to the source, so IsHlsActive answers FALSE until SetHls asks for another
// colour.
void CQVSRecolour::SetSourceHls(int h, int l, int s) {
  if (h >= 0) m_nSourceH = static_cast<short>(h);
  if (l >= 0) m_nSourceL = static_cast<short>(l);
  if (s >= 0) m_nSourceS = static_cast<short>(s);
  m_nTargetH = m_nSourceH;
  m_nTargetL = m_nSourceL;
  m_nTargetS = m_nSourceS;
}

void CQVSRecolour::SetSourceColor(COLORREF color) {
  m_clrSource = color;
  int h = 0, l = 0, s = 0;
  RGBToHLS(color, &h, &l, &s);
  m_nSourceH = m_nTargetH = static_cast<short>(h);
  m_nSourceL = m_nTargetL = static_cast<short>(l);
  m_nSourceS = m_nTargetS = static_cast<short>(s);
}

// The matrix is rebuilt from all three targets, including those the call left alone. SetHls(240,
// 100, -1) keeps the old hue, since 240 is out of range, sets lightness to 100 and stores -1 as
// the saturation.
void CQVSRecolour::SetHls(int h, int l, int s) {
  auto inRange = [](int v) { return v >= -1 && v <= 239; };
  if (inRange(h)) m_nTargetH = static_cast<short>(h);
  if (inRange(l)) m_nTargetL = static_cast<short>(l);
  if (inRange(s)) m_nTargetS = static_cast<short>(s);
  const CQVSColorMatrix matrix = CQVSColorMatrix::FromHls(m_nTargetH, m_nTargetL, m_nTargetS);
  std::memcpy(m_colorMatrix, matrix.m, sizeof m_colorMatrix);
}

void CQVSRecolour::ClearHls() {
  const CQVSColorMatrix identity;
  std::memcpy(m_colorMatrix, identity.m, sizeof m_colorMatrix);
}

// A null pointer skips its component, so a caller can ask for just the ones it needs.
void CQVSRecolour::GetSourceHls(short* h, short* l, short* s) const {
  if (h) *h = m_nSourceH;
  if (l) *l = m_nSourceL;
  if (s) *s = m_nSourceS;
}

void CQVSRecolour::GetTargetHls(short* h, short* l, short* s) const {
  if (h) *h = m_nTargetH;
  if (l) *l = m_nTargetL;
  if (s) *s = m_nTargetS;
}
