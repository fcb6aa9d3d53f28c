// Lines of one product category, and the per-category summary of an order.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/records/order_product.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "platform/afx/collections.h"

namespace {

// The lines with their category links, filtered by the line's where mask;
// false when a value cannot be escaped.
bool LinesOfCategory(CString& sql, COrderProduct& line) {
  const tagFILED_DEFINE* fields = COrderProduct::GetFieldDefine();
  sql = L"SELECT ";
  QVMakeSelectMask2(sql, L"op", line.m_ullMask, fields);
  sql += L" FROM pelkOrderProduct AS op ";
  // The join yields a line once for each category its product is linked to. The callers narrow it
  // to one category, which removes these repeats; a new caller without such a condition would see
  // them.
  sql += L" LEFT JOIN pelkProductCategoryMap AS pcm ON op.opProductId=pcm.pcmProductId ";
  CString where;
  if (QVMakeWhereFilter2(where, &line, L"op", line.m_ullWhere, fields) < 0) return false;
  sql += where;
  return true;
}

}  // namespace

CDBSmartQuery* CDataManager::StartGetOrderProduct2(COrderProduct& line, UINT orderId, UINT categoryId) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::StartGetOrderProduct2", L"oid=%u,pcid=%u", orderId,
                       categoryId);
  CString sql;
  if (!LinesOfCategory(sql, line)) return nullptr;
  // The where filter may have added nothing, so the text is searched to choose between starting a
  // WHERE and extending it. The search relies on the filter writing the word in capitals.
  sql.AppendFormat(sql.Find(L"WHERE") >= 0 ? L" and (op.opOrderId = %u and pcm.pcmCategoryId = %u)"
                                           : L" where (op.opOrderId = %u and pcm.pcmCategoryId = %u)",
                   orderId, categoryId);
  return OpenCursor(sql, "CDataManager::StartGetOrderProduct2");
}

CDBSmartQuery* CDataManager::StartGetOrderProduct3(COrderProduct& line, UINT categoryId,
                                                   const CUIntArray& lineIds) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::StartGetOrderProduct3", L"pcid=%u", categoryId);
  CString sql;
  if (!LinesOfCategory(sql, line)) return nullptr;
  sql.AppendFormat(
      sql.Find(L"WHERE") >= 0 ? L" and (pcm.pcmCategoryId = %u)" : L" where (pcm.pcmCategoryId = %u)",
      categoryId);
  // An empty list adds no condition, so it selects all lines of the category rather than none.
  const INT_PTR n = lineIds.GetSize();
  if (n > 0) {
    sql += L" and (op.id in (";
    // The last id closes both parentheses: 4 and 7 give " and (op.id in (4,7))".
    for (INT_PTR i = 0; i < n; ++i) sql.AppendFormat(i + 1 < n ? L"%u," : L"%u))", lineIds[i]);
  }
  return OpenCursor(sql, "CDataManager::StartGetOrderProduct3");
}

// A product linked to two categories counts in both, so the sums over all rows can exceed the
// order's own total. Lines without a category drop out despite the left joins, because a NULL
// pcDelete does not equal 0.
CDBSmartQuery* CDataManager::StartGetOrderProductCateogrySummary(UINT orderId) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::StartGetOrderProductCateogrySummary", L"oid=%u", orderId);
  // Table names keep their case: MariaDB on Linux tells them apart.
  CString sql;
  sql.Format(
      L" select pc.pcName,sum(op.opCount),sum(op.opTotalPrice) from pelkOrderProduct as op "
      L" left join pelkProductCategoryMap cm on cm.pcmProductId = op.opProductId "
      L" left join pelkProductCategory pc on pc.id = cm.pcmCategoryId "
      L" where pc.pcDelete=0 AND pc.pcDisable=0 AND op.opOrderId = %u group by pc.id,pc.pcName; ",
      orderId);
  return OpenCursor(sql, "CDataManager::StartGetOrderProductCateogrySummary");
}

// Reads by position, so 0, 1 and 2 must match the name, count and price columns of the summary
// SELECT. At the end it returns 0 and leaves the outputs unchanged.
int CDataManager::GetNextOrderProductCategorySummary(CDBSmartQuery* query, CString& name, UINT& count,
                                                     UINT& total) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::GetNextOrderProductCategorySummary", L"");
  if (!query || !query->HasData()) return 0;
  query->GetString(0, name);
  count = static_cast<UINT>(query->GetInt(1));
  total = static_cast<UINT>(query->GetInt(2));
  query->MoveNext();
  return 1;
}
