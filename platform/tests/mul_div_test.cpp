#include "platform/win/mul_div.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/afx/win/mul_div.h"

namespace {

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesWhatDoesNotFit) {
  struct Case {
    int a, b, c, want;
  };
  const Case cases[] = {
      {10, 96, 72, 13},                      // 13.33
      {-12, 96, 72, -16},                    // the print fonts' negative heights
      {5, 1, 2, 3},                          // 2.5 away from zero
      {-5, 1, 2, -3},                        // -2.5
      {5, 1, -2, -3},                        // the divisor's sign counts too
      {-5, -1, -2, -3},                      // three negatives
      {7, 1, 3, 2},                          // 2.33 down
      {8, 1, 3, 3},                          // 2.67 up
      {0, 5, 7, 0},                          //
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
      {INT_MIN, 1, 1, INT_MIN},              // the lowest value still fits
      {INT_MIN, -1, 1, -1},                  // 2^31 does not fit
      {INT_MAX, 2, 1, -1},                   // overflow
      {1, 1, 0, -1},                         // zero divisor
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " * " << c.b << " / " << c.c;
  }
  EXPECT_EQ(afx::MulDiv(-5, 1, 2), -3) << "the old name reaches the same function";
}

}  // namespace
