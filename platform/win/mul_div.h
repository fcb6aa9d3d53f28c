// MulDiv: a * b / c with a 64-bit intermediate, rounded half away from zero.
#pragma once

#include <cstdint>

// -1 when c is 0 or the result does not fit in 32 bits, as Windows answers.
inline int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const int64_t n = static_cast<int64_t>(a) * b;
  const int64_t num = n < 0 ? -n : n;
  const int64_t den = c < 0 ? -static_cast<int64_t>(c) : c;
  int64_t q = (num + den / 2) / den;
  if ((n < 0) != (c < 0)) q = -q;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}
