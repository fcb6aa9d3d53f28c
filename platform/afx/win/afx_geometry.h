// CPoint, CSize and CRect: the MFC value classes over POINT, SIZE and RECT.
//
// They add no data, so a CRect is a RECT and passes wherever one is expected.
// Rectangles are half-open, as the rectangle functions of platform/win take them.
#pragma once

#include <utility>

#include "platform/win/geometry.h"

// Declared ahead because CSize names CPoint and CRect as return types before either is defined;
// the bodies of those operators stand at the end of the file, where all three classes are
// complete.
class CPoint;
class CRect;

// A width and a height. The one-argument constructors are not explicit, so a SIZE, a POINT or a
// packed DWORD turns into a CSize wherever one is expected.
class CSize : public SIZE {
 public:
  CSize() : SIZE{0, 0} {}
  CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
  CSize(SIZE initSize) : SIZE(initSize) {}
  // Reads x as cx and y as cy, so a position becomes the extent from the origin to it.
  CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}
  // Two signed 16-bit halves, as message parameters carry them.
  CSize(DWORD dwSize) : SIZE{static_cast<short>(LOWORD(dwSize)), static_cast<short>(HIWORD(dwSize))} {}

  bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const { return !(*this == size); }
  // Same-type forms: without them C++20 finds the reversed SIZE form as good a
  // match as this one.
  bool operator==(const CSize& size) const { return *this == static_cast<const SIZE&>(size); }
  bool operator!=(const CSize& size) const { return !(*this == size); }
  void operator+=(SIZE size) {
    cx += size.cx;
    cy += size.cy;
  }
  void operator-=(SIZE size) {
    cx -= size.cx;
    cy -= size.cy;
  }
  void SetSize(int CX, int CY) {
    cx = CX;
    cy = CY;
  }

  CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const { return CSize(-cx, -cy); }
  CPoint operator+(POINT point) const;
  // The point is taken away from the size, so the order matters: size (10, 10) minus point (3, 4)
  // is (7, 6).
  CPoint operator-(POINT point) const;
  // Gives a copy of the rectangle moved by this size. Adding a rectangle to a CRect means
  // something else: it inflates.
  CRect operator+(const RECT* lpRect) const;
  CRect operator-(const RECT* lpRect) const;
};

// TopLeft and BottomRight hand out a CPoint laid over two fields of a RECT;
// may_alias keeps the optimiser from assuming such a CPoint and the RECT are apart.
class __attribute__((may_alias)) CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int initX, int initY) : POINT{initX, initY} {}
  CPoint(POINT initPt) : POINT(initPt) {}
  CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
  // Two signed 16-bit halves, as mouse messages carry them.
  CPoint(LPARAM dwPoint) : POINT{static_cast<short>(LOWORD(dwPoint)), static_cast<short>(HIWORD(dwPoint))} {}

  void Offset(int xOffset, int yOffset) {
    x += xOffset;
    y += yOffset;
  }
  void Offset(POINT point) { Offset(point.x, point.y); }
  void Offset(SIZE size) { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) {
    x = X;
    y = Y;
  }

  bool operator==(POINT point) const { return x == point.x && y == point.y; }
  bool operator!=(POINT point) const { return !(*this == point); }
  // Same-type forms, as CSize's.
  bool operator==(const CPoint& point) const { return *this == static_cast<const POINT&>(point); }
  bool operator!=(const CPoint& point) const { return !(*this == point); }
  void operator+=(SIZE size) { Offset(size); }
  // Negates both parts and goes through Offset, so adding and subtracting share one piece of
  // arithmetic.
  void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) { Offset(point); }
  void operator-=(POINT point) { Offset(-point.x, -point.y); }

  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
  // The distance between two points is a size.
  CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
  CRect operator+(const RECT* lpRect) const;
  CRect operator-(const RECT* lpRect) const;
};

