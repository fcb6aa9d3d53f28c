#include "api/record_routes.h"

#include "api/api_log.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"

IMPLEMENT_DYNCREATE(CClientQueryBusinessAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetStationAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetCashierAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetUserAction, CClientAction)
IMPLEMENT_DYNCREATE(CClientGetCustomerAction, CClientAction)

namespace {

constexpr int kPageMax = 10;

constexpr ULONGLONG Bits(std::initializer_list<int> columns) {
  ULONGLONG mask = 0;
  for (int c : columns) mask |= 1ULL << c;
  return mask;
}

void Set(Json::Value& v, const char* name, const CString& text) { PelkSetJsonValue(v, name, text, CP_UTF8); }

// One family of the data model, and how a record reads in JSON.
template <class R>
struct LIST_KIND {
  LPCWSTR cls;
  LPCSTR function;
  LPCWSTR noun;     // in the log line
  const char* key;  // the array member
  ULONGLONG columns;
  DWORD (CDataManager::*count)(R&, LPCTSTR, LONG&);
  CDBSmartQuery* (CDataManager::*start)(R&, int, int, LPCTSTR, ULONGLONG, int);
  int (CDataManager::*next)(CDBSmartQuery*, R&);
  void (*toJson)(const R&, Json::Value&);
};

template <class R>
BOOL ExecuteList(CClientAction& route, const LIST_KIND<R>& kind) {
  const API_PAGE page = ApiClampPage(route.GetParamInt(L"page", 1), route.GetParamInt(L"pagesize", 10));
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return route.SendResponseSystemError();

  R filter;
  filter.m_ullMask = kind.columns;
  filter.m_ullWhere = 0;
  LONG total = 0;
  if ((data->*kind.count)(filter, nullptr, total) != 0) {
    __LogOutputA('e', kind.cls, &route, kind.function, __LINE__, L"count %s fail", kind.noun);
    return route.SendResponseSystemError();
  }

  Json::Value items(Json::nullValue);
  int fetched = 0;
  CDBSmartQuery* query = (data->*kind.start)(filter, page.size, page.offset, nullptr, 0, 1);
  // No cursor is also the answer for a page past the end; below the total it is a failure.
  if (!query && page.offset < total) {
    __LogOutputA('e', kind.cls, &route, kind.function, __LINE__, L"query %s fail from offset=%d", kind.noun,
                 page.offset);
    return route.SendResponseSystemError();
  }
  if (query) {
    R rows[kPageMax];
    while (fetched < page.size) {
      rows[fetched].m_ullMask = kind.columns;
      if (!(data->*kind.next)(query, rows[fetched])) break;
      Json::Value item(Json::objectValue);
      kind.toJson(rows[fetched], item);
      items.append(item);
      ++fetched;
    }
    data->EndQuery(query);
  }
  __LogOutputA('i', kind.cls, &route, kind.function, __LINE__, L"success query %d %s from offset=%d", fetched,
               kind.noun, page.offset);

  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["errMsg"] = "SUCCESS";
  reply["total"] = static_cast<Json::Int>(total);
  reply["page"] = page.page;
  reply["pageSize"] = page.size;
  reply["return"] = fetched;
  reply[kind.key] = items;  // null, not [], when the page is empty
  return route.SendJsonResponse(reply);
}

void BusinessJson(const CBusiness& r, Json::Value& v) {
  Set(v, "guid", r.bGuid);
  Set(v, "name", r.bName);
}

void StationJson(const CStation& r, Json::Value& v) {
  Set(v, "guid", r.sGuid);
  Set(v, "name", r.sName);
  Set(v, "display", r.sDisplay);
  Set(v, "country", r.sCountry);
  Set(v, "province", r.sProvince);
  Set(v, "city", r.sCity);
  Set(v, "area", r.sArea);
  Set(v, "street", r.sStreet);
  Set(v, "address", r.sAddress);
  Set(v, "postalCode", r.sPostalCode);
  Set(v, "mobile", r.sMobile);
  Set(v, "phone", r.sPhone);
}

void CashierJson(const CCashier& r, Json::Value& v) {
  Set(v, "guid", r.cGuid);
  Set(v, "name", r.cName);
  Set(v, "number", r.cNumber);
  Set(v, "description", r.cDescription);
}

void UserJson(const CUser& r, Json::Value& v) {
  Set(v, "guid", r.uGuid);
  Set(v, "username", r.uUsername);
  Set(v, "employeenumber", r.uEmployeeNumber);
  v["password"] = "";  // the member stays for the clients; the digest never leaves the cashier
  Set(v, "firstname", r.uFirstName);
  Set(v, "lastname", r.uLastName);
}

void CustomerJson(const CCustomer& r, Json::Value& v) {
  Set(v, "guid", r.bcGuid);
  Set(v, "number", r.bcNumber);
  Set(v, "display", r.bcDisplay);
  Set(v, "class", r.bcClass);
  v["isDisable"] = r.bcDisable;
  v["point"] = static_cast<Json::UInt>(static_cast<UINT>(r.bcPoint));
  v["amount"] = static_cast<Json::UInt>(static_cast<UINT>(r.bcAmount));
  Json::Value contact(Json::objectValue);
  Set(contact, "qq", r.bcQQ);
  Set(contact, "mobile", r.bcMobile);
  Set(contact, "email", r.bcEmail);
  Set(contact, "country", r.bcCountry);
  Set(contact, "province", r.bcProvince);
  Set(contact, "city", r.bcCity);
  Set(contact, "area", r.bcArea);
  Set(contact, "street", r.bcStreet);
  Set(contact, "postalCode", r.bcPostalCode);
  v["contact"] = contact;
  Set(v, "description", r.bcDescription);
}

const LIST_KIND<CBusiness> kBusiness{L"CClientQueryBusinessAction",
                                     "CClientQueryBusinessAction::Execute",
                                     L"business",
                                     "businesses",
                                     BUSINESS_COLUMN_ALL,
                                     &CDataManager::GetBusinessCount,
                                     &CDataManager::StartGetBusiness,
                                     &CDataManager::GetNextBusiness,
                                     &BusinessJson};
// sGuid .. sPostalCode but sCode and sEmail.
const LIST_KIND<CStation> kStation{L"CClientGetStationAction",
                                   "CClientGetStationAction::Execute",
                                   L"station",
                                   "stations",
                                   Bits({3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
                                   &CDataManager::GetStationCount,
                                   &CDataManager::StartGetStation,
                                   &CDataManager::GetNextStation,
                                   &StationJson};
// The first 16 columns of pelkCashier.
const LIST_KIND<CCashier> kCashier{L"CClientGetCashierAction",
                                   "CClientGetCashierAction::Execute",
                                   L"cashier",
                                   "cashiers",
                                   0xFFFF,
                                   &CDataManager::GetCashierCount,
                                   &CDataManager::StartGetCashier,
                                   &CDataManager::GetNextCashier,
                                   &CashierJson};
// uUsername, uGuid, uEmployeeNumber, uFirstName, uLastName: the password digest is not even read.
const LIST_KIND<CUser> kUser{
    L"CClientGetUserAction",
    "CClientGetUserAction::Execute",
    L"user",
    "users",
    Bits({2, 3, 4, 5, 6}),
    static_cast<DWORD (CDataManager::*)(CUser&, LPCTSTR, LONG&)>(&CDataManager::GetUserCount),
    &CDataManager::StartGetUser,
    &CDataManager::GetNextUser,
    &UserJson};
const LIST_KIND<CCustomer> kCustomer{L"CClientGetCustomerAction",
                                     "CClientGetCustomerAction::Execute",
                                     L"customer",
                                     "customers",
                                     Bits({2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}),
                                     &CDataManager::GetCustomerCount,
                                     &CDataManager::StartGetCustomer,
                                     &CDataManager::GetNextCustomer,
                                     &CustomerJson};

}  // namespace

API_PAGE ApiClampPage(int page, int size) {
  if (page < 1) page = 1;
  if (size < 1) size = 1;
  if (size > kPageMax) size = kPageMax;
  // Wide: a page number near INT_MAX must not overflow the offset.
  const long long offset = static_cast<long long>(page - 1) * size;
  return API_PAGE{page, size, offset > INT_MAX ? INT_MAX : static_cast<int>(offset)};
}

BOOL CClientQueryBusinessAction::Execute() { return ExecuteList(*this, kBusiness); }
BOOL CClientGetStationAction::Execute() { return ExecuteList(*this, kStation); }
BOOL CClientGetCashierAction::Execute() { return ExecuteList(*this, kCashier); }
BOOL CClientGetUserAction::Execute() { return ExecuteList(*this, kUser); }
BOOL CClientGetCustomerAction::Execute() { return ExecuteList(*this, kCustomer); }
