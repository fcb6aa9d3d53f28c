#include "data/credentials/secret_upgrade.h"

#include <atomic>
#include <vector>

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_values.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/setting.h"
#include "data/records/user.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {

std::atomic<void (*)()> g_moveHook{nullptr};

// Stores the value, then blanks its column.
template <class Blank>
DWORD Move(const std::string& name, const CString& value, Blank blank) {
  DWORD ret = PelkPutSecret(name, value);
  if (ret != RESULT_OK) return ret;
  if (auto hook = g_moveHook.load()) hook();
  return blank();
}

void Note(DWORD& first, DWORD ret, LPCWSTR what, UINT id) {
  if (ret == RESULT_OK) return;
  __LogOutputA('e', L"CDataManager", nullptr, "PelkMoveSecretsToStore", __LINE__,
               L"move password to credential store fail:ret=%d,%s=%u", ret, what, id);
  if (first == RESULT_OK) first = ret;
}

// Rows whose password column is not empty, read whole before any is changed.
template <class Record, class Start, class Next>
std::vector<Record> ClearRows(CDataManager& data, Record& filter, LPCTSTR condition, Start start, Next next) {
  std::vector<Record> rows;
  CDBSmartQuery* query = start(filter, condition);
  Record row;
  row.m_ullMask = filter.m_ullMask;
  while (query && next(query, row)) {
    rows.push_back(row);
    rows.back().m_ullMask = filter.m_ullMask;
  }
  if (query) data.EndQuery(query);
  return rows;
}

DWORD MoveBusinesses(CDataManager& data) {
  DWORD first = RESULT_OK;
  CBusiness filter;
  filter.m_ullMask = BUSINESS_COLUMN_ID | BUSINESS_COLUMN_PASSWORD;
  auto rows = ClearRows(
      data, filter, L"bPassword<>''",
      [&](CBusiness& f, LPCTSTR c) { return data.StartGetBusiness(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CBusiness& r) { return data.GetNextBusiness(q, r); });
  for (const CBusiness& row : rows) {
    Note(first,
         Move(PelkBusinessSecretName(row.id), row.bPassword,
              [&] {
                CBusiness blank;
                blank.id = row.id;
                blank.m_ullMask = BUSINESS_COLUMN_PASSWORD;
                blank.m_ullWhere = BUSINESS_COLUMN_ID;
                return data.SetBusiness(blank);
              }),
         L"bid", row.id);
  }
  return first;
}

DWORD MoveUsers(CDataManager& data) {
  DWORD first = RESULT_OK;
  CUser filter;
  filter.m_ullMask = USER_COLUMN_ID | USER_COLUMN_ACCESS_PWD;
  auto rows = ClearRows(
      data, filter, L"uAccessPwd<>''", [&](CUser& f, LPCTSTR c) { return data.StartGetUser(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CUser& r) { return data.GetNextUser(q, r); });
  for (const CUser& row : rows) {
    Note(first,
         Move(PelkUserSecretName(row.id), row.uAccessPwd,
              [&] {
                CUser blank;
                blank.id = row.id;
                blank.m_ullMask = USER_COLUMN_ACCESS_PWD;
                blank.m_ullWhere = USER_COLUMN_ID;
                return data.SetUser(blank);
              }),
         L"uid", row.id);
  }
  return first;
}

DWORD MoveSettings(CDataManager& data) {
  DWORD first = RESULT_OK;
  CSetting filter;
  filter.m_ullMask = SETTING_COLUMN_ID | SETTING_COLUMN_BID | SETTING_COLUMN_CID | SETTING_COLUMN_SECTION |
                     SETTING_COLUMN_NAME | SETTING_COLUMN_VALUE;
  auto rows = ClearRows(
      data, filter, L"sValue<>''", [&](CSetting& f, LPCTSTR c) { return data.StartGetSetting(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CSetting& r) { return data.GetNextSetting(q, r); });
  for (const CSetting& row : rows) {
    if (!PelkIsSecretSetting(row.sSection, row.sName)) continue;
    Note(first,
         Move(PelkSettingSecretName(&row.bid, &row.cid, row.sSection, row.sName), row.sValue,
              [&] {
                CSetting blank;
                blank.id = row.id;
                blank.m_ullMask = SETTING_COLUMN_VALUE;
                blank.m_ullWhere = SETTING_COLUMN_ID;
                return data.SetSetting(blank);
              }),
         L"setting", row.id);
  }
  return first;
}

}  // namespace

void PelkSetSecretMoveHook(void (*hook)()) { g_moveHook = hook; }

DWORD PelkMoveSecretsToStore(CDataManager& data) {
  DWORD first = MoveBusinesses(data);
  DWORD ret = MoveUsers(data);
  if (first == RESULT_OK) first = ret;
  ret = MoveSettings(data);
  return first == RESULT_OK ? ret : first;
}
