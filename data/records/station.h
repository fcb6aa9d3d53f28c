// A row of pelkStation.
#pragma once

#include "data/record_filter.h"
#include "data/records/station_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class CStation : public CRecordFilter {
 public:
  CStation();
  static const tagFILED_DEFINE* GetFieldDefine();

  // A new station of the business, ready for AddStation: a new GUID and
  // every column but id in the mask.
  void InitStation(UINT businessId);
  // sAddress, or (when empty) the address parts run together, kept in sAddress.
  LPCTSTR GetAddress();

  UINT id = 0;
  UINT sRid = 0;
  UINT sBusinessId = 0;
  CString sGuid;
  CString sCode;
  CString sName;
  CString sDisplay;
  CString sEmail;
  CString sMobile;
  CString sPhone;
  CString sCountry;
  CString sProvince;
  CString sCity;
  CString sArea;
  CString sStreet;
  CString sAddress;
  CString sPostalCode;
  CString sPackageNumberRule;
};
