// The recolouring state every skin set draws with: the source colour the skin
// was drawn around (as hue, lightness and saturation), the requested shift and
// the colour matrix built from it. One state for the process, held by the skin
// sets (CQVSSet::Recolour()); the window manager repaints its windows when it
// changes.
#pragma once

#include "platform/win/geometry.h"
#include "platform/win/types.h"

class CQVSRecolour {
 public:
  void SetSourceHls(int h, int l, int s);
  void SetSourceColor(COLORREF color);
  // A value outside -1..239 leaves its component as it was.
  void SetHls(int h, int l, int s);
  // The matrix back to the identity; the target keeps its values.
  void ClearHls();
  BOOL IsHlsActive() const {
    return m_nTargetH != m_nSourceH || m_nTargetL != m_nSourceL || m_nTargetS != m_nSourceS;
  }
  // The 5x5 colour matrix of the current shift (identity when none).
  const float (&GetColorMatrix() const)[5][5] { return m_colorMatrix; }
  COLORREF GetSourceColor() const { return m_clrSource; }
  void GetSourceHls(short* h, short* l, short* s) const;
  void GetTargetHls(short* h, short* l, short* s) const;

 private:
  COLORREF m_clrSource = 0;
  short m_nSourceH = 0, m_nSourceL = 0, m_nSourceS = 0;
  short m_nTargetH = -1, m_nTargetL = -1, m_nTargetS = -1;
  float m_colorMatrix[5][5] = {
      {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
};
