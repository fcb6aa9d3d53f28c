#include "data/list_order.h"

#include <cwchar>
#include <cwctype>

#include "database/name_collation.h"

bool PelkIsNameColumn(const tagFILED_DEFINE& column) {
  if (column.type != FIELD_TYPE_STRING || column.name == nullptr) return false;
  const size_t length = wcslen(column.name);
  return length >= 4 && wcsncasecmp(column.name + length - 4, L"name", 4) == 0;
}

namespace {

void AppendColumn(CString& sql, LPCTSTR alias, LPCTSTR name) {
  if (alias && *alias) sql.AppendFormat(L"%s.", alias);
  sql += name;
}

// The sort key of a column. SQLite has the program's collation on every
// connection. MariaDB has no Chinese collation for utf8mb4; its gbk one orders
// the common characters by pinyin, after letters and digits (a character GBK
// lacks sorts as '?', then by row id).
void AppendKey(CString& sql, LPCTSTR alias, const tagFILED_DEFINE& column, PELK_DB_DIALECT dialect) {
  const bool name = PelkIsNameColumn(column);
  if (name && dialect == PELK_DIALECT_MYSQL) {
    sql += L"CONVERT(";
    AppendColumn(sql, alias, column.name);
    sql += L" USING gbk) COLLATE gbk_chinese_ci";
    return;
  }
  AppendColumn(sql, alias, column.name);
  if (name && dialect == PELK_DIALECT_SQLITE) sql += L" COLLATE " QVDB_NAME_COLLATION_W;
}

}  // namespace

bool PelkAppendOrder(CString& sql, LPCTSTR alias, const tagFILED_DEFINE* fields, ULONGLONG order,
                     BOOL ascending, PELK_DB_DIALECT dialect) {
  const tagFILED_DEFINE* column = fields;
  while (column->name && !(column->bit & order)) ++column;
  if (!column->name) return false;
  LPCTSTR direction = ascending ? L" ASC " : L" DESC ";
  sql += L" ORDER BY ";
  AppendKey(sql, alias, *column, dialect);
  sql += direction;
  if (column == fields) return true;
  sql += L",";
  AppendColumn(sql, alias, fields[0].name);
  sql += direction;
  return true;
}
