/*
 * Stamps new stock allocation rows and formats their three times as dates, with all three getters
 * going through one helper.
 */
#include "data/records/product_stock_allocation.h"

#include "data/records/record_time.h"
#include "foundation/helpers/time_helpers.h"

namespace {

// Zero means no time and is caught first, as it would otherwise format as a date around 1970.
LPCTSTR LocalDate(LONGLONG time, CString& text) {
  if (time == 0) {
    text.Empty();
    return text;
  }
  return PELKFormatDateTime(time, L"%Y-%m-%d", text, FALSE);
}

}  // namespace

CProductStockAllocation::CProductStockAllocation() { created_at = updated_at = PelkRecordNow(); }

LPCTSTR CProductStockAllocation::GetAllocAt(CString& text) const { return LocalDate(psaAllocaAt, text); }
LPCTSTR CProductStockAllocation::GetDeliveryAt(CString& text) const { return LocalDate(psaDeliveryAt, text); }
LPCTSTR CProductStockAllocation::GetReceivedAt(CString& text) const { return LocalDate(psaReceivedAt, text); }
