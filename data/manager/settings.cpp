// Settings in pelkSetting by section and key (the rows of the settings
// tables are read through these). Nothing is cached; every read is one SELECT.
#include <cwchar>
#include <mutex>

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_values.h"
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/record_secrets.h"
#include "data/records/setting.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"

namespace {

LPCTSTR Safe(LPCTSTR text) { return text ? text : L""; }

// A setting record keyed as the accessor was asked: section and key, and the
// business and cashier when given.
void PrepareKey(CSetting& setting, const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key) {
  setting.sSection = section;
  setting.sName = key;
  setting.m_ullWhere = SettingCol::sSection | SettingCol::sName;
  if (bid) {
    setting.bid = *bid;
    setting.m_ullWhere |= SettingCol::bid;
  }
  if (cid) {
    setting.cid = *cid;
    setting.m_ullWhere |= SettingCol::cid;
  }
}

LONG ToLong(LPCTSTR text) { return static_cast<LONG>(wcstol(Safe(text), nullptr, 10)); }

bool Is(LPCTSTR a, LPCTSTR b) { return a && b && wcscmp(a, b) == 0; }

// The remembered log-in password and its switch, in the till's and the
// cashier's log-in panels.
bool IsLoginPassword(LPCTSTR section, LPCTSTR key) {
  return (Is(section, L"PelkAdminUI") || Is(section, L"login")) && Is(key, L"LoginPwd");
}
bool IsRememberPassword(LPCTSTR section, LPCTSTR key) {
  return (Is(section, L"PelkAdminUI") || Is(section, L"login")) && Is(key, L"RememberLoginPwd");
}

// "INSERT INTO pelkSetting (...) SELECT ... WHERE NOT EXISTS (...)": one
// statement, so two writers of a new setting cannot both insert it.
bool BuildInsertOnce(const CSetting& setting, PELK_DB_DIALECT dialect, CString& sql) {
  CString insert;
  if (QVMakeInsertMask(nullptr, insert, &setting, setting.m_ullMask, CSetting::GetFieldDefine()) < 0)
    return false;
  const int values = insert.Find(L") VALUES(");
  if (values < 2 || insert.GetLength() < values + 11) return false;
  CString where;
  if (QVMakeWhereFilter(where, &setting, setting.m_ullWhere, CSetting::GetFieldDefine()) < 0) return false;
  sql.Format(L"INSERT INTO pelkSetting (%s) SELECT %s%s WHERE NOT EXISTS (SELECT 1 FROM pelkSetting%s)",
             insert.Mid(2, values - 2).GetString(),
             insert.Mid(values + 9, insert.GetLength() - values - 11).GetString(),
             dialect == PELK_DIALECT_MYSQL ? L" FROM DUAL" : L"", where.GetString());
  return true;
}

}  // namespace

DWORD CDataManager::InsertSettingOnce(CSetting& setting, LONG& inserted) {
  inserted = 0;
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CString sql;
  if (!BuildInsertOnce(setting, m_dialect, sql)) return RESULT_INTERNAL_ERROR;
  if (PelkDataWantsLog('d')) {
    CString text = sql;
    if (PelkSettingSecretColumns(&setting)) {
      CSetting masked(setting);
      masked.m_ullMask = setting.m_ullMask;
      masked.m_ullWhere = setting.m_ullWhere;
      masked.sValue = L"***";
      BuildInsertOnce(masked, m_dialect, text);
    }
    PELK_DATA_LOG('d', "CDataManager::AddSetting", L"sql=%s", text.GetString());
  }
  CDBSmartQuery query(L"CDataManager::AddSetting", info, QUERY_WARN, QUERY_NOT_NESTED);
  if (query.Execute(sql, &inserted) != 0) return RESULT_SQL_FAILED;
  return RESULT_OK;
}

DWORD CDataManager::ReadSetting(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key,
                                CString& value) {
  // A password setting lives in the credential store; its row holds empty text.
  if (PelkIsSecretSetting(section, key))
    return PelkGetSecret(PelkSettingSecretName(bid, cid, section, key), value);
  CSetting setting;
  PrepareKey(setting, bid, cid, section, key);
  setting.m_ullMask = SettingCol::sValue;
  DWORD ret = GetSetting(setting);
  if (ret == 0) {
    value = setting.sValue;
  } else if (ret != RESULT_NOT_EXIST) {
    PELK_DATA_LOG('e', "CDataManager::GetSetting", L"query setting fail:ret=%d,sec=%s,key=%s", ret,
                  Safe(section), Safe(key));
  }
  return ret;
}

