// Base of the records whose copies carry columns only: a copy starts with
// both masks 0 and an assignment keeps the target's masks, so a record
// assigned from a loaded one still selects and writes what its owner set.
#pragma once

#include "database/query_filter.h"

class CRecordFilter : public CQueryFilter {
 public:
  CRecordFilter() = default;
  CRecordFilter(const CRecordFilter&) : CQueryFilter() {}
  CRecordFilter& operator=(const CRecordFilter&) { return *this; }
};
