// Test support: points, sizes and rectangles print readably in failures.
#pragma once

#include <ostream>

#include "platform/afx/win/afx_geometry.h"

inline std::ostream& operator<<(std::ostream& os, const CRect& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
inline std::ostream& operator<<(std::ostream& os, const CPoint& p) {
  return os << "(" << p.x << "," << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const CSize& s) {
  return os << "[" << s.cx << "x" << s.cy << "]";
}
