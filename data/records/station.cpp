#include "data/records/station.h"

#include "foundation/helpers/number_helpers.h"

CStation::CStation() = default;

void CStation::InitStation(UINT businessId) {
  sBusinessId = businessId;
  PELKCreateGuid(sGuid);
  m_ullMask = STATION_COLUMN_ALL & ~STATION_COLUMN_ID;
  m_ullWhere = 0;
}

LPCTSTR CStation::GetAddress() {
  if (sAddress.IsEmpty()) sAddress = sProvince + sCity + sArea + sStreet;
  return sAddress;
}
