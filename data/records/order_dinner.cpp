/*
 * Sets the starting values of a dinner record. A new one has all four times at the present moment,
 * while Reset puts the two guest times at 0.
 */
#include "data/records/order_dinner.h"

#include "data/records/record_time.h"

COrderDinner::COrderDinner() { created_at = updated_at = odReservedAt = odServiceAt = PelkRecordNow(); }

void COrderDinner::Reset() {
  id = odBusinessId = odOrderId = odEmployeeId = odPeopleCount = odRoomCount = 0;
  for (CString* text :
       {&odOrderNumber, &odEmployeeName, &odSeqNumber, &odRoomName, &odCustomer, &odMobile, &odRemark})
    text->Empty();
  odReservedAt = odServiceAt = 0;
  created_at = updated_at = PelkRecordNow();
}
