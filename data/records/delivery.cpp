/*
 * Gives a new delivery one shared time for created_at and updated_at.
 */
#include "data/records/delivery.h"

#include "data/records/record_time.h"

CDelivery::CDelivery() { created_at = updated_at = PelkRecordNow(); }
