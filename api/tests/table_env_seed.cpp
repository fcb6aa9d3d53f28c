// Provisional shop rows for the table routes until the shared fixture lands.
#include "api/tests/table_env.h"

#include "data/settings.h"
#include "platform/win/codepage.h"
#include "foundation/framework/result_codes.h"

namespace pelk::apitest {

DWORD TableEnv::SeedShop() {
  CDataManager& data = Data();
  auto all = [](int columns) { return ((1ULL << columns) - 1) & ~1ULL; };
  CBusiness business;
  business.bUsername = L"shop";
  business.bName = L"小馆";
  business.rbid = 7001;
  business.m_ullMask = BUSINESS_COLUMN_ALL & ~BUSINESS_COLUMN_ID;
  if (DWORD ret = data.AddBusiness(business)) return ret;
  businessId = business.id;
  CBusiness other;
  other.bUsername = L"other";
  other.m_ullMask = BUSINESS_COLUMN_ALL & ~BUSINESS_COLUMN_ID;
  if (DWORD ret = data.AddBusiness(other)) return ret;

  CStation station;
  station.InitStation(businessId);
  station.sName = L"front";
  station.sDisplay = L"前台";
  station.sRid = 301;
  station.m_ullMask = STATION_COLUMN_ALL & ~STATION_COLUMN_ID;
  if (DWORD ret = data.AddStation(station)) return ret;
  stationId_ = station.id;
  CCashier cashier;
  cashier.InitCashier(businessId, stationId_);
  cashier.cName = L"till-1";
  cashier.cNumber = L"T01";
  cashier.m_ullMask = CASHIER_COLUMN_ALL & ~CASHIER_COLUMN_ID;
  if (DWORD ret = data.AddCashier(cashier)) return ret;
  cashierId_ = cashier.id;

  for (LPCWSTR name : {L"waiter", L"cook"}) {
    CUser user;
    user.uBusinessId = businessId;
    user.CreateGuid();
    user.uUsername = name;
    user.uEmployeeNumber = name;
    user.uFirstName = name;
    user.SetPassword(win::FromUtf8(kTabletPassword).c_str());
    user.m_ullMask = USER_COLUMN_ALL & ~USER_COLUMN_ID;
    if (DWORD ret = data.AddUser(user)) return ret;
    if (!salerId_) {
      salerId_ = user.id;
      salerName_ = user.uUsername;
      salerGuid = win::ToUtf8(user.uGuid.GetString());
    }
  }

  int n = 0;
  for (LPCWSTR display : {L"A1", L"A2", L"A10", L"X1"}) {
    CRoom room;
    room.rBusinessId = display[0] == L'X' ? other.id : businessId;
    room.rName.Format(L"room-%d", ++n);
    room.rDisplay = display;
    room.rPeopleLimit = 6;
    room.SetStatus(0);
    room.m_ullMask = all(29);
    if (DWORD ret = data.AddRoom(room)) return ret;
  }
  return RESULT_OK;
}

}  // namespace pelk::apitest
