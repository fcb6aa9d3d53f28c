/*
 * Gives a new option the same creation and update time.
 */
#include "data/records/product_option.h"

#include "data/records/record_time.h"

CProductOption::CProductOption() { created_at = updated_at = PelkRecordNow(); }
