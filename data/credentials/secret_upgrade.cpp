/*
 * Finds the rows of five tables whose password column still holds text, puts each value into the
 * credential store and then writes the column empty. PelkMoveSecretsToStore runs one function per
 * table, and each of these hands MoveColumn its columns, its condition and lambdas around the data
 * manager's query family. MoveColumn collects the rows with ClearRows and does the two writes per
 * row through Move. Note logs a failure and keeps the first code, so a bad row does not stop the
 * others. A blanked row no longer matches its condition, so a later run takes up what is left.
 */
#include "data/credentials/secret_upgrade.h"

#include <atomic>
#include <vector>

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_values.h"
#include "data/data_manager.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/setting.h"
#include "data/records/transfer.h"
#include "data/records/user.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {

// Null unless a test sets it; atomic because the move and the setter may run on different threads.
std::atomic<void (*)()> g_moveHook{nullptr};

// Stores the value, then blanks its column.
template <class Blank>
DWORD Move(const std::string& name, const CString& value, Blank blank) {
  // When the store refuses the value, the column is left as it is, since it still holds the only
  // copy.
  DWORD ret = PelkPutSecret(name, value);
  if (ret != RESULT_OK) return ret;
  // Loaded once into a local, so the pointer tested is the pointer called even if the hook changes
  // in between.
  if (auto hook = g_moveHook.load()) hook();
  return blank();
}

// The log line names the row by kind and id and leaves the value out. If row 4 fails and then row
// 9, both are logged and first keeps the code of row 4.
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
    // Set on the stored copy as well, so the mask does not depend on what copying a record carries
    // over.
    rows.back().m_ullMask = filter.m_ullMask;
  }
  // The cursor ends before the rows are returned, so the updates in MoveColumn run with no read
  // open on the same table.
  if (query) data.EndQuery(query);
  return rows;
}

// Moves the password column (field) of every row holding one; name gives
// the row's name in the store, "" for a row that holds no password.
template <class Record, class Start, class Next, class Set, class Name>
DWORD MoveColumn(CDataManager& data, ULONGLONG columns, ULONGLONG secretColumn, ULONGLONG idColumn,
                 CString Record::*field, LPCTSTR condition, Start start, Next next, Set set, Name name,
                 LPCWSTR what) {
  DWORD first = RESULT_OK;
  Record filter;
  filter.m_ullMask = columns;
  for (const Record& row : ClearRows(data, filter, condition, start, next)) {
    const std::string stored = name(row);
    // MoveSettings gives an empty name for ordinary settings, which match the condition too; those
    // rows keep their value.
    if (stored.empty()) continue;
    Note(first,
         Move(stored, row.*field,
              [&] {
                // A fresh record whose mask holds the password column alone, so the update cannot
                // write back other columns. For user 7 the value is stored under
                // PelkUserSecretName(7), then uAccessPwd is written empty where the id is 7.
                Record blank;
                blank.id = row.id;
                blank.m_ullMask = secretColumn;
                // Limits the update to this one row; a Set with neither a where mask nor a
                // condition is refused.
                blank.m_ullWhere = idColumn;
                return set(blank);
              }),
         what, row.id);
  }
  return first;
}

// Blanks with plain SetBusiness. PelkSetBusinessWithSecret would pass the empty value on to the
// store, where an empty value forgets the name just written.
DWORD MoveBusinesses(CDataManager& data) {
  return MoveColumn(
      data, BusinessCol::id | BusinessCol::bPassword, BusinessCol::bPassword, BusinessCol::id,
      &CBusiness::bPassword, L"bPassword<>''",
      [&](CBusiness& f, LPCTSTR c) { return data.StartGetBusiness(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CBusiness& r) { return data.GetNextBusiness(q, r); },
      [&](CBusiness& r) { return data.SetBusiness(r); },
      [](const CBusiness& r) { return PelkBusinessSecretName(r.id); }, L"bid");
}

DWORD MoveUsers(CDataManager& data) {
  return MoveColumn(
      data, UserCol::id | UserCol::uAccessPwd, UserCol::uAccessPwd, UserCol::id, &CUser::uAccessPwd,
      L"uAccessPwd<>''", [&](CUser& f, LPCTSTR c) { return data.StartGetUser(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CUser& r) { return data.GetNextUser(q, r); },
      [&](CUser& r) { return data.SetUser(r); }, [](const CUser& r) { return PelkUserSecretName(r.id); },
      L"uid");
}

DWORD MoveCashiers(CDataManager& data) {
  return MoveColumn(
      data, CashierCol::id | CashierCol::cPassword, CashierCol::cPassword, CashierCol::id,
      &CCashier::cPassword, L"cPassword<>''",
      [&](CCashier& f, LPCTSTR c) { return data.StartGetCashier(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CCashier& r) { return data.GetNextCashier(q, r); },
      [&](CCashier& r) { return data.SetCashier(r); },
      [](const CCashier& r) { return PelkCashierSecretName(r.id); }, L"cid");
}

// The condition selects every setting with a value, and the name lambda then picks out the
// passwords. The store name is built from business, cashier, section and key instead of the row
// id, so those columns are read as well.
DWORD MoveSettings(CDataManager& data) {
  return MoveColumn(
      data,
      SettingCol::id | SettingCol::bid | SettingCol::cid | SettingCol::sSection | SettingCol::sName |
          SettingCol::sValue,
      SettingCol::sValue, SettingCol::id, &CSetting::sValue, L"sValue<>''",
      [&](CSetting& f, LPCTSTR c) { return data.StartGetSetting(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CSetting& r) { return data.GetNextSetting(q, r); },
      [&](CSetting& r) { return data.SetSetting(r); },
      [](const CSetting& r) {
        return PelkIsSecretSetting(r.sSection, r.sName)
                   ? PelkSettingSecretName(&r.bid, &r.cid, r.sSection, r.sName)
                   : std::string();
      },
      L"setting");
}

// A transfer is named in the store by its GUID, so ftGuid must be in the column mask; the id
// serves only to blank the row.
DWORD MoveTransfers(CDataManager& data) {
  return MoveColumn(
      data, TransferCol::id | TransferCol::ftGuid | TransferCol::ftPwd, TransferCol::ftPwd, TransferCol::id,
      &CTransfer::ftPwd, L"ftPwd<>''",
      [&](CTransfer& f, LPCTSTR c) { return data.StartGetTransfer(f, 0, 0, c); },
      [&](CDBSmartQuery* q, CTransfer& r) { return data.GetNextTransfer(q, r); },
      [&](CTransfer& r) { return data.SetTransfer(r); },
      [](const CTransfer& r) { return PelkTransferSecretName(r.ftGuid); }, L"transfer");
}

}  // namespace

void PelkSetSecretMoveHook(void (*hook)()) { g_moveHook = hook; }

DWORD PelkMoveSecretsToStore(CDataManager& data) {
  DWORD first = MoveBusinesses(data);
  // The braced list runs all four calls, from left to right, before the loop looks at any result.
  // A failure among the users therefore does not keep the cashiers from being moved.
  for (DWORD ret : {MoveUsers(data), MoveCashiers(data), MoveSettings(data), MoveTransfers(data)})
    if (first == RESULT_OK) first = ret;
  return first;
}
