/*
 * Gives a new category the same clock reading as creation and update time.
 */
#include "data/records/product_category.h"

#include "data/records/record_time.h"

CProductCategory::CProductCategory() { created_at = updated_at = PelkRecordNow(); }
