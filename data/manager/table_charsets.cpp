// Tables an older version created on MySQL in the database's default
// character set (often latin1) refuse Chinese text: they are converted to
// utf8mb4 once, when a start finds them.
#include <vector>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"

namespace {

// The system's tables whose own character set, or that of any text column,
// is not utf8mb4.
const wchar_t kNarrowTablesSql[] =
    L"SELECT t.table_name FROM information_schema.tables t "
    L"JOIN information_schema.collation_character_set_applicability a ON a.collation_name=t.table_collation "
    L"WHERE t.table_schema=DATABASE() AND t.table_name LIKE 'pelk%' AND a.character_set_name<>'utf8mb4' "
    L"UNION SELECT c.table_name FROM information_schema.columns c "
    L"WHERE c.table_schema=DATABASE() AND c.table_name LIKE 'pelk%' AND c.character_set_name IS NOT NULL "
    L"AND c.character_set_name<>'utf8mb4'";

}  // namespace

DWORD CDataManager::ConvertNarrowTables(void* info) {
  // Checked on the first connections until one finds every table wide.
  if (m_dialect != PELK_DIALECT_MYSQL || m_bTablesWide.load(std::memory_order_acquire)) return RESULT_OK;
  std::vector<CString> tables;
  {
    CDBSmartQuery query(L"CDataManager::ConvertNarrowTables", info, QUERY_QUIET, QUERY_NOT_NESTED);
    const DWORD ret = query.Select(kNarrowTablesSql);
    if (ret == RESULT_NOT_EXIST) {
      m_bTablesWide.store(true, std::memory_order_release);
      return RESULT_OK;
    }
    if (ret != 0) return ret;
    for (; query.HasData(); query.MoveNext()) {
      CString name;
      query.GetString(0, name);
      tables.push_back(name);
    }
  }
  DWORD ret = LockSchema(info);
  if (ret != 0) return ret;
  for (const CString& table : tables) {
    // The name comes from the server's own catalogue, matched by the prefix above.
    CString sql;
    sql.Format(L"ALTER TABLE `%s` CONVERT TO CHARACTER SET utf8mb4", table.GetString());
    const DWORD converted = m_pDB->ExecuteOn(info, sql);
    if (converted == 0) {
      PELK_DATA_LOG('i', "CDataManager::ConvertNarrowTables", L"converted table %s to utf8mb4",
                    table.GetString());
    } else {
      PELK_DATA_LOG('e', "CDataManager::ConvertNarrowTables", L"cannot convert table %s to utf8mb4: %d",
                    table.GetString(), converted);
      ret = converted;
    }
  }
  UnlockSchema(info);
  return ret;
}
