/*
 * Rectangle arithmetic on plain coordinates, with no state kept between calls. The combining
 * functions read their inputs in full before writing the result, so the destination may be one of
 * the sources. IsRectEmpty decides what counts as empty for them, and an empty result is stored as
 * all zeros through SetRectEmpty.
 */
#include "platform/win/geometry.h"

#include <algorithm>

BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom) {
  if (rc == nullptr) return FALSE;
  *rc = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rc) { return SetRect(rc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (dst == nullptr || src == nullptr) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL OffsetRect(LPRECT rc, int dx, int dy) {
  if (rc == nullptr) return FALSE;
  rc->left += dx;
  rc->right += dx;
  rc->top += dy;
  rc->bottom += dy;
  return TRUE;
}

// Negative amounts shrink the rectangle and nothing stops the edges crossing: 0..10 inflated by -6
// becomes 6..4, which IsRectEmpty reports as empty though the call returns TRUE.
BOOL InflateRect(LPRECT rc, int dx, int dy) {
  if (rc == nullptr) return FALSE;
  rc->left -= dx;
  rc->right += dx;
  rc->top -= dy;
  rc->bottom += dy;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rc) { return rc == nullptr || rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  // Rectangles that only touch end here: 0..10 and 10..20 give left 10 and right 10.
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  // An empty rectangle adds nothing to the union.
  if (IsRectEmpty(a)) {
    if (IsRectEmpty(b)) return SetRectEmpty(dst), FALSE;
    *dst = *b;
    return TRUE;
  }
  // Without these early returns, joining 0,0,0,0 with 5,5,10,10 would stretch the result to the
  // origin.
  if (IsRectEmpty(b)) {
    *dst = *a;
    return TRUE;
  }
  *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  return TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (dst == nullptr || a == nullptr || b == nullptr) return FALSE;
  RECT r = *a;
  RECT overlap;
  // With no overlap, r stays a copy of a.
  if (IntersectRect(&overlap, a, b)) {
    bool fullWidth = overlap.left == a->left && overlap.right == a->right;
    bool fullHeight = overlap.top == a->top && overlap.bottom == a->bottom;
    if (fullWidth && fullHeight) {
      r = RECT{0, 0, 0, 0};
    } else if (fullWidth && overlap.top == a->top) {
      // Taking 0,0,10,4 from 0,0,10,10 leaves 0,4,10,10; a band from 3 to 6 touches neither edge
      // and matches no branch.
      r.top = overlap.bottom;
    } else if (fullWidth && overlap.bottom == a->bottom) {
      r.bottom = overlap.top;
    } else if (fullHeight && overlap.left == a->left) {
      r.left = overlap.right;
    } else if (fullHeight && overlap.right == a->right) {
      r.right = overlap.left;
    }
  }
  if (IsRectEmpty(&r)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL PtInRect(const RECT* rc, POINT pt) {
  return rc != nullptr && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

// Compares coordinates only, so two empty rectangles at different positions are unequal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
