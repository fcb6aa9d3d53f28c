// Base of every record class: which columns a write touches or a select
// reads, and which columns select the rows.
#pragma once

#include "platform/win/types.h"

class CQueryFilter {
 public:
  CQueryFilter() = default;
  CQueryFilter(const CQueryFilter&) = default;
  CQueryFilter& operator=(const CQueryFilter&) = default;

  ULONGLONG m_ullMask = 0;   // columns written or read
  ULONGLONG m_ullWhere = 0;  // columns whose values form the WHERE conditions
};
