/*
 * Serves the paged lists of businesses, stations, cashiers, users and customers through one shared
 * path. An Execute hands its own route object and a constant RECORD_LIST to ExecuteList, which
 * builds a filter with no conditions and passes it to ApiExecuteList together with the data
 * manager's count, start and next methods. The list's toJson function turns a record into a JSON
 * object. Column mask and toJson belong together: a field that toJson writes must be among the
 * columns the mask selects.
 */
#include "api/record_routes.h"

#include "api/api_log.h"
#include "api/list_page.h"
#include "api/reply_json.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"

// The dispatch table names these classes through RUNTIME_CLASS, so an instance can be made from
// the class record alone. That requires a default constructor in each of them.
IMPLEMENT_DYNCREATE(CClientQueryBusinessAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetStationAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetCashierAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetUserAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetCustomerAction, CClientAction)

namespace {

constexpr int kPageMax = 10;

// Turns column numbers into a mask with one bit per column: {2, 3, 4, 5, 6} gives 4 + 8 + 16 + 32
// + 64 = 0x7C. The shift works on 64 bits, so a column number must lie between 0 and 63. Order
// does not matter, and a repeated number sets the same bit again.
constexpr ULONGLONG Bits(std::initializer_list<int> columns) {
  ULONGLONG mask = 0;
  for (int c : columns) mask |= 1ULL << c;
  return mask;
}

// One family of the data model, its columns, and how a record reads in JSON.
template <class R>
struct RECORD_LIST {
  API_LIST_KIND<R> kind;
  // Copied into the filter's m_ullMask, so it decides which columns a query asks for. It does not
  // narrow down the rows.
  ULONGLONG columns;
  // A plain function pointer: the converters need nothing from the route, so the lists can be
  // constants shared by all requests.
  void (*toJson)(const R&, Json::Value&);
};

// Every row of the table, in the database's own order.
template <class R>
BOOL ExecuteList(CClientAction& route, const RECORD_LIST<R>& list) {
  // A new filter for each call keeps requests apart, while the list itself is only read.
  R filter;
  filter.m_ullMask = list.columns;
  filter.m_ullWhere = 0;
  return ApiExecuteList(route, list.kind, kPageMax, filter, 0, 1, list.toJson);
}

void BusinessJson(const CBusiness& r, Json::Value& v) {
  ApiSetText(v, "guid", r.bGuid);
  ApiSetText(v, "name", r.bName);
}

// Writes twelve members, matching the twelve column bits in kStation. A new member here needs its
// bit there as well.
void StationJson(const CStation& r, Json::Value& v) {
  ApiSetText(v, "guid", r.sGuid);
  ApiSetText(v, "name", r.sName);
  ApiSetText(v, "display", r.sDisplay);
  ApiSetText(v, "country", r.sCountry);
  ApiSetText(v, "province", r.sProvince);
  ApiSetText(v, "city", r.sCity);
  ApiSetText(v, "area", r.sArea);
  ApiSetText(v, "street", r.sStreet);
  ApiSetText(v, "address", r.sAddress);
  ApiSetText(v, "postalCode", r.sPostalCode);
  ApiSetText(v, "mobile", r.sMobile);
  ApiSetText(v, "phone", r.sPhone);
}

void CashierJson(const CCashier& r, Json::Value& v) {
  ApiSetText(v, "guid", r.cGuid);
  ApiSetText(v, "name", r.cName);
  ApiSetText(v, "number", r.cNumber);
  ApiSetText(v, "description", r.cDescription);
}

void UserJson(const CUser& r, Json::Value& v) {
  ApiSetText(v, "guid", r.uGuid);
  ApiSetText(v, "username", r.uUsername);
  ApiSetText(v, "employeenumber", r.uEmployeeNumber);
  v["password"] = "";  // the member stays for the clients; the digest never leaves the cashier
  ApiSetText(v, "firstname", r.uFirstName);
  ApiSetText(v, "lastname", r.uLastName);
}

// The contact details go into a nested object, while identity, class, balances and description
// stay at the top level.
void CustomerJson(const CCustomer& r, Json::Value& v) {
  ApiSetText(v, "guid", r.bcGuid);
  ApiSetText(v, "number", r.bcNumber);
  ApiSetText(v, "display", r.bcDisplay);
  ApiSetText(v, "class", r.bcClass);
  v["isDisable"] = r.bcDisable;
  // The casts pick JsonCpp's unsigned integer type, so point and amount are written as whole
  // numbers without quotes.
  v["point"] = static_cast<Json::UInt>(static_cast<UINT>(r.bcPoint));
  v["amount"] = static_cast<Json::UInt>(static_cast<UINT>(r.bcAmount));
  Json::Value contact(Json::objectValue);
  ApiSetText(contact, "qq", r.bcQQ);
  ApiSetText(contact, "mobile", r.bcMobile);
  ApiSetText(contact, "email", r.bcEmail);
  ApiSetText(contact, "country", r.bcCountry);
  ApiSetText(contact, "province", r.bcProvince);
  ApiSetText(contact, "city", r.bcCity);
  ApiSetText(contact, "area", r.bcArea);
  ApiSetText(contact, "street", r.bcStreet);
  ApiSetText(contact, "postalCode", r.bcPostalCode);
  // Assigning a Json::Value copies it, so contact must be complete by now; a member added to it
  // afterwards would not reach v.
  v["contact"] = contact;
  ApiSetText(v, "description", r.bcDescription);
}

// The entries follow the field order of RECORD_LIST: kind, column mask, converter. All columns are
// selected here although BusinessJson uses only guid and name.
const RECORD_LIST<CBusiness> kBusiness{
    {L"CClientQueryBusinessAction", "CClientQueryBusinessAction::Execute", L"business", "businesses",
     &CDataManager::GetBusinessCount, &CDataManager::StartGetBusiness, &CDataManager::GetNextBusiness},
    BusinessCol::kAll,
    &BusinessJson};
// sGuid .. sPostalCode but sCode and sEmail.
const RECORD_LIST<CStation> kStation{
    {L"CClientGetStationAction", "CClientGetStationAction::Execute", L"station", "stations",
     &CDataManager::GetStationCount, &CDataManager::StartGetStation, &CDataManager::GetNextStation},
    Bits({3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
    &StationJson};
// The first 16 columns of pelkCashier.
const RECORD_LIST<CCashier> kCashier{
    {L"CClientGetCashierAction", "CClientGetCashierAction::Execute", L"cashier", "cashiers",
     &CDataManager::GetCashierCount, &CDataManager::StartGetCashier, &CDataManager::GetNextCashier},
    0xFFFF,
    &CashierJson};
// uUsername, uGuid, uEmployeeNumber, uFirstName, uLastName: the password digest is not even read.
const RECORD_LIST<CUser> kUser{
    {L"CClientGetUserAction", "CClientGetUserAction::Execute", L"user", "users",
     static_cast<DWORD (CDataManager::*)(CUser&, LPCTSTR, LONG&)>(&CDataManager::GetUserCount),
     &CDataManager::StartGetUser, &CDataManager::GetNextUser},
    Bits({2, 3, 4, 5, 6}),
    &UserJson};
// Seventeen bits for the seventeen fields CustomerJson reads, nested contact included; together
// they make 0x3FF3F4. Columns 3, 10 and 11 are left out inside that range.
const RECORD_LIST<CCustomer> kCustomer{
    {L"CClientGetCustomerAction", "CClientGetCustomerAction::Execute", L"customer", "customers",
     &CDataManager::GetCustomerCount, &CDataManager::StartGetCustomer, &CDataManager::GetNextCustomer},
    Bits({2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}),
    &CustomerJson};

}  // namespace

BOOL CClientQueryBusinessAction::Execute() { return ExecuteList(*this, kBusiness); }
BOOL CClientGetStationAction::Execute() { return ExecuteList(*this, kStation); }
BOOL CClientGetCashierAction::Execute() { return ExecuteList(*this, kCashier); }
BOOL CClientGetUserAction::Execute() { return ExecuteList(*this, kUser); }
BOOL CClientGetCustomerAction::Execute() { return ExecuteList(*this, kCustomer); }
