/*
 * Stamps new products with the current time and makes their GUIDs on request.
 */
#include "data/records/product.h"

#include "data/records/record_time.h"
#include "foundation/helpers/number_helpers.h"

CProduct::CProduct() { created_at = updated_at = PelkRecordNow(); }

// The constructor does not call this, so a new product's pGuid stays empty until the caller does.
void CProduct::CreateGuid() { PELKCreateGuid(pGuid); }
