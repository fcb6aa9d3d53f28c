// Saving, loading and deleting an order together with its lines.
#include <vector>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "database/bound_statement.h"
#include "database/smart_query.h"
#include "database/statement_builder.h"
#include "foundation/framework/result_codes.h"

namespace {

// Writes the changed lines of an order; the lines inserted are collected so
// that a failed save can hand them back as new.
DWORD SaveLines(CDBSmartQuery& query, COrder& order, std::vector<COrderProduct*>* inserted,
                const void* owner) {
  // Each line takes one of three paths: skipped, updated or inserted. The first failure stops the
  // loop with RESULT_SQL_FAILED, so lines before it may already be written, and undoing them is
  // left to whoever holds the transaction.
  const tagFILED_DEFINE* fields = COrderProduct::GetFieldDefine();
  COrderProductList& lines = order.GetOrderProductList();
  CDBStatement st;
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    // An empty mask means nothing was marked for writing. This test comes before the one on the
    // id, so a new line with an empty mask is not inserted either.
    if (line->m_ullMask == 0) continue;
    // Taken from the order at save time, because the id of a new order is known only after its own
    // INSERT.
    line->opOrderId = order.id;
    st.Clear();
    if (line->id != 0) {
      // Replaces whatever filter the line carried, so the UPDATE selects by the line's own id
      // alone. The line keeps this filter afterwards.
      line->m_ullWhere = OrderProductCol::id;
      st += L"UPDATE pelkOrderProduct SET ";
      if (!QVBindUpdateMask(st, line, line->m_ullMask, fields)) return RESULT_SQL_FAILED;
      QVBindWhereFilter(st, line, line->m_ullWhere, fields, true);
      if (query.Execute(st) != 0) return RESULT_SQL_FAILED;
      continue;
    }
    // A new line always carries its order, whatever the caller marked.
    const ULONGLONG mask = (line->m_ullMask & ~OrderProductCol::id) | OrderProductCol::opOrderId;
    // The database assigns the id, so its bit leaves the line's own mask as well as the local one.
    // The opOrderId bit is added only to the local mask.
    line->m_ullMask &= ~OrderProductCol::id;
    st += L"INSERT INTO pelkOrderProduct ";
    if (!QVBindInsertMask(st, line, mask, fields)) return RESULT_SQL_FAILED;
    if (query.Execute(st) != 0) return RESULT_SQL_FAILED;
    UINT id = 0;
    // Has to come before the next Execute on this query, since the id belongs to the INSERT just
    // run.
    query.GetInsertId(L"pelkOrderProduct", id);
    line->id = id;
    if (inserted) inserted->push_back(line);
    __LogOutputA('i', L"CDataManager", owner, "CDataManager::UpdateOrderProducts", __LINE__,
                 L"add new order product id=%u", id);
  }
  return RESULT_OK;
}

// SaveLines chooses INSERT for id 0 and UPDATE otherwise. If the third of three new lines fails,
// the first two already hold ids, say 11 and 12, and a second save would update rows that were
// rolled back. Setting them to 0 makes it insert them again.
void ForgetInserted(const std::vector<COrderProduct*>& inserted) {
  for (COrderProduct* line : inserted) line->id = 0;
}

}  // namespace

// Works inside the caller's query and neither begins nor ends a transaction; commit and rollback
// stay with the caller.
DWORD CDataManager::UpdateOrderProducts(CDBSmartQuery& query, COrder& order) {
  return SaveLines(query, order, nullptr, this);
}

DWORD CDataManager::AddOrderEx(COrder& order) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::AddOrderEx", L"order number=%s", order.oNumber.GetString());
  CDBSmartQuery query(L"CDataManager::AddOrderEx", QUERY_WARN, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  CDBStatement st(L"INSERT INTO pelkOrder ");
  if (!QVBindInsertMask(st, &order, order.m_ullMask, COrder::GetFieldDefine())) return RESULT_SQL_FAILED;
  // Only a Begin that returned 0 makes this call the owner of the transaction. Otherwise it
  // neither commits nor rolls back and just reports its result.
  const BOOL own = query.Begin() == 0;
  if (query.Execute(st) != 0) {
    if (own) query.Rollback();
    return RESULT_SQL_FAILED;
  }
  UINT id = 0;
  query.GetInsertId(L"pelkOrder", id);
  // Must be set before SaveLines, which copies it into opOrderId of the lines it writes.
  order.id = id;
  std::vector<COrderProduct*> inserted;
  DWORD ret = SaveLines(query, order, &inserted, this);
  // A failed commit counts as a failed save and goes through the same cleanup as a failed line.
  if (ret == RESULT_OK && own && query.Commit() != 0) ret = RESULT_SQL_FAILED;
  if (ret != RESULT_OK) {
    PELK_DATA_LOG('e', "CDataManager::AddOrderEx", L"fail add order products:oid=%u", id);
    // The row is not kept, so the order becomes new again together with its lines, and the same
    // object can be passed in a second time.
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

// With withProducts set, order.id must be filled in even if the filter selects the order by other
// columns, because SaveLines ties the lines to order.id.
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
  CDBStatement st(L"UPDATE pelkOrder SET ");
  if (!QVBindUpdateMask(st, &order, order.m_ullMask, fields)) return RESULT_SQL_FAILED;
  // The result decides how the caller's condition is joined. With a filter on id, the condition
  // oNumber='A1' follows as AND; with an empty filter it opens the clause as WHERE.
  const int conditions = QVBindWhereFilter(st, &order, order.m_ullWhere, fields, true);
  if (condition && *condition) {
    // The caller's condition is code's text, its values escaped by the caller.
    st += conditions ? L" AND " : L" WHERE ";
    st += condition;
    st += L" ";
  }
  const BOOL own = query.Begin() == 0;
  DWORD ret = query.Execute(st) == 0 ? RESULT_OK : RESULT_SQL_FAILED;
  std::vector<COrderProduct*> inserted;
  if (ret == RESULT_OK && withProducts) {
    ret = SaveLines(query, order, &inserted, this);
    if (ret != RESULT_OK)
      PELK_DATA_LOG('e', "CDataManager::SetOrderEx", L"fail add order products:oid=%u", order.id);
  }
  if (ret == RESULT_OK && own && query.Commit() != 0) ret = RESULT_SQL_FAILED;
  if (ret != RESULT_OK) {
    // Only the line ids are reset. Unlike in AddOrderEx, order.id stays, since the order existed
    // before this call.
    ForgetInserted(inserted);
    if (own) query.Rollback();
  }
  return ret;
}

// The lines are deleted before the order, so at no point between the two statements does a line
// refer to an order already gone.
DWORD CDataManager::DeleteOrder(UINT orderId) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::DeleteOrder", L"oid=%u", orderId);
  CDBSmartQuery query(L"CDataManager::DeleteOrder", QUERY_QUIET, QUERY_NOT_NESTED);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  const BOOL own = query.Begin() == 0;
  CDBStatement lines(L"DELETE FROM pelkOrderProduct WHERE opOrderId=? ");
  lines.AddUint32(orderId);
  if (query.Execute(lines) != 0) return RESULT_SQL_FAILED;  // the query object rolls back
  CDBStatement head(L"DELETE FROM pelkOrder WHERE id=? ");
  head.AddUint32(orderId);
  if (query.Execute(head) != 0) return RESULT_SQL_FAILED;
  if (own && query.Commit() != 0) return RESULT_SQL_FAILED;
  return RESULT_OK;
}
