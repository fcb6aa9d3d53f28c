// Steps of the day still to be written.
#include "cashier/tests/support/day_till.h"

namespace cashier::daytest {

void CounterSales(DayTill&) {}

}  // namespace cashier::daytest
