/*
 * Starts a new business with both times taken from one clock reading.
 */
#include "data/records/business.h"

#include "data/records/record_time.h"

CBusiness::CBusiness() { created_at = updated_at = PelkRecordNow(); }
