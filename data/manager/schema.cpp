// Writing the whole schema of the current version into a new database, and
// completing one whose first creation was cut short.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/schema_statements.h"
#include "data/sql_dialect.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"

LONG CDataManager::CountSchemaTables(void* info, LPCTSTR table) {
  // The names are the code's own: they go into the text as they are.
  CString sql;
  const CString name = table ? CString(L"='") + table + L"'" : CString(L" LIKE 'pelk%'");
  if (m_dialect == PELK_DIALECT_SQLITE)
    sql.Format(L"SELECT count(*) FROM sqlite_master WHERE type='table' AND name%s", name.GetString());
  else if (m_dialect == PELK_DIALECT_MYSQL)
    sql.Format(
        L"SELECT count(*) FROM information_schema.tables WHERE table_schema=DATABASE() AND table_name%s",
        name.GetString());
  else
    return -1;
  CDBSmartQuery query(L"CDataManager::CountSchemaTables", info, QUERY_QUIET, QUERY_NOT_NESTED);
  LONG count = 0;
  return query.SelectCount(sql, count) == 0 ? count : -1;
}

BOOL CDataManager::IsSchemaUnfinished(void* info) {
  // Unknown is not unfinished: nothing is created on a database that cannot be read.
  const LONG tables = CountSchemaTables(info, nullptr);
  if (tables <= 0) return tables == 0;
  // The creation writes the settings table first and its version row last:
  // tables beside an empty settings table are a creation cut short (MySQL
  // keeps each CREATE at once). Any other schema is an older one, which
  // UpdateDB migrates.
  if (CountSchemaTables(info, L"pelkSetting") != 1) return FALSE;
  CDBSmartQuery query(L"CDataManager::IsSchemaUnfinished", info, QUERY_QUIET, QUERY_NOT_NESTED);
  LONG rows = -1;
  return query.SelectCount(L"SELECT count(*) FROM pelkSetting", rows) == 0 && rows == 0;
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
  if (!IsSchemaUnfinished(info)) {
    if (transactional)
      m_pDB->ExecuteOn(info, L"COMMIT TRANSACTION");
    else
      UnlockSchema(info);
    return RESULT_OK;
  }
  const LONG found = CountSchemaTables(info, nullptr);
  if (found > 0)
    PELK_DATA_LOG('w', "CDataManager::CreateTable", L"completing an unfinished schema: %d of %d tables",
                  found, PELK_SCHEMA_TABLE_COUNT);

  // Every statement creates its table only when it is missing, so a run cut
  // short anywhere is completed by the next; the version row comes last and
  // marks the schema whole.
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
  // MySQL keeps the tables made before a failure: the next open completes them.
  UnlockSchema(info);
  return ret;
}
