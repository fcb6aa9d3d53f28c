/*
 * Prepares a new station row for insertion and fills in its address on demand.
 */
#include "data/records/station.h"

#include "foundation/helpers/number_helpers.h"

CStation::CStation() = default;

void CStation::InitStation(UINT businessId) {
  sBusinessId = businessId;
  PELKCreateGuid(sGuid);
  m_ullMask = StationCol::kAll & ~StationCol::id;
  m_ullWhere = 0;
}

LPCTSTR CStation::GetAddress() {
  // The joined text is kept, so later changes to the parts do not show while sAddress holds text.
  if (sAddress.IsEmpty()) sAddress = sProvince + sCity + sArea + sStreet;
  return sAddress;
}
