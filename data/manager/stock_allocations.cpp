// The returns and dispatches a station has still to receive.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "data/records/product_stock_allocation.h"
#include "database/sql_builder.h"

CDBSmartQuery* CDataManager::StartGetProductStockAllocationAutoMode(CProductStockAllocation& allocation,
                                                                    int limit, int offset) {
  const tagFILED_DEFINE* fields = CProductStockAllocation::GetFieldDefine();
  CString sql(L"SELECT ");
  QVMakeSelectMask(sql, allocation.m_ullMask, fields);
  sql += L" FROM pelkProductStockAllocation ";
  CString where;
  if (QVMakeWhereFilter(where, &allocation, allocation.m_ullWhere, fields) < 0) return nullptr;
  sql += where;
  // Only returns and dispatches wait for a receipt.
  sql += where.IsEmpty() ? L" WHERE (psaType=1 OR psaType=2)" : L" AND (psaType=1 OR psaType=2)";
  // Any nonzero limit is written, as the cloud task passes it.
  if (limit != 0) sql.AppendFormat(L" limit %u ", static_cast<UINT>(limit));
  if (offset != 0) {
    if (limit == 0) sql += m_dialect == PELK_DIALECT_MYSQL ? L" limit 18446744073709551615 " : L" limit -1 ";
    sql.AppendFormat(L" offset %u ", static_cast<UINT>(offset));
  }
  PELK_DATA_LOG('i', "CDataManager::StartGetProductStockAllocationAutoMode", L"szSQL = [%s]",
                sql.GetString());
  return OpenCursor(sql, "CDataManager::StartGetProductStockAllocationAutoMode");
}
