/*
 * Starts a new category map row with equal creation and update times.
 */
#include "data/records/product_category_map.h"

#include "data/records/record_time.h"

CProductCategoryMap::CProductCategoryMap() { created_at = updated_at = PelkRecordNow(); }
