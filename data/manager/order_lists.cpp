// Counting and listing orders by commit time and status groups, optionally
// with the package numbers of their lines.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/list_limit.h"
#include "data/list_order.h"
#include "data/order_query_condition.h"
#include "data/records/order.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"

DWORD CDataManager::GetOrderCount(COrder& filter, const COrderQueryCondition1* condition, LPCTSTR extra,
                                  LONG& count) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::GetOrderCount", L"mask=%016I64x,filter=%016I64x",
                       filter.m_ullMask, filter.m_ullWhere);
  if (!condition) return RESULT_INVALID_PARAM;
  CString sql(L"SELECT count(*) FROM pelkOrder ");
  CString where;
  if (QVMakeWhereFilter(where, &filter, filter.m_ullWhere, COrder::GetFieldDefine()) < 0)
    return RESULT_SQL_FAILED;
  sql += where;
  MakeOrderQueryCondition(sql, nullptr, *condition, extra);
  CDBSmartQuery query(L"CDataManager::GetOrderCount", QUERY_QUIET, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  return query.SelectCount(sql, count);
}

CDBSmartQuery* CDataManager::StartGetOrder(COrder& filter, int limit, int offset,
                                           const COrderQueryCondition1* condition, LPCTSTR extra,
                                           int withPackage, ULONGLONG order, int ascending) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::StartGetOrder", L"filter=%016I64x,limit=%d,offset=%d",
                       filter.m_ullWhere, limit, offset);
  if (!condition) return nullptr;
  const tagFILED_DEFINE* fields = COrder::GetFieldDefine();
  CString sql(L"SELECT ");
  QVMakeSelectMask2(sql, L"o", filter.m_ullMask, fields);
  if (withPackage) sql += L" ,op.opPackageNumber ";
  sql += L" FROM pelkOrder AS o ";
  if (withPackage) sql += L" LEFT JOIN pelkOrderProduct AS op ON op.opOrderId=o.id ";
  CString where;
  if (QVMakeWhereFilter2(where, &filter, L"o", filter.m_ullWhere, fields) < 0) return nullptr;
  sql += where;
  MakeOrderQueryCondition(sql, L"o", *condition, extra);
  if (withPackage) sql += L" GROUP BY o.oNumber,op.opPackageNumber ";
  // Qualified: with the lines joined, a plain created_at would be ambiguous.
  // With packages a row is an order and a package number: its packages come in their own order.
  if (PelkAppendOrder(sql, L"o", fields, order, ascending) && withPackage) sql += L",op.opPackageNumber ASC ";
  PelkAppendLimit(sql, limit, offset, m_dialect);
  if (PelkDataWantsLog('d')) PELK_DATA_LOG('d', "CDataManager::StartGetOrder", L"sql=%s", sql.GetString());
  return OpenCursor(sql, "CDataManager::StartGetOrder");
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
