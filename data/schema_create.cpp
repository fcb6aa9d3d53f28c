// Writing the whole schema of the current version into a new database.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/schema_statements.h"
#include "data/sql_dialect.h"
#include "database/smart_query.h"
#include "foundation/utils/result_codes.h"

BOOL CDataManager::IsSchemaMissing(void* info) {
  // No table of the system at all: a database made for it but never filled.
  // One that holds some of them is an older schema, which UpdateDB migrates.
  LPCTSTR sql = nullptr;
  if (m_dialect == PELK_DIALECT_SQLITE)
    sql = L"SELECT count(*) FROM sqlite_master WHERE type='table' AND name LIKE 'pelk%'";
  else if (m_dialect == PELK_DIALECT_MYSQL)
    sql = L"SELECT count(*) FROM information_schema.tables WHERE table_schema=DATABASE() AND table_name LIKE 'pelk%'";
  if (!sql) return FALSE;
  CDBSmartQuery query(L"CDataManager::IsSchemaMissing", info, FALSE, FALSE);
  LONG count = 0;
  // Unknown is not missing: nothing is created on a database that cannot be read.
  return query.SelectCount(sql, count) == 0 && count == 0;
}

DWORD CDataManager::CreateTable(void* info) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::CreateTable", L"");
  // On SQLite the whole schema is one transaction: a failure leaves an empty
  // file, which the next open finds without schema and fills again.
  const bool transactional = m_dialect == PELK_DIALECT_SQLITE;
  if (transactional) {
    DWORD ret = m_pDB->ExecuteOn(info, L"BEGIN IMMEDIATE TRANSACTION");
    if (ret != 0) return ret;
  }
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  DWORD ret = 0;
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT && ret == 0; ++i) {
    ret = m_pDB->ExecuteOn(info, PelkDialectSql(tables[i].create, m_dialect));
    if (ret != 0)
      PELK_DATA_LOG('e', "CDataManager::CreateTable", L"Failed to add table %s: %d\n", tables[i].table, ret);
  }
  if (ret == 0) {
    CString sql;
    sql.Format(
        L"INSERT INTO pelkSetting (sSection,sType,sName,sValue) VALUES('database','string','version','%d');",
        PELK_SCHEMA_VERSION);
    ret = m_pDB->ExecuteOn(info, sql);
    if (ret != 0) PELK_DATA_LOG('e', "CDataManager::CreateTable", L"Failed to set new version : %d\n", ret);
  }
  if (transactional) {
    if (ret == 0) ret = m_pDB->ExecuteOn(info, L"COMMIT TRANSACTION");
    if (ret != 0) m_pDB->ExecuteOn(info, L"ROLLBACK TRANSACTION");
  } else if (ret != 0) {
    // MySQL commits each CREATE at once. The schema was missing altogether
    // (MySQL never reports a new database), so every table is this run's:
    // dropping them lets the next open start again from nothing.
    for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
      CString drop;
      drop.Format(L"DROP TABLE IF EXISTS %s", tables[i].table);
      m_pDB->ExecuteOn(info, drop);
    }
  }
  return ret;
}
