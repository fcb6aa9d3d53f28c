// A member's cards listed together with their card definitions.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/list_limit.h"
#include "data/list_order.h"
#include "data/records/card.h"
#include "data/records/customer_card.h"
#include "data/where_clause.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"

// Lists customer cards together with the card definitions they point to. StartGetCustomerCardEx
// builds the joined SELECT and opens a cursor; GetNextCustomerCardEx then fills both records from
// the current row and steps on. The two calls read the same field masks, so a caller must keep
// both masks unchanged until the listing ends, or values land in the wrong fields.
CDBSmartQuery* CDataManager::StartGetCustomerCardEx(CCustomerCard& card, CCard& definition, int limit,
                                                    int offset, LPCTSTR condition) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::StartGetCustomerCardEx", L"filter=%16I64x,limit=%d,offset=%d",
                       card.m_ullWhere, limit, offset);
  CString sql = L"SELECT ";
  QVMakeSelectMask2(sql, L"cc", card.m_ullMask, CCustomerCard::GetFieldDefine());
  // A zero mask asks for no definition columns, and then the comma must go too, or the SELECT
  // would not parse.
  if (definition.m_ullMask != 0) {
    sql += L",";
    QVMakeSelectMask2(sql, L"cd", definition.m_ullMask, CCard::GetFieldDefine());
  }
  sql.AppendFormat(L" FROM %s cc LEFT JOIN %s cd ON cd.id=cc.ccCardId ", L"pelkCustomerCard", L"pelkCard");
  CString where;
  if (QVMakeWhereFilter2(where, &card, L"cc", card.m_ullWhere, CCustomerCard::GetFieldDefine()) < 0)
    return nullptr;
  sql += where;
  PelkAppendCondition(sql, condition);
  PelkAppendOrder(sql, L"cc", CCustomerCard::GetFieldDefine(), CustomerCardCol::created_at, TRUE, m_dialect);
  PelkAppendLimit(sql, limit, offset, m_dialect);
  return OpenCursor(sql, "CDataManager::StartGetCustomerCardEx");
}

int CDataManager::GetNextCustomerCardEx(CDBSmartQuery* query, CCustomerCard& card, CCard& definition) {
  PELK_DATA_METHOD_LOG(log, 'd', "CDataManager::GetNextCustomerCardEx", L"");
  if (!query || !query->m_pSet || !query->HasData()) return 0;
  // Both reads share this index: the definition's columns follow the card's, as in the SELECT.
  int index = 0;
  QVGetDatas(*query->m_pSet, index, &card, card.m_ullMask, CCustomerCard::GetFieldDefine());
  if (definition.m_ullMask != 0)
    QVGetDatas(*query->m_pSet, index, &definition, definition.m_ullMask, CCard::GetFieldDefine());
  query->MoveNext();
  return 1;
}
