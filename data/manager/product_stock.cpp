// Stock counters changed by arithmetic inside one statement, so offsets from
// several threads or programs never lose one another.
#include "data/data_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

// Builds "UPDATE pelkProduct SET column=column+n" (or "column-n" for a negative n).
void AppendOffset(CString& sql, LPCTSTR column, LONG count) {
  sql.AppendFormat(count >= 0 ? L"%s=%s+%ld" : L"%s=%s%ld", column, column, count);
}

}  // namespace

#define PELK_STOCK_OFFSET(Operation, Column)                                                      \
  DWORD CDataManager::Operation(UINT pid, LONG count) {                                           \
    PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::" #Operation, L"pid=%u,count=%ld", pid, count); \
    CString sql(L"UPDATE pelkProduct SET ");                                                      \
    AppendOffset(sql, Column, count);                                                             \
    sql.AppendFormat(L" WHERE id=%u", pid);                                                       \
    return RunStatement(sql, kMustChange, "CDataManager::" #Operation);                           \
  }

PELK_STOCK_OFFSET(OffsetProductStock, L"pStock")
PELK_STOCK_OFFSET(OffsetProductSalableStock, L"pSalableStock")
PELK_STOCK_OFFSET(OffsetProductTotalSales, L"pTotalSales")

#undef PELK_STOCK_OFFSET

DWORD CDataManager::UpdateProductStockBySales(UINT pid, LONG count) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::UpdateProductStockBySales", L"pid=%u,count=%ld", pid, count);
  CString sql;
  sql.Format(
      L"UPDATE pelkProduct SET pStock=pStock-%ld,pSalableStock=pSalableStock-%ld,pTotalSales=pTotalSales+%ld "
      L"WHERE id=%u",
      count, count, count, pid);
  return RunStatement(sql, kMustChange, "CDataManager::UpdateProductStockBySales");
}

DWORD CDataManager::LowerProductSalableStock(UINT pid, LONG count) {
  PELK_DATA_METHOD_LOG(log, 'i', "CDataManager::LowerProductSalableStock", L"pid=%u,count=%ld", pid, count);
  if (count <= 0) return RESULT_INVALID_PARAM;
  // Test and change in one statement: two sellers of the last item cannot both pass.
  CString sql;
  sql.Format(L"UPDATE pelkProduct SET pSalableStock=pSalableStock-%ld WHERE id=%u AND pSalableStock>=%ld",
             count, pid, count);
  const DWORD ret = RunStatement(sql, kMustChange, "CDataManager::LowerProductSalableStock");
  return ret == RESULT_NOT_EXIST ? RESULT_STOCK_SHORTAGE : ret;
}
