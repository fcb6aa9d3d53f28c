// Filters over a record's whole column table: the product and the stock
// allocation filters. They write one entry per column of the where mask,
// named and formatted by the table, and read back every entry that names a
// column.
#pragma once

#include "data/records/product.h"
#include "data/records/product_stock_allocation.h"
#include "printing/data_filter.h"

template <class RECORD>
class CTableDataFilter : public CDataFilter {
 public:
  // Copies the record with its masks.
  void SetFilter(const RECORD& record) {
    m_filterRecord = record;
    m_filterRecord.m_ullMask = record.m_ullMask;
    m_filterRecord.m_ullWhere = record.m_ullWhere;
  }
  RECORD& GetFilterRecord() { return m_filterRecord; }
  const RECORD& GetFilterRecord() const { return m_filterRecord; }
  // The order-by column a query may use (0: no ORDER BY).
  ULONGLONG GetQueryOrderBy() const { return GetOrderByColumn(RECORD::GetFieldDefine()); }

  DWORD SaveFilter(CMarkup& markup) override {
    DropRecordEntries();
    AddTableEntries(&m_filterRecord, m_filterRecord.m_ullWhere, RECORD::GetFieldDefine());
    return CDataFilter::SaveFilter(markup);
  }
  DWORD LoadFilter(CMarkup& markup) override {
    if (DWORD ret = CDataFilter::LoadFilter(markup)) return ret;
    ReadTableEntries(&m_filterRecord, m_filterRecord.m_ullWhere, RECORD::GetFieldDefine());
    return 0;
  }

 protected:
  CTableDataFilter(ULONGLONG orderBy, int ascending) { SetOrderBy(orderBy, ascending); }

 private:
  RECORD m_filterRecord;
};

// The products of the product list, by name descending by default.
class CProductFilter : public CTableDataFilter<CProduct> {
 public:
  CProductFilter() : CTableDataFilter(ProductCol::pName, 0) {}
  CProduct& GetFilterProduct() { return GetFilterRecord(); }
};

// The stock allocations of their list, by id descending by default.
class CStockAllocationFilter : public CTableDataFilter<CProductStockAllocation> {
 public:
  CStockAllocationFilter() : CTableDataFilter(1 /* id */, 0) {}
  CProductStockAllocation& GetFilterAllocation() { return GetFilterRecord(); }
};
