// Image attributes: a colour key and a colour matrix per adjustment type.
#include "platform/gdi/plus/gdiplus_graphics.h"

namespace Gdiplus {

// Guards the index into byType_, so every method that takes a type calls it first. It records the
// failure in lastStatus_ itself, which is why callers just return InvalidParameter.
Status ImageAttributes::Check(ColorAdjustType type) {
  if (type < ColorAdjustTypeDefault || type >= ColorAdjustTypeCount) return lastStatus_ = InvalidParameter;
  return Ok;
}

Status ImageAttributes::SetColorKey(const Color& low, const Color& high, ColorAdjustType type) {
  if (Check(type) != Ok) return InvalidParameter;
  Adjustments& a = byType_[type];
  a.keyed = true;
  a.low = low;
  a.high = high;
  return Ok;
}

// Only the flag is cleared. The old low and high stay stored but mean nothing until SetColorKey
// sets them again.
Status ImageAttributes::ClearColorKey(ColorAdjustType type) {
  if (Check(type) != Ok) return InvalidParameter;
  byType_[type].keyed = false;
  return Ok;
}

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags,
                                       ColorAdjustType type) {
  if (Check(type) != Ok) return InvalidParameter;
  // Checked before anything is stored, so a refused call leaves the earlier matrix in force.
  if (!matrix || (flags != ColorMatrixFlagsDefault && flags != ColorMatrixFlagsSkipGrays))
    return lastStatus_ = InvalidParameter;
  Adjustments& a = byType_[type];
  a.hasMatrix = true;
  a.matrix = *matrix;
  a.flags = flags;
  return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type) {
  if (Check(type) != Ok) return InvalidParameter;
  byType_[type].hasMatrix = false;
  return Ok;
}

// Drops the key and the matrix of this one type together.
Status ImageAttributes::Reset(ColorAdjustType type) {
  if (Check(type) != Ok) return InvalidParameter;
  byType_[type] = Adjustments{};
  return Ok;
}

// One set is taken whole and the two are never merged: once the bitmap type counts as set, nothing
// from the default type applies.
const ImageAttributes::Adjustments& ImageAttributes::ForBitmaps() const {
  const Adjustments& own = byType_[ColorAdjustTypeBitmap];
  return own.Any() ? own : byType_[ColorAdjustTypeDefault];
}

}  // namespace Gdiplus
