/*
 * Chains conditions: adding a=1, then b=2, gives WHERE a=1 AND b=2.
 */
#include "data/where_clause.h"

void PelkAppendCondition(CString& sql, LPCTSTR text) {
  if (!text || !*text) return;
  sql.AppendFormat(sql.Find(L"WHERE") >= 0 ? L" AND %s " : L" WHERE %s ", text);
}
