// CNotifyFilter: the notifications of the notification list: a notification
// record, the sender and send-time condition, newest sends first by default.
#pragma once

#include "data/records/notify.h"
#include "printing/data_filter.h"

class CNotifyFilter : public CDataFilter {
 public:
  CNotifyFilter();

  // Copies the record with its masks.
  void SetFilter(const CNotify& notify);
  void SetFilter(const CNotifyQueryCondition1& condition) { m_filterCondition = condition; }
  CNotify& GetFilterNotify() { return m_filterNotify; }
  const CNotify& GetFilterNotify() const { return m_filterNotify; }
  const CNotifyQueryCondition1& GetFilterCondition() const { return m_filterCondition; }
  // The order-by column a query may use (0: no ORDER BY).
  ULONGLONG GetQueryOrderBy() const { return GetOrderByColumn(CNotify::GetFieldDefine()); }

  // Keyed entries, the base elements, then "nqc1" when a condition flag is set.
  DWORD SaveFilter(CMarkup& markup) override;
  DWORD LoadFilter(CMarkup& markup) override;

 private:
  CNotify m_filterNotify;
  CNotifyQueryCondition1 m_filterCondition;
};
