/*
 * Sets both record times of a new delivery company to the same moment.
 */
#include "data/records/delivery_company.h"

#include "data/records/record_time.h"

CDeliveryCompany::CDeliveryCompany() { created_at = updated_at = PelkRecordNow(); }
