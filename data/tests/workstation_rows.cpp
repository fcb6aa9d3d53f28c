/*
 * Stores one station and one cashier through the data environment, then writes the station's name
 * and the cashier's GUID into the configuration.
 */
#include "data/tests/workstation_rows.h"

#include "data/records/cashier.h"
#include "data/records/station.h"

namespace pelk::datatest {

DWORD AddWorkstation(DataEnv& env, UINT businessId, UINT& stationId, UINT& cashierId) {
  CStation station;
  station.InitStation(businessId);
  station.sName = L"front";
  station.sDisplay = L"前台";
  station.sRid = 301;
  // Every column is written but the id, which is read back from the record after the add.
  station.m_ullMask = StationCol::kAll & ~StationCol::id;
  if (const DWORD r = env.Data().AddStation(station)) return r;
  stationId = station.id;
  if (const DWORD r = env.Config().SetStr(INI_STATION_NAME, L"front")) return r;

  CCashier cashier;
  // The cashier refers to its station by id, so the station has to be stored first.
  cashier.InitCashier(businessId, stationId);
  cashier.cName = L"till-1";
  cashier.cNumber = L"T01";
  cashier.m_ullMask = CashierCol::kAll & ~CashierCol::id;
  if (const DWORD r = env.Data().AddCashier(cashier)) return r;
  cashierId = cashier.id;
  return env.Config().SetStr(INI_CASHIER_GUID, cashier.cGuid);
}

}  // namespace pelk::datatest
