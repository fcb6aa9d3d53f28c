// The pieces of the area rule that a layout plan shares with it: which edge of
// a reference a written side starts from, how each axis takes a fixed size or
// a stacking hint, and how a placed area is taken (the update rectangle, the
// listeners). Inline, so that the rule and the plans run them without calls.
#pragma once

#include <algorithm>
#include <cwchar>
#include <limits>
#include <typeinfo>

#include "skin/elements/draw_element.h"
#include "skin/instances/element_instance.h"
#include "skin/instances/simple_instances.h"

namespace qvs_area {

constexpr ULONGLONG kSideSet[4] = {QVS_ELMBIT_LEFT, QVS_ELMBIT_TOP, QVS_ELMBIT_RIGHT, QVS_ELMBIT_BOTTOM};
constexpr int kSideLeft = 0, kSideTop = 1, kSideRight = 2, kSideBottom = 3;
constexpr int kAlignNear = 1, kAlignCenter = 2, kAlignFar = 3;

inline bool NamesInstance(const CQVSPosValue& position) {
  // Most positions name "default" or nothing; the length rules out the rest cheaply.
  const int length = position.m_strRef.GetLength();
  return length != 0 && (length != 7 || wcscasecmp(position.m_strRef.GetString(), L"default") != 0);
}

// The edge of a reference rectangle a written side starts from: the one its
// position chooses, else the near edge of the side's own axis.
inline int EdgeOf(int side, const CQVSPosValue& position) {
  if (position.m_side <= QVS_SIDE_BOTTOM) return position.m_side;
  return side == kSideTop || side == kSideBottom ? kSideTop : kSideLeft;
}

inline LONG Edge(const RECT& rect, int edge) {
  switch (edge) {
    case kSideLeft: return rect.left;
    case kSideTop: return rect.top;
    case kSideRight: return rect.right;
    default: return rect.bottom;
  }
}

// Unites a non-empty rectangle into the update rectangle (a layout pass does
// this twice per instance, so it stays inline rather than a library call).
[[gnu::always_inline]] inline void Grow(RECT* update, const RECT& rect) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  if (update->left >= update->right || update->top >= update->bottom) {
    *update = rect;
    return;
  }
  update->left = std::min(update->left, rect.left);
  update->top = std::min(update->top, rect.top);
  update->right = std::max(update->right, rect.right);
  update->bottom = std::max(update->bottom, rect.bottom);
}

// The box of the non-empty rectangles added, united into an update
// rectangle once: the same as growing it by each in turn. Four scalar edges,
// so that a pass keeps them in registers, each a chain of its own.
struct Bounds {
  LONG left = std::numeric_limits<LONG>::max(), top = std::numeric_limits<LONG>::max();
  LONG right = std::numeric_limits<LONG>::min(), bottom = std::numeric_limits<LONG>::min();

  [[gnu::always_inline]] void Add(const RECT& rect) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    left = std::min(left, rect.left);
    top = std::min(top, rect.top);
    right = std::max(right, rect.right);
    bottom = std::max(bottom, rect.bottom);
  }
  void Into(RECT* update) const {
    if (update != nullptr && left < right) Grow(update, RECT{left, top, right, bottom});
  }
};

// What one axis of the rule does with its near and far edge (left and right,
// or top and bottom) once the sides are read: chosen from what is written,
// the alignment and the stacking hint, then applied with the size and the
// hint's value. A plan chooses once and applies on every pass.
enum class AxisRule : unsigned char {
  kKeep,        // both edges as read
  kNearPlus,    // far = near + size
  kFarMinus,    // near = far - size
  kCenter,      // size centred between the edges
  kHintNear,    // near at the hint, far = hint + size
  kHintFar,     // far at the hint, near = hint - size
  kNearToHint,  // near at the hint
  kFarToHint,   // far at the hint
};

// sized: the axis takes a fixed size (not both of its edges written); else
// only an unwritten edge moves to the hint.
inline AxisRule ChooseAxisRule(bool sized, bool nearWritten, bool farWritten, int align, bool hintNear,
                               bool hintFar) {
  if (!sized) {
    if (hintNear && !nearWritten) return AxisRule::kNearToHint;
    if (hintFar && !farWritten) return AxisRule::kFarToHint;
    return AxisRule::kKeep;
  }
  if (nearWritten) return AxisRule::kNearPlus;
  if (farWritten || align == kAlignFar) return AxisRule::kFarMinus;
  if (align == kAlignCenter) return AxisRule::kCenter;
  if (align == kAlignNear) return AxisRule::kNearPlus;
  if (hintNear) return AxisRule::kHintNear;
  if (hintFar) return AxisRule::kHintFar;
  return AxisRule::kNearPlus;
}

[[gnu::always_inline]] inline void ApplyAxisRule(AxisRule rule, LONG& nearEdge, LONG& farEdge, int size,
                                                 int hint) {
  switch (rule) {
    case AxisRule::kKeep: break;
    case AxisRule::kNearPlus: farEdge = nearEdge + size; break;
    case AxisRule::kFarMinus: nearEdge = farEdge - size; break;
    case AxisRule::kCenter:
      nearEdge += (farEdge - nearEdge - size) / 2;
      farEdge = nearEdge + size;
      break;
    case AxisRule::kHintNear:
      nearEdge = hint;
      farEdge = hint + size;
      break;
    case AxisRule::kHintFar:
      farEdge = hint;
      nearEdge = hint - size;
      break;
    case AxisRule::kNearToHint: nearEdge = hint; break;
    case AxisRule::kFarToHint: farEdge = hint; break;
  }
}

// The base size rule: a written size, else the definition's own.
[[gnu::always_inline]] inline void BaseFixedSize(CQVSDrawElement& def, BOOL* widthFixed, int* width,
                                                 BOOL* heightFixed, int* height) {
  const ULONGLONG bits = def.m_ullBits;
  if (widthFixed) {
    if (bits & QVS_ELMBIT_WIDTH) {
      if (width) *width = def.m_width.m_scaled;
      *widthFixed = TRUE;
    } else {
      *widthFixed = def.GetFixedWidth(width) ? TRUE : FALSE;
    }
  }
  if (heightFixed) {
    if (bits & QVS_ELMBIT_HEIGHT) {
      if (height) *height = def.m_height.m_scaled;
      *heightFixed = TRUE;
    } else {
      *heightFixed = def.GetFixedHeight(height) ? TRUE : FALSE;
    }
  }
}

}  // namespace qvs_area

inline bool CQVSDrawElementInst::PlainSize() {
  // Rectangles and lines keep the base size rule: taken inline, without the
  // virtual call and the copy of the sides it is handed.
  if (m_nPlainSize < 0)
    m_nPlainSize =
        typeid(*this) == typeid(CQVSDrawElementRectInst) || typeid(*this) == typeid(CQVSDrawElementLineInst);
  return m_nPlainSize != 0;
}

// Keeps a placed area (an inverted one as empty) and tells the listeners when
// it moved; true then, with the area it had in *old, for the caller's update
// rectangle.
[[gnu::always_inline]] inline bool CQVSDrawElementInst::TakeArea(RECT& area, RECT* old) {
  if (area.left > area.right || area.top > area.bottom) area = RECT{};
  *old = m_rcArea;
  m_rcArea = area;
  const bool moved = old->left != area.left || old->top != area.top || old->right != area.right ||
                     old->bottom != area.bottom;
  if (moved && m_bListened) NotifyPositionChanged(*old, area);
  m_bAppearanceChanged = 1;
  return moved;
}
