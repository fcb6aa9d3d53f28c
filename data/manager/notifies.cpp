// Notifications counted and listed by sender text and send-time range.
#include <string>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/like_pattern.h"
#include "data/list_limit.h"
#include "data/list_order.h"
#include "data/records/notify.h"
#include "data/where_clause.h"
#include "database/date_time.h"
#include "database/escape.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"

namespace {

// The sender text as a LIKE pattern that matches it literally: '!' escapes
// the pattern's own characters, then the back end escapes quotes.
bool LikeText(LPCTSTR text, CString& escaped) {
  // The pattern escape has to come first, as quote escaping works on the finished text. With it a
  // sender typed as a_b is searched as a!_b and does not match axb. The temporary string lives
  // until the call returns, so its c_str() stays valid.
  return QVEscapeString(PelkLikeEscape(text).c_str(), escaped) != FALSE;
}

// Appends the conditions of the filter to the SQL text (AND-joined to a WHERE
// already there); false when a value cannot be escaped.
bool AppendCondition(CString& sql, LPCTSTR alias, const CNotifyQueryCondition1& condition, LPCTSTR extra) {
  // With the alias n the columns read n.nFrom; without one the prefix stays empty, as the count
  // needs.
  CString prefix;
  if (alias && *alias) prefix.Format(L"%s.", alias);
  CString text;
  if (condition.conditionMask & NOTIFY_CONDITION_CUSTOMER) {
    CString customer;
    if (!LikeText(condition.customer, customer)) return false;
    // Each doubled percent sign becomes a single one, so "bob" gives like '%bob%' and matches
    // anywhere in the sender.
    text.AppendFormat(L" AND (%snFrom like '%%%s%%' ESCAPE '!' ) ", prefix.GetString(), customer.GetString());
  }
  // A time of 0 counts as not given even when its mask bit is set. Both ends of the range are
  // inclusive.
  if ((condition.conditionMask & NOTIFY_CONDITION_START_TIME) && condition.startTime != 0)
    text.AppendFormat(L" AND (%snSendAt >='%s' ) ", prefix.GetString(),
                      QVGmDateTimeS(condition.startTime).GetString());
  if ((condition.conditionMask & NOTIFY_CONDITION_END_TIME) && condition.endTime != 0)
    text.AppendFormat(L" AND (%snSendAt <='%s' ) ", prefix.GetString(),
                      QVGmDateTimeS(condition.endTime).GetString());
  // The parentheses keep an OR inside the extra condition from loosening the conditions before it.
  if (extra && *extra) text.AppendFormat(L" AND (%s) ", extra);
  if (text.IsEmpty()) return true;
  // Each part above starts with the four characters " AND", and the first of them must go because
  // PelkAppendCondition adds the joining word itself.
  PelkAppendCondition(sql, text.Mid(4));
  return true;
}

}  // namespace

// The early returns leave count as it was, so the caller must look at the result before using it.
DWORD CDataManager::GetNotifyCount(CNotify& filter, const CNotifyQueryCondition1* condition, LPCTSTR extra,
                                   LONG& count) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::GetNotifyCount", L"filter=%016I64x", filter.m_ullWhere);
  if (!condition) return RESULT_INVALID_PARAM;
  CString sql;
  sql.Format(L"SELECT count(*) FROM %s ", L"pelkNotify");
  CString where;
  if (QVMakeWhereFilter(where, &filter, filter.m_ullWhere, CNotify::GetFieldDefine()) < 0)
    return RESULT_INTERNAL_ERROR;
  sql += where;
  if (!AppendCondition(sql, nullptr, *condition, extra)) return RESULT_INTERNAL_ERROR;
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(CString("CDataManager::GetNotifyCount"), info, QUERY_QUIET, QUERY_NOT_NESTED);
  return query.SelectCount(sql, count);
}

// The clauses have to be appended in SQL order: where filter, conditions, ORDER BY, limit. The
// cursor goes back through EndQuery.
CDBSmartQuery* CDataManager::StartGetNotify(CNotify& filter, int limit, int offset,
                                            const CNotifyQueryCondition1* condition, LPCTSTR extra,
                                            ULONGLONG order, int ascending) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::StartGetNotify", L"filter=%016I64x,limit=%d,offset=%d",
                       filter.m_ullWhere, limit, offset);
  if (!condition) return nullptr;
  CString sql = L"SELECT ";
  QVMakeSelectMask2(sql, L"n", filter.m_ullMask, CNotify::GetFieldDefine());
  sql.AppendFormat(L" FROM %s AS n ", L"pelkNotify");
  CString where;
  if (QVMakeWhereFilter2(where, &filter, L"n", filter.m_ullWhere, CNotify::GetFieldDefine()) < 0)
    return nullptr;
  sql += where;
  if (!AppendCondition(sql, L"n", *condition, extra)) return nullptr;
  PelkAppendOrder(sql, L"n", CNotify::GetFieldDefine(), order, ascending, m_dialect);
  PelkAppendLimit(sql, limit, offset, m_dialect);
  return OpenCursor(sql, "CDataManager::StartGetNotify");
}
