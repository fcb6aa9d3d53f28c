// Writing the whole schema of the current version into a new database.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/schema_statements.h"
#include "data/sql_dialect.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"

LONG CDataManager::CountSchemaTables(void* info) {
  LPCTSTR sql = nullptr;
  if (m_dialect == PELK_DIALECT_SQLITE)
    sql = L"SELECT count(*) FROM sqlite_master WHERE type='table' AND name LIKE 'pelk%'";
  else if (m_dialect == PELK_DIALECT_MYSQL)
    sql =
        L"SELECT count(*) FROM information_schema.tables WHERE table_schema=DATABASE() AND table_name LIKE "
        L"'pelk%'";
  if (!sql) return -1;
  CDBSmartQuery query(L"CDataManager::CountSchemaTables", info, QUERY_QUIET, QUERY_NOT_NESTED);
  LONG count = 0;
  return query.SelectCount(sql, count) == 0 ? count : -1;
}

BOOL CDataManager::IsSchemaMissing(void* info) {
  // No table of the system at all: a database made for it but never filled.
  // One that holds some of them is an older schema, which UpdateDB migrates.
  // Unknown is not missing: nothing is created on a database that cannot be read.
  return CountSchemaTables(info) == 0;
}

DWORD CDataManager::CreateTable(void* info) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::CreateTable", L"");
  // Another program on the same database (a second till on the server, the
  // printer program on the file) may be creating the schema at this moment:
  // the transaction on SQLite and the named lock on MySQL let one of them
  // write it, and the others then find it there.
  const bool transactional = m_dialect == PELK_DIALECT_SQLITE;
  DWORD ret = transactional ? m_pDB->ExecuteOn(info, L"BEGIN IMMEDIATE TRANSACTION") : LockSchema(info);
  if (ret != 0) return ret;
  if (CountSchemaTables(info) > 0) {
    if (transactional)
      m_pDB->ExecuteOn(info, L"COMMIT TRANSACTION");
    else
      UnlockSchema(info);
    return RESULT_OK;
  }

  // On SQLite the whole schema is one transaction: a failure leaves an empty
  // file, which the next open finds without schema and fills again.
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT && ret == 0; ++i) {
    ret = m_pDB->ExecuteOn(info, PelkCreateTableSql(tables[i].create, m_dialect));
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
    return ret;
  }
  if (ret != 0) {
    // MySQL commits each CREATE at once. The schema was missing altogether
    // and the lock kept everyone else out, so every table is this run's:
    // dropping them lets the next open start again from nothing.
    for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
      CString drop;
      drop.Format(L"DROP TABLE IF EXISTS %s", tables[i].table);
      m_pDB->ExecuteOn(info, drop);
    }
  }
  UnlockSchema(info);
  return ret;
}