// Nothing here keeps left below right or top below bottom. The constructors and setters store the
// sides as given, and NormalizeRect puts them in order on request.
class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  CRect(const RECT& srcRect) : RECT(srcRect) {}
  // The pointer is read at once, so it must not be null.
  CRect(LPCRECT lpSrcRect) : RECT(*lpSrcRect) {}
  // The far corner is the point plus the size: point (10, 20) with size (30, 40) gives right 40
  // and bottom 60.
  CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
  // The corners are taken as they come; if they are passed the wrong way round, the width or
  // height turns out negative.
  CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // The right side is exclusive, so the plain difference is the width: 10 to 40 is 30. It is
  // negative while the sides are crossed.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  // The reference points into this rectangle: writing through it moves that corner alone, and it
  // must not outlive the rectangle. It relies on left and top lying next to each other just as x
  // and y do in a POINT.
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
  // The same overlay on right and bottom, which must stay adjacent and in that order.
  CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division drops the half towards zero: sides 0 and 5 give 2, sides -5 and 0 give -2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  void SwapLeftRight() { SwapLeftRight(this); }
  static void SwapLeftRight(LPRECT lpRect) { std::swap(lpRect->left, lpRect->right); }

  // Lets a CRect be passed straight to functions that take a rectangle pointer. The pointer is to
  // this object, so a callee that writes changes it.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  // Stricter than IsRectEmpty: (5, 5, 5, 5) has no area and counts as empty, but it is not null.
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // With sides 0 and 10, a point at 0 is inside and a point at 10 is not.
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

  // The leading :: is needed here and in the methods like it; without it the name would find the
  // member itself instead of the platform function.
  void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
  void SetRect(POINT topLeft, POINT bottomRight) {
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
  BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }

  // Inflating moves every side outward; the rectangle forms give each side its own amount.
  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
  // The four fields are read as amounts, not as coordinates.
  void InflateRect(LPCRECT lpRect) { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  // (10, 10, 20, 20) inflated by (1, 2, 3, 4) becomes (9, 8, 23, 24). Negative amounts pull the
  // sides inward, which is how DeflateRect uses it.
  void InflateRect(int l, int t, int r, int b) {
    left -= l;
    top -= t;
    right += r;
    bottom += b;
  }
  // Nothing stops at zero size: (0, 0, 10, 10) deflated by 6 each way ends as (6, 6, 4, 4), with
  // its sides crossed.
  void DeflateRect(int x, int y) { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(LPCRECT lpRect) { DeflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

  void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
  void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
  void MoveToX(int x) {
    // The right side goes first, because Width still needs the old left. Moving 10..40 to 100
    // gives right 130, then left 100; the other order would measure the width from the new left.
    right = Width() + x;
    left = x;
  }
  void MoveToY(int y) {
    // Bottom before top, for the same reason as in MoveToX.
    bottom = Height() + y;
    top = y;
  }
  void MoveToXY(int x, int y) {
    MoveToX(x);
    MoveToY(y);
  }
  void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
  // Each axis is put in order on its own: (40, 5, 10, 20) becomes (10, 5, 40, 20), with top and
  // bottom untouched.
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // FALSE, with this rectangle set empty, when the result is empty.
  BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
  BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }
  // The result has to be one rectangle, so a cut shows only where the second spans the first from
  // side to side. (0, 0, 10, 10) less (6, 0, 10, 10) is (0, 0, 6, 10); a bite out of a corner
  // leaves the first whole.
  BOOL SubtractRect(LPCRECT lpRectSrc1, LPCRECT lpRectSrc2) {
    return ::SubtractRect(this, lpRectSrc1, lpRectSrc2);
  }

  CRect& operator=(const RECT& srcRect) {
    ::CopyRect(this, &srcRect);
    return *this;
  }
  // Compares the four sides, so two empty rectangles at different places are not equal.
  bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != FALSE; }
  bool operator!=(const RECT& rect) const { return !(*this == rect); }
  bool operator==(const CRect& rect) const { return *this == static_cast<const RECT&>(rect); }
  bool operator!=(const CRect& rect) const { return !(*this == rect); }
  void operator+=(POINT point) { OffsetRect(point); }
  void operator+=(SIZE size) { OffsetRect(size); }
  // The operand's type picks the meaning: a point or size moves the rectangle, a rectangle
  // inflates it. (10, 10, 20, 20) plus point (5, 5) is (15, 15, 25, 25), but plus rectangle (5, 5,
  // 5, 5) it is (5, 5, 25, 25).
  void operator+=(LPCRECT lpRect) { InflateRect(lpRect); }
  void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
  void operator-=(LPCRECT lpRect) { DeflateRect(lpRect); }
  // This rectangle is both source and destination, so the platform function has to cope with the
  // two being the same object.
  void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
  void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }

  CRect operator+(POINT point) const { return Moved(point.x, point.y); }
  CRect operator-(POINT point) const { return Moved(-point.x, -point.y); }
  CRect operator+(SIZE size) const { return Moved(size.cx, size.cy); }
  CRect operator-(SIZE size) const { return Moved(-size.cx, -size.cy); }
  // Inflates a copy and leaves this rectangle as it was. The rectangle enclosing both operands is
  // what operator| gives.
  CRect operator+(LPCRECT lpRect) const {
    CRect rect(*this);
    rect.InflateRect(lpRect);
    return rect;
  }
  CRect operator-(LPCRECT lpRect) const {
    CRect rect(*this);
    rect.DeflateRect(lpRect);
    return rect;
  }
  // The platform call's BOOL is dropped; rectangles that do not overlap show as an empty result.
  CRect operator&(const RECT& rect2) const {
    CRect rect;
    ::IntersectRect(&rect, this, &rect2);
    return rect;
  }
  CRect operator|(const RECT& rect2) const {
    CRect rect;
    ::UnionRect(&rect, this, &rect2);
    return rect;
  }

 private:
  // Shared by the point and size operators: the copy is moved, so they can be const.
  CRect Moved(int x, int y) const {
    CRect rect(*this);
    rect.OffsetRect(x, y);
    return rect;
  }
};

inline CPoint CSize::operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
inline CPoint CSize::operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
// The temporary CRect makes this pick CRect's operator for a SIZE, which moves; the pointer is
// dereferenced and must not be null.
inline CRect CSize::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
inline CRect CSize::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
// Here the same step picks the POINT operator, which moves as well.
inline CRect CPoint::operator+(const RECT* lpRect) const { return CRect(lpRect) + *this; }
inline CRect CPoint::operator-(const RECT* lpRect) const { return CRect(lpRect) - *this; }
