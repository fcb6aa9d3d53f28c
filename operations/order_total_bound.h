// The most an order's lines may come to: what its INT price columns and the
// cloud's calls hold (kPelkMaxFen). Sums are taken in 64 bits from each
// line's price and count, so an order stored before the bound was kept is
// measured right too.
#pragma once

#include "platform/win/types.h"

class COrder;

namespace ordertotal {

// The order's lines, each price x count (saturating, never wrapping).
ULONGLONG LinesTotal(const COrder& order);
// A sum and a product of fen that cannot wrap: at most ULLONG_MAX.
ULONGLONG Add(ULONGLONG a, ULONGLONG b);
ULONGLONG Times(ULONGLONG a, ULONGLONG b);
// RESULT_OK unless a change takes the lines' total from before to after past
// the bound; then RESULT_AMOUNT_TOO_LARGE with the last error saying so. A
// change that does not raise the total passes, so an order stored past the
// bound can still shrink.
DWORD RefuseGrowth(ULONGLONG before, ULONGLONG after);

}  // namespace ordertotal
