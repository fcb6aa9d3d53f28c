// Saving, loading and deleting an order together with its lines.
#include <vector>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "foundation/framework/result_codes.h"

namespace {

// Writes the changed lines of an order; the lines inserted are collected so
// that a failed save can hand them back as new.
DWORD SaveLines(CDBSmartQuery& query, COrder& order, std::vector<COrderProduct*>* inserted,
                const void* owner) {
  const tagFILED_DEFINE* fields = COrderProduct::GetFieldDefine();
  COrderProductList& lines = order.GetOrderProductList();
  CString sql;
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    if (line->m_ullMask == 0) continue;
    line->opOrderId = order.id;
    if (line->id != 0) {
      line->m_ullWhere = ORDER_PRODUCT_COLUMN_ID;
      sql = L"UPDATE pelkOrderProduct SET ";
      CString where;
      if (QVMakeUpdateMask(nullptr, sql, line, line->m_ullMask, fields) < 0 ||
          QVMakeWhereFilter(where, line, line->m_ullWhere, fields) < 0)
        return RESULT_SQL_FAILED;
      sql += where;
      if (query.Execute(sql) != 0) return RESULT_SQL_FAILED;
      continue;
    }
    // A new line always carries its order, whatever the caller marked.
    const ULONGLONG mask = (line->m_ullMask & ~ORDER_PRODUCT_COLUMN_ID) | ORDER_PRODUCT_COLUMN_ORDER_ID;
    line->m_ullMask &= ~ORDER_PRODUCT_COLUMN_ID;
    sql = L"INSERT INTO pelkOrderProduct ";
    if (QVMakeInsertMask(nullptr, sql, line, mask, fields) < 0) return RESULT_SQL_FAILED;
    if (query.Execute(sql) != 0) return RESULT_SQL_FAILED;
    UINT id = 0;
    query.GetInsertId(L"pelkOrderProduct", id);
    line->id = id;
    if (inserted) inserted->push_back(line);
    __LogOutputA('i', L"CDataManager", owner, "CDataManager::UpdateOrderProducts", __LINE__,
                 L"add new order product id=%u", id);
  }
  return RESULT_OK;
}

void ForgetInserted(const std::vector<COrderProduct*>& inserted) {
  for (COrderProduct* line : inserted) line->id = 0;
}

}  // namespace

DWORD CDataManager::UpdateOrderProducts(CDBSmartQuery& query, COrder& order) {
  return SaveLines(query, order, nullptr, this);
}

DWORD CDataManager::AddOrderEx(COrder& order) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::AddOrderEx", L"order number=%s", order.oNumber.GetString());
  CDBSmartQuery query(L"CDataManager::AddOrderEx", QUERY_WARN, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  CString sql(L"INSERT INTO pelkOrder ");
  if (QVMakeInsertMask(nullptr, sql, &order, order.m_ullMask, COrder::GetFieldDefine()) < 0)
    return RESULT_SQL_FAILED;
  const BOOL own = query.Begin() == 0;
  if (query.Execute(sql) != 0) {
    if (own) query.Rollback();
    return RESULT_SQL_FAILED;
  }
  UINT id = 0;
  query.GetInsertId(L"pelkOrder", id);
  order.id = id;
  std::vector<COrderProduct*> inserted;
  DWORD ret = SaveLines(query, order, &inserted, this);
  if (ret == RESULT_OK && own && query.Commit() != 0) ret = RESULT_SQL_FAILED;
  if (ret != RESULT_OK) {
    PELK_DATA_LOG('e', "CDataManager::AddOrderEx", L"fail add order products:oid=%u", id);
    order.id = 0;
    ForgetInserted(inserted);
    if (own) query.Rollback();
  }
  return ret;
}

DWORD CDataManager::GetOrderEx(COrder& order, LPCTSTR condition) {
  const DWORD ret = GetOrder(order, condition);
  if (ret == RESULT_OK) order.LoadProducts(1);
  return ret;
}

DWORD CDataManager::SetOrderEx(COrder& order, LPCTSTR condition, int withProducts) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::SetOrderEx", L"mask=%016I64x,filter=%016I64x",
                       order.m_ullMask, order.m_ullWhere);
  // Without a filter the update would change every order.
  if (order.m_ullWhere == 0 && !(condition && *condition)) {
    PELK_DATA_LOG('w', "CDataManager::SetOrderEx", L"order filer not set empty !");
    return RESULT_INVALID_PARAM;
  }
  CDBSmartQuery query(L"CDataManager::SetOrderEx", QUERY_QUIET, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  const tagFILED_DEFINE* fields = COrder::GetFieldDefine();
  CString sql(L"UPDATE pelkOrder SET ");
  CString where;
  if (QVMakeUpdateMask(nullptr, sql, &order, order.m_ullMask, fields) < 0 ||
      QVMakeWhereFilter(where, &order, order.m_ullWhere, fields) < 0)
    return RESULT_SQL_FAILED;
  sql += where;
  if (condition && *condition) sql.AppendFormat(where.IsEmpty() ? L" WHERE %s " : L" AND %s ", condition);
  const BOOL own = query.Begin() == 0;
  DWORD ret = query.Execute(sql) == 0 ? RESULT_OK : RESULT_SQL_FAILED;
  std::vector<COrderProduct*> inserted;
  if (ret == RESULT_OK && withProducts) {
    ret = SaveLines(query, order, &inserted, this);
    if (ret != RESULT_OK)
      PELK_DATA_LOG('e', "CDataManager::SetOrderEx", L"fail add order products:oid=%u", order.id);
  }
  if (ret == RESULT_OK && own && query.Commit() != 0) ret = RESULT_SQL_FAILED;
  if (ret != RESULT_OK) {
    ForgetInserted(inserted);
    if (own) query.Rollback();
  }
  return ret;
}

DWORD CDataManager::DeleteOrder(UINT orderId) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::DeleteOrder", L"oid=%u", orderId);
  CDBSmartQuery query(L"CDataManager::DeleteOrder", QUERY_QUIET, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  const BOOL own = query.Begin() == 0;
  CString sql;
  sql.Format(L"DELETE FROM pelkOrderProduct WHERE opOrderId=%u ", orderId);
  if (query.Execute(sql) != 0) return RESULT_SQL_FAILED;  // the query object rolls back
  sql.Format(L"DELETE FROM pelkOrder WHERE id=%u ", orderId);
  if (query.Execute(sql) != 0) return RESULT_SQL_FAILED;
  if (own && query.Commit() != 0) return RESULT_SQL_FAILED;
  return RESULT_OK;
}
