/*
 * Stamps a new cashier's record times on construction; InitCashier then sets its owners, GUID and
 * column masks.
 */
#include "data/records/cashier.h"

#include "data/records/record_time.h"
#include "foundation/helpers/number_helpers.h"

CCashier::CCashier() { created_at = updated_at = PelkRecordNow(); }

// The remaining fields are left as they are, yet their columns enter the mask too, so a reused
// record carries its old values along.
void CCashier::InitCashier(UINT businessId, UINT stationId) {
  cBusinessId = businessId;
  cStationId = stationId;
  PELKCreateGuid(cGuid);
  m_ullMask = CashierCol::kAll & ~CashierCol::id;
  m_ullWhere = 0;
}
