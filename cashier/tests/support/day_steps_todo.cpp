// Steps of the day still to be written.
#include "cashier/tests/support/day_till.h"

namespace cashier::daytest {

void TableService(DayTill&) {}
void OnlineOrder(DayTill&) {}
void BackOffice(DayTill&) {}
void PaymentSummary(DayTill&) {}
void SyncDay(DayTill&) {}
void RestartTill(DayTill&) {}
void CheckDayStored(DayTill&) {}

}  // namespace cashier::daytest
