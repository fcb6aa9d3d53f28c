// Member record chores: defaults, GUID, member number and address.
#include <ctime>

#include "data/column_table.h"
#include "data/records/customer.h"
#include "foundation/utils/number_helpers.h"

// Clears both masks along with the data, so no column stays selected from earlier use of the
// record.
void CCustomer::Init() {
  m_ullMask = 0;
  m_ullWhere = 0;
  id = rid = bcBusinessId = 0;
  for (CString* text : {&bcNumber, &bcUsername, &bcGuid, &bcDisplay, &bcStatus, &bcRegisterFrom, &bcQQ, &bcMobile,
                        &bcEmail, &bcCountry, &bcProvince, &bcCity, &bcArea, &bcStreet, &bcPostalCode,
                        &bcDescription, &bcWeixin, &bcWeixinOpenId, &bcRegion})
    text->Empty();
  bcClass = L"NORMAL";
  bcDisable = bcPoint = bcAmount = bcWeixinSubscribe = bcGender = bcTemp = bcModify = 0;
  bcWeixinSubscribeTime = bcBirth = bcModifyMask = 0;
  created_at = updated_at = PelkRecordNow();
}

void CCustomer::CreateGuid() { PELKCreateGuid(bcGuid); }

// Joins 14 digits of local time and 6 random ones: 5 March 2024, 14:07:09 with 123456 gives
// 20240305140709123456. Within one second only the random part tells two numbers apart.
void CCustomer::CreateNumber() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the additions; zero padding keeps each part
  // at its fixed width.
  bcNumber.Format(L"%04d%02d%02d%02d%02d%02d%06ld", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec, static_cast<LONG>(PELKRand(111111, 999999)));
}

// Empty parts simply vanish from the joined text; country and postal code are not included.
LPCTSTR CCustomer::GetAddress(CString& address) const {
  address = bcProvince;
  address += bcCity;
  address += bcArea;
  address += bcStreet;
  return address.GetString();
}
