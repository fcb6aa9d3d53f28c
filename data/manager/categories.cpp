// Categories the cloud does not know, and products read through their
// category links.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/list_limit.h"
#include "data/list_order.h"
#include "data/records/product.h"
#include "data/records/product_category.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"

DWORD CDataManager::SetProductCategoryDeleteWithoutRid() {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::SetProductCategoryDeleteWithoutRid", L"");
  // NULL needs its own test, since rid=0 is not true for a NULL rid in SQL.
  LPCTSTR sql = L"UPDATE pelkProductCategory SET pcDelete=1 WHERE (rid=0 OR rid IS NULL)";
  return RunStatement(sql, kMustChange, "CDataManager::SetProductCategoryDeleteWithoutRid");
}

// Opens the cursor that GetNextCategoryProduct reads; null when a filter cannot be built. A
// product linked to two categories can come back twice, once per link row.
CDBSmartQuery* CDataManager::StartGetCategoryProduct(CProductCategory& category, CProduct& product, int limit,
                                                     int offset, LPCTSTR condition) {
  const tagFILED_DEFINE* fields = CProduct::GetFieldDefine();
  CString sql(L"SELECT ");
  QVMakeSelectMask2(sql, L"p", product.m_ullMask, fields);
  sql += L" FROM pelkProduct p ";
  sql += L" LEFT JOIN pelkProductCategoryMap pcm ON pcm.pcmProductId=p.id ";
  sql += L" LEFT JOIN pelkProductCategory c ON c.id=pcm.pcmCategoryId ";
  // One clause: the category's conditions join the product's.
  CString where;
  if (QVMakeWhereFilter2(where, &product, L"p", product.m_ullWhere, fields) < 0 ||
      QVMakeWhereFilter2(where, &category, L"c", category.m_ullWhere, CProductCategory::GetFieldDefine()) < 0)
    return nullptr;
  sql += where;
  // A product with no link row has NULL in pcmDelete and fails this test, so despite the LEFT JOIN
  // only linked products are listed.
  sql += where.IsEmpty() ? L" WHERE (pcm.pcmDelete=0) " : L" AND (pcm.pcmDelete=0) ";
  // Goes in verbatim: the caller escapes its texts and puts an OR in parentheses, because AND
  // binds tighter.
  if (condition && *condition) sql.AppendFormat(L" AND %s ", condition);
  PelkAppendOrder(sql, L"p", fields, ProductCol::created_at, TRUE, m_dialect);
  PelkAppendLimit(sql, limit, offset, m_dialect);
  return OpenCursor(sql, "CDataManager::StartGetCategoryProduct");
}

// Answers 1 with the row read into product, 0 at the end or without a cursor. product needs the
// m_ullMask the SELECT was built with.
int CDataManager::GetNextCategoryProduct(CDBSmartQuery* query, CProduct& product) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::GetNextCategoryProduct", L"");
  if (!query || !query->m_pSet || !query->HasData()) return 0;
  int index = 0;
  QVGetDatas(*query->m_pSet, index, &product, product.m_ullMask, CProduct::GetFieldDefine());
  query->MoveNext();
  return 1;
}
