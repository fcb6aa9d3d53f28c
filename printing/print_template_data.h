// Data that a print template hands to its tag handlers and tables.
//
// The interpreter passes the data through without looking at it, so every
// environment and table line names its kind: a handler reads the data only
// through PrintDataAs, and data of another kind (an order tag placed inside a
// table, a line tag outside it) reads as null and draws nothing.
#pragma once

#include "platform/win/types.h"

// Kinds of template data. Each print class adds the kinds of its own
// environments and table lines here, so that no two share a value.
enum : UINT {
  PRINTDATA_ORDERENV = 1,       // the environment of an order's bill
  PRINTDATA_PRODUCTLINE = 2,    // one order line of a bill's products table
  PRINTDATA_PAYLINE = 3,        // one payment of a bill's pays table
  PRINTDATA_PAYSUMMARYENV = 4,  // the payment summary's rows
};

struct CPrintData {
  explicit CPrintData(UINT nKind) : m_nKind(nKind) {}
  virtual ~CPrintData() = default;
  CPrintData(const CPrintData&) = default;
  CPrintData& operator=(const CPrintData&) = default;

  UINT m_nKind;
};

// The data as T when it is of T's kind (T::kPrintDataKind), else null.
template <class T>
T* PrintDataAs(CPrintData* pData) {
  return pData != nullptr && pData->m_nKind == T::kPrintDataKind ? static_cast<T*>(pData) : nullptr;
}
