// A row of pelkOrderProduct.
#pragma once

#include "data/record_filter.h"
#include "data/records/order_product_columns.h"
#include "database/field_define.h"
#include "platform/win/cstring.h"

class COrder;
class CProduct;

class COrderProduct : public CRecordFilter {
 public:
  COrderProduct();
  // Columns only: no masks, no order, viewRow 0, no view item.
  COrderProduct(const COrderProduct& other);
  COrderProduct& operator=(const COrderProduct& other);
  static const tagFILED_DEFINE* GetFieldDefine();

  // Fills the line from a product; ids of order, business and customer stay.
  void CopyProduct(const CProduct& product);
  // Makes this line (filled from a component product) a sub line of a set meal.
  void InitMealSub(const COrderProduct& meal);
  void MakeGuid();
  static LPCTSTR GetStatusName(LPCTSTR status, CString& text);
  LPCTSTR GetStatusName(CString& text) const { return GetStatusName(opStatus, text); }
  LPCTSTR GetStockOutStatusName(CString& text) const;
  LPCTSTR GetDeliveryStatusName(CString& text) const;
  LPCTSTR GetReceiveStatusName(CString& text) const;
  int GetWeightBasePrice() const { return static_cast<int>(opProductPrice) + opOtherFee; }
  LPCTSTR FormatWeight(CString& text) const;
  void SetOrder(COrder* owner) { order = owner; }
  int CanDoStockout() const;
  int CanDoDeliveryForStorePickup() const;
  int CanDoDeliveryByExpress() const;
  int CanConfirmReceived() const;

  UINT id = 0;
  CString opGuid;
  UINT opRid = 0;
  UINT opBusinessId = 0;
  UINT opCustomerId = 0;
  CString opCustomerGuid;
  UINT opOrderId = 0;
  UINT opProductId = 0;
  CString opProductGuid;
  UINT opParentId = 0;
  UINT opEmployeeId = 0;
  CString opEmployeeGuid;
  int opMealId = 0;
  CString opName;
  CString opAttribute;
  LONG opAttributeFee = 0;
  CString opRemark;
  int opEnableWeight = 0;
  UINT opWeights = 0;
  CString opWeightUnit;
  LONG opOtherFee = 0;
  CString opStatus;
  int opIsConfirm = 0;
  int opIsComplete = 0;
  UINT opCount = 0;
  UINT opProductPrice = 0;
  UINT opPrice = 0;
  UINT opTotalPrice = 0;
  CString opUnit;
  UINT opDeliveryAmount = 0;
  int opIsPaid = 0;
  UINT opPaidAmount = 0;
  UINT opPaidCount = 0;
  LONGLONG opPaidAt = 0;
  int opIsStockout = 0;
  LONGLONG opStockoutAt = 0;
  CString opPickupAddress;
  UINT opPickupStationId = 0;
  CString opPickupStationGuid;
  int opIsDelivery = 0;
  LONGLONG opDeliveryAt = 0;
  CString opPackageNumber;
  int opIsReceived = 0;
  LONGLONG opReceivedAt = 0;
  int opIsReturn = 0;
  LONGLONG opReturnAt = 0;
  CString opEmployee;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;

  // Never stored: the order whose list holds the line, and the cashier's views of it.
  COrder* order = nullptr;
  int viewRow = -1;
  void* viewItem = nullptr;
};
