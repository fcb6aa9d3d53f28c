// Internal: a * b / c rounded half away from zero, as the GDI scales measures.
#pragma once

#include <cstdint>

namespace afx {

// -1 when c is 0, as the Windows helper answers.
inline int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t n = static_cast<int64_t>(a) * b;
  int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
  n += (n < 0) != (c < 0) ? -half : half;
  return static_cast<int>(n / c);
}

}  // namespace afx
