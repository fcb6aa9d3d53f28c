// COrderFilter: the orders of a bill, a kitchen bill, an order detail sheet, a
// package bill or the order list: an order record (where mask and values), the
// list's query condition and, by default, the newest commits first.
#pragma once

#include "data/order_query_condition.h"
#include "data/records/order.h"
#include "printing/data_filter.h"

class COrderFilter : public CDataFilter {
 public:
  COrderFilter();

  // Copies the record with its masks.
  void SetFilter(const COrder& order);
  void SetFilter(const COrderQueryCondition1& condition) { m_filterCondition = condition; }
  COrder& GetFilterOrder() { return m_filterOrder; }
  const COrder& GetFilterOrder() const { return m_filterOrder; }
  const COrderQueryCondition1& GetFilterCondition() const { return m_filterCondition; }
  // The order-by column a query may use (0: no ORDER BY).
  ULONGLONG GetQueryOrderBy() const { return GetOrderByColumn(COrder::GetFieldDefine()); }

  // The entries of the where-mask columns that have keys, the base elements,
  // then "oqc1" when a condition flag is set.
  DWORD SaveFilter(CMarkup& markup) override;
  // The base elements, the keyed entries onto the record, then the condition
  // (flags cleared first).
  DWORD LoadFilter(CMarkup& markup) override;

 private:
  COrder m_filterOrder;
  COrderQueryCondition1 m_filterCondition;
};
