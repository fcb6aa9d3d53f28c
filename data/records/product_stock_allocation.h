// A row of pelkProductStockAllocation.
#pragma once

#include "data/record_filter.h"
#include "data/records/product_stock_allocation_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Follows one allocation through three times, each with its own getter: allocated, delivered and
// received. Delivery and receipt also carry a flag, a user id, a guid and a name.
class CProductStockAllocation : public CRecordFilter {
 public:
  CProductStockAllocation();
  static const tagFILED_DEFINE* GetFieldDefine();

  // The local date "%Y-%m-%d" of each time into the text; empty when the time is 0.
  LPCTSTR GetAllocAt(CString& text) const;
  LPCTSTR GetDeliveryAt(CString& text) const;
  LPCTSTR GetReceivedAt(CString& text) const;

  UINT id = 0;
  UINT psaRid = 0;
  UINT psaBusinessId = 0;
  UINT psaProductId = 0;
  UINT psaStationId = 0;
  CString psaProductGuid;
  CString psaProductName;
  CString psaProvider;
  CString psaBatchNumber;
  int psaType = 0;
  int psaCount = 0;
  // The getter for this time is GetAllocAt; the member keeps the spelling used in the column list.
  LONGLONG psaAllocaAt = 0;
  int psaIsDelivery = 0;
  UINT psaDeliveryUid = 0;
  CString psaDeliveryGuid;
  CString psaDeliveryUser;
  LONGLONG psaDeliveryAt = 0;
  int psaIsReceived = 0;
  UINT psaReceivedUid = 0;
  CString psaReceivedGuid;
  CString psaReceiver;
  LONGLONG psaReceivedAt = 0;
  // This member and pSyncAt lack the psa prefix, as do their column entries, and the names must
  // stay equal.
  int pModify = 0;
  LONGLONG pSyncAt = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
};
