/*
 * Saturating sums feed RefuseGrowth, so a total too large for 64 bits counts as over the limit
 * instead of wrapping to a small one that would pass.
 */
#include "operations/order_total_bound.h"

#include <climits>

#include "data/records/order.h"
#include "data/records/order_product.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"

namespace ordertotal {

ULONGLONG Add(ULONGLONG a, ULONGLONG b) { return a > ULLONG_MAX - b ? ULLONG_MAX : a + b; }

// Testing b first avoids a division by zero; a zero count gives 0.
ULONGLONG Times(ULONGLONG a, ULONGLONG b) { return b != 0 && a > ULLONG_MAX / b ? ULLONG_MAX : a * b; }

ULONGLONG LinesTotal(const COrder& order) {
  ULONGLONG total = 0;
  const COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const COrderProduct* line = lines.GetNext(pos);
    total = Add(total, Times(line->opPrice, line->opCount));
  }
  return total;
}

DWORD RefuseGrowth(ULONGLONG before, ULONGLONG after) {
  // If the limit were 1000, 1500 to 1200 would pass and 900 to 1100 would be refused.
  if (after <= before || after <= static_cast<ULONGLONG>(kPelkMaxFen)) return RESULT_OK;
  CString most;
  PELKSetLastError(RESULT_AMOUNT_TOO_LARGE, L"订单金额不能超过%s元", PELKFormatPrice(kPelkMaxFen, most));
  return RESULT_AMOUNT_TOO_LARGE;
}

}  // namespace ordertotal