LONG CDataManager::GetSettingLong(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key, LONG def) {
  CString value;
  return ReadSetting(bid, cid, section, key, value) == 0 ? ToLong(value) : def;
}

LPCTSTR CDataManager::GetSettingStr(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key,
                                    CString& value) {
  ReadSetting(bid, cid, section, key, value);
  return value;
}

namespace {
constexpr int kWriteAttempts = 5;

// Writers of a new setting in this process insert one at a time: on MySQL two
// concurrent "INSERT ... WHERE NOT EXISTS" of the same row lock each other's
// gap and one is chosen as a deadlock victim. Tills sharing a server still
// race; they retry.
std::mutex g_insertMutex;
}  // namespace

DWORD CDataManager::WriteSetting(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key,
                                 LPCTSTR value, LPCTSTR type) {
  DWORD ret = RESULT_SQL_FAILED;
  for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
    CSetting setting;
    PrepareKey(setting, bid, cid, section, key);
    setting.m_ullMask = SettingCol::id;
    ret = GetSetting(setting);
    if (ret == RESULT_NOT_EXIST) {
      setting.sType = type;
      setting.sValue = value;
      setting.m_ullMask = SettingCol::kAll & ~SettingCol::id;
      LONG inserted = 0;
      {
        std::lock_guard<std::mutex> lock(g_insertMutex);
        ret = InsertSettingOnce(setting, inserted);
      }
      if (ret == 0 && inserted > 0) return RESULT_OK;
      if (ret != 0) {
        // The server may have chosen this insert as a deadlock victim of a
        // concurrent writer of the same new setting: try again.
        PELK_DATA_LOG('e', "CDataManager::SetSetting", L"add setting fail:ret=%d,sec=%s,key=%s", ret,
                      Safe(section), Safe(key));
      } else {
        ret = RESULT_SQL_FAILED;  // another writer stored it meanwhile: read it again and update it
      }
      continue;
    }
    if (ret != 0) {
      PELK_DATA_LOG('e', "CDataManager::SetSetting", L"get setting count fail:ret=%d,section=%s,key=%s", ret,
                    Safe(section), Safe(key));
      return ret;
    }
    setting.sValue = value;
    setting.m_ullMask = SettingCol::sValue;
    setting.m_ullWhere = SettingCol::id;
    ret = SetSetting(setting);
    if (ret != 0)
      PELK_DATA_LOG('e', "CDataManager::SetSetting", L"update setting fail:ret=%d,section=%s,key=%s", ret,
                    Safe(section), Safe(key));
    return ret;
  }
  return ret;
}

DWORD CDataManager::WriteSecretSetting(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key,
                                       LPCTSTR value) {
  // The store first: the row, written empty, only says the setting exists.
  DWORD ret = PelkPutSecret(PelkSettingSecretName(bid, cid, section, key), value);
  return ret == 0 ? WriteSetting(bid, cid, section, key, L"", L"string") : ret;
}

DWORD CDataManager::SetSettingStr(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key,
                                  LPCTSTR value) {
  // A log-in password is remembered only while its switch is on.
  if (IsLoginPassword(section, key) && value && *value &&
      GetSettingLong(bid, cid, section, L"RememberLoginPwd", 0) == 0)
    value = L"";
  if (PelkIsSecretSetting(section, key)) return WriteSecretSetting(bid, cid, section, key, value);
  DWORD ret = WriteSetting(bid, cid, section, key, value, L"string");
  if (ret == 0 && IsRememberPassword(section, key) && ToLong(value) == 0)
    ret = WriteSecretSetting(bid, cid, section, L"LoginPwd", L"");
  return ret;
}

DWORD CDataManager::SetSettingLong(const UINT* bid, const UINT* cid, LPCTSTR section, LPCTSTR key,
                                   LONG value) {
  CString text;
  text.Format(L"%ld", value);
  if (PelkIsSecretSetting(section, key)) return WriteSecretSetting(bid, cid, section, key, text);
  DWORD ret = WriteSetting(bid, cid, section, key, text, L"int");
  if (ret == 0 && IsRememberPassword(section, key) && value == 0)
    ret = WriteSecretSetting(bid, cid, section, L"LoginPwd", L"");
  return ret;
}
