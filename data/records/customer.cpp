// Member record chores: defaults, GUID, member number and address.
#include "data/records/customer.h"

#include "data/records/record_time.h"
#include "data/records/user.h"
#include "foundation/helpers/number_helpers.h"

CCustomer::CCustomer() { Init(); }

// Serves the constructor and Reset alike, so it assigns each field by hand instead of relying on
// the defaults in the class. A field added to CCustomer must be added here too, or Reset leaves
// its old value.
void CCustomer::Init() {
  m_ullMask = 0;
  m_ullWhere = 0;
  id = rid = bcBusinessId = 0;
  for (CString* text : {&bcNumber, &bcUsername, &bcGuid, &bcDisplay, &bcStatus, &bcRegisterFrom, &bcQQ,
                        &bcMobile, &bcEmail, &bcCountry, &bcProvince, &bcCity, &bcArea, &bcStreet,
                        &bcPostalCode, &bcDescription, &bcWeixin, &bcWeixinOpenId, &bcRegion})
    text->Empty();
  // Not in the list of emptied texts, because its default is a word.
  bcClass = L"NORMAL";
  bcDisable = bcPoint = bcAmount = bcWeixinSubscribe = bcGender = bcTemp = bcModify = 0;
  bcWeixinSubscribeTime = bcBirth = bcModifyMask = 0;
  created_at = updated_at = PelkRecordNow();
}

void CCustomer::CreateGuid() { PELKCreateGuid(bcGuid); }

// Members are numbered as users are.
void CCustomer::CreateNumber() { CUser::NewUserNumber(bcNumber); }

// Old text in address is discarded. The returned pointer belongs to address and holds until that
// string changes.
LPCTSTR CCustomer::GetAddress(CString& address) const {
  address = bcProvince;
  address += bcCity;
  address += bcArea;
  address += bcStreet;
  return address.GetString();
}
