// A definition's position written as a plain offset by the windows that
// place their elements themselves (lists, headers, grids), moving the
// definition's layout stamp when the position changed, as SetLayoutField
// does for the other placing fields.
#pragma once

#include "skin/elements/draw_element.h"
#include "skin/model/skin_values.h"

inline void QvsSetLayoutPos(CQVSDrawElement* def, CQVSPosValue* position, int offset, bool vertical) {
  const BYTE side = position->m_side;
  const int written = position->m_offset, scaled = position->m_scaled;
  QvsSetPosInt(position, offset, vertical);
  if (position->m_side != side || position->m_offset != written || position->m_scaled != scaled)
    def->MarkLayoutChanged();
}
