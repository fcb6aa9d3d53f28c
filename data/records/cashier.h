// A row of pelkCashier.
#pragma once

#include "data/record_filter.h"
#include "data/records/cashier_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

// Holds one cashier as plain data. Each data member has an entry of the same name in
// PELK_CASHIER_COLUMNS, so renaming, adding or removing one means changing that list as well.
class CCashier : public CRecordFilter {
 public:
  CCashier();
  static const tagFILED_DEFINE* GetFieldDefine();

  // A new cashier of the station, ready for AddCashier: a new GUID and every
  // column but id in the mask.
  void InitCashier(UINT businessId, UINT stationId);

  UINT id = 0;
  UINT cRid = 0;
  UINT cBusinessId = 0;
  UINT cStationId = 0;
  CString cGuid;
  CString cName;
  CString cNumber;
  UINT cPrintBillTemplateId = 0;
  UINT cCustomBillPrint = 0;
  UINT cRechargeBillTemplateId = 0;
  UINT cCustomRechargeBill = 0;
  CString cDescription;
  int cEnableOrderMan = 0;
  int cEnableProductMan = 0;
  int cEnableCustomerMan = 0;
  CString cPassword;
  int cCustomSync = 0;
  LONGLONG cSyncTime = 0;
  // Starts at 1, as do the two auto-print flags below, while the other switches start at 0.
  // InitCashier selects these columns too, so a new cashier carries the defaults unless the caller
  // changes them.
  int cAutoSync = 1;
  int cSyncOnLogout = 0;
  int cAutoPrintRechargeBill = 1;
  int cAutoPrintCustomerPayBill = 1;
  int cUpdated = 0;
  // The constructor replaces this 0, and that of updated_at, with one shared time.
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;
  int cEnablePosPay = 0;
  int cEnableScanPay = 0;
  int cEnableAlipay = 0;
  int cEnableWxpay = 0;
  int cEnableCustomerPay = 0;
  int cEnableRecharge = 0;
  int cEnableAddPoint = 0;
  int cEnableReducePoint = 0;
  int cEnablePushCard = 0;
  int cEnableConsumeCard = 0;
  int cEnableRoom = 0;
  int cEnableAddCustomer = 0;
  CString cMsgNumber;
  int cLoginMsvr = 0;
  int cPrintOnline = 0;
  int cMainStock = 0;
};
