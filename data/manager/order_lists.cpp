// Counting and listing orders by commit time and status groups, optionally
// with the package numbers of their lines.
#include <string>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/list_limit.h"
#include "data/list_order.h"
#include "data/order_query_condition.h"
#include "data/records/order.h"
#include "database/bound_statement.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "database/statement_builder.h"
#include "foundation/framework/result_codes.h"

namespace {

// What one count or listing asks for.
struct ORDER_LIST_ARGS {
  bool count;
  int limit;
  int offset;
  int withPackage;
  ULONGLONG order;
  int ascending;
  const CDBStatement* extra;  // its text with a '?' per bound value
};

// The one builder of every form (an extra condition given as text is a
// statement without values): the where mask's values bound, then the
// condition's clause, then the extra condition (its values after those of
// the where mask, as its text follows theirs).
void BuildOrderList(CDBStatement& st, COrder& filter, const COrderQueryCondition1& condition,
                    const ORDER_LIST_ARGS& args, PELK_DB_DIALECT dialect) {
  const tagFILED_DEFINE* fields = COrder::GetFieldDefine();
  // The count names no alias, so its columns read as they always did.
  const LPCTSTR alias = args.count ? nullptr : L"o";
  st.Clear();
  if (args.count) {
    st.Text() = L"SELECT count(*) FROM pelkOrder ";
  } else {
    CString head(L"SELECT ");
    QVMakeSelectMask2(head, alias, filter.m_ullMask, fields);
    if (args.withPackage) head += L" ,op.opPackageNumber ";
    head += L" FROM pelkOrder AS o ";
    if (args.withPackage) head += L" LEFT JOIN pelkOrderProduct AS op ON op.opOrderId=o.id ";
    st.Text().assign(head.GetString(), static_cast<size_t>(head.GetLength()));
  }
  QVBindWhereFilter(st, &filter, filter.m_ullWhere, fields, true, alias);

  CString sql(st.Text().c_str());
  MakeOrderQueryCondition(sql, alias, condition, nullptr);
  if (args.extra && !args.extra->Text().empty()) {
    sql += sql.Find(L"WHERE") >= 0 ? L" AND (" : L" WHERE (";
    st.Text().assign(sql.GetString(), static_cast<size_t>(sql.GetLength()));
    st.Append(*args.extra);
    sql = st.Text().c_str();
    sql += L") ";
  }
  if (!args.count) {
    if (args.withPackage) sql += L" GROUP BY o.oNumber,op.opPackageNumber ";
    // Qualified: with the lines joined, a plain created_at would be ambiguous.
    // With packages a row is an order and a package number: its packages come in their own order.
    if (PelkAppendOrder(sql, alias, fields, args.order, args.ascending, dialect) && args.withPackage)
      sql += L",op.opPackageNumber ASC ";
    PelkAppendLimit(sql, args.limit, args.offset, dialect);
  }
  st.Text().assign(sql.GetString(), static_cast<size_t>(sql.GetLength()));
}

}  // namespace

DWORD CDataManager::GetOrderCount(COrder& filter, const COrderQueryCondition1* condition, LPCTSTR extra,
                                  LONG& count) {
  return GetOrderCount(filter, condition, CDBStatement(extra), count);
}

DWORD CDataManager::GetOrderCount(COrder& filter, const COrderQueryCondition1* condition,
                                  const CDBStatement& extra, LONG& count) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::GetOrderCount", L"mask=%016I64x,filter=%016I64x",
                       filter.m_ullMask, filter.m_ullWhere);
  if (!condition) return RESULT_INVALID_PARAM;
  CDBStatement st;
  BuildOrderList(st, filter, *condition, {true, 0, 0, 0, 0, 0, &extra}, m_dialect);
  CDBSmartQuery query(L"CDataManager::GetOrderCount", QUERY_QUIET, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  return query.SelectCount(st, count);
}

CDBSmartQuery* CDataManager::StartGetOrder(COrder& filter, int limit, int offset,
                                           const COrderQueryCondition1* condition, LPCTSTR extra,
                                           int withPackage, ULONGLONG order, int ascending) {
  return StartGetOrder(filter, limit, offset, condition, CDBStatement(extra), withPackage, order, ascending);
}

CDBSmartQuery* CDataManager::StartGetOrder(COrder& filter, int limit, int offset,
                                           const COrderQueryCondition1* condition, const CDBStatement& extra,
                                           int withPackage, ULONGLONG order, int ascending) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::StartGetOrder", L"filter=%016I64x,limit=%d,offset=%d",
                       filter.m_ullWhere, limit, offset);
  if (!condition) return nullptr;
  CDBStatement st;
  BuildOrderList(st, filter, *condition, {false, limit, offset, withPackage, order, ascending, &extra},
                 m_dialect);
  if (PelkDataWantsLog('d'))
    PELK_DATA_LOG('d', "CDataManager::StartGetOrder", L"sql=%s", st.Describe(0).c_str());
  return OpenCursor(st, "CDataManager::StartGetOrder");
}

int CDataManager::GetNextOrder(CDBSmartQuery* query, COrder& order, int withPackage, CString& packageNumber) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::GetNextOrder", L"");
  if (!query || !query->m_pSet || !query->HasData()) return 0;
  int index = 0;
  QVGetDatas(*query->m_pSet, index, &order, order.m_ullMask, COrder::GetFieldDefine());
  if (withPackage) query->GetString(index, packageNumber);
  query->MoveNext();
  return 1;
}
