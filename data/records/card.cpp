/*
 * Starts a new card with all four dates from one clock reading.
 */
#include "data/records/card.h"

#include "data/records/record_time.h"

CCard::CCard() { cDateBegin = cDateEnd = created_at = updated_at = PelkRecordNow(); }
