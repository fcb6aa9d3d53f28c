/*
 * Turns a search condition into SQL text and adds it to a statement the caller is building. The
 * time limits, the chosen status groups and the caller's extra text are each written as " AND
 * (...)" into one clause, which PelkAppendCondition then joins to the statement. Only the bits of
 * flags choose the parts; isComplete and its neighbours are not read here.
 */
#include "data/order_query_condition.h"

#include "data/where_clause.h"
#include "database/date_time.h"

namespace {

struct STATUS_GROUP {
  ULONGLONG flag;
  LPCTSTR first;
  LPCTSTR later;
};

// In this order; the complete group is always first when present.
const STATUS_GROUP kGroups[] = {
    {OQC1_FLAG_COMPLETE, L" (%soStatus='COMPLETE') ", L" (%soStatus='COMPLETE') "},
    {OQC1_FLAG_CANCEL, L" (%soStatus='CDELETE') OR (%soStatus='BDELETE') ",
     L" OR (%soStatus='CDELETE') OR (%soStatus='BDELETE') "},
    {OQC1_FLAG_WAIT_PAY, L" (%soStatus='WAIT_PAY') ", L" OR (%soStatus='WAIT_PAY') "},
    {OQC1_FLAG_WAIT_DELIVERY, L" (%soStatus='WAIT_DELIVERY') ", L" OR (%soStatus='WAIT_DELIVERY') "},
    {OQC1_FLAG_WAIT_RECEIVE, L" (%soStatus='WAIT_RECEIVE') ", L" OR (%soStatus='WAIT_RECEIVE') "},
};

}  // namespace

int MakeOrderQueryCondition(CString& sql, LPCTSTR alias, const COrderQueryCondition1& condition,
                            LPCTSTR extra) {
  CString prefix;
  if (alias && *alias) prefix.Format(L"%s.", alias);
  CString clause;
  wchar_t time[24];
  // A time of 0 counts as not given, even when its bit is set.
  if ((condition.flags & OQC1_FLAG_START_TIME) && condition.startTime != 0)
    clause.AppendFormat(L" AND (%soCommitAt >='%s' ) ", prefix.GetString(),
                        QVGmDateTimeW(condition.startTime, time));
  if ((condition.flags & OQC1_FLAG_END_TIME) && condition.endTime != 0)
    clause.AppendFormat(L" AND (%soCommitAt <='%s' ) ", prefix.GetString(),
                        QVGmDateTimeW(condition.endTime, time));
  CString group;
  for (const STATUS_GROUP& g : kGroups) {
    if (!(condition.flags & g.flag)) continue;
    // Each text uses the prefix once or twice; extra arguments are ignored.
    group.AppendFormat(group.IsEmpty() ? g.first : g.later, prefix.GetString(), prefix.GetString());
  }
  // The outer brackets keep the ORs from escaping the surrounding ANDs: cancel plus wait-pay gives
  // AND (CDELETE OR BDELETE OR WAIT_PAY).
  if (!group.IsEmpty()) clause.AppendFormat(L" AND (%s) ", group.GetString());
  if (extra && *extra) clause.AppendFormat(L" AND (%s) ", extra);
  if (clause.IsEmpty()) return 0;
  const int before = sql.GetLength();
  // Every part starts with " AND", so Mid(4) drops just the first one.
  PelkAppendCondition(sql, clause.Mid(4));
  return sql.GetLength() - before;
}
