// A row of pelkOrder.
#pragma once

#include "data/record_filter.h"
#include "data/records/order_columns.h"
#include "database/field_define.h"
#include "platform/afx/collections.h"
#include "platform/win/cstring.h"

class COrderProduct;
class CPayment;

// An order's upload state (oModify): in step with the cloud; changed and to
// be uploaded; or still to be uploaded though the cloud refused its last
// upload, which the cashier has been told.
enum E_ORDER_MODIFY { ORDER_SYNCED = 0, ORDER_MODIFIED = 1, ORDER_REFUSED = 2 };

// The lines of an order; the order owns every item.
typedef CList<COrderProduct*, COrderProduct*> COrderProductList;

class COrder : public CRecordFilter {
 public:
  COrder();
  // Columns only: a copy starts with both masks 0 and no lines.
  COrder(const COrder& other);
  ~COrder();
  COrder& operator=(const COrder& other);
  static const tagFILED_DEFINE* GetFieldDefine();

  void Init();
  void Reset();
  void CopyPaidInfo(const COrder& other);
  void InitOnline() { oIsOnline = 1; }

  int GetIntStatus() const;
  int IsRecharge() const;
  static LPCTSTR GetStatusName(LPCTSTR status, CString& text);
  LPCTSTR GetStatusName(CString& text) const { return GetStatusName(oStatus, text); }
  static LPCTSTR GetPayKindName(LPCTSTR payKind, CString& text);
  LPCTSTR GetPayKindName(CString& text) const { return GetPayKindName(oPayKind, text); }
  static LPCTSTR GetDeliveryTypeName(LPCTSTR deliveryType, CString& text);
  LPCTSTR GetDeliveryTypeName(CString& text) const { return GetDeliveryTypeName(oDeliveryType, text); }
  static int GetDeliveryTypeInt(LPCTSTR deliveryType);
  int GetDeliveryTypeInt() const { return GetDeliveryTypeInt(oDeliveryType); }
  // Pay methods have no display names of their own here: the text comes back as given.
  static LPCTSTR GetPaidMethodName(LPCTSTR method, CString& text);
  LPCTSTR GetPaidMethodName(CString& text) const { return GetPaidMethodName(oPaidType, text); }
  LPCTSTR GetCommitAt(CString& text) const;
  LPCTSTR GetPaidAt(CString& text) const;
  LPCTSTR GetDeliveryAt(CString& text) const;
  LPCTSTR GetReceiveAt(CString& text) const;

  int IsTotalPaid() const { return oPaidAmount >= oPrice ? 1 : 0; }
  // 0 once the order is paid in full, also when overpaid.
  UINT GetUnpaidAmount() const { return oPaidAmount >= oPrice ? 0 : oPrice - oPaidAmount; }
  void MakeGuid();
  void MakeOrderNumber(UINT businessRid, UINT stationRid);
  LPCTSTR MakeSubject();

  int GetProductCount() const { return static_cast<int>(m_listProduct.GetCount()); }
  COrderProductList& GetOrderProductList() { return m_listProduct; }
  const COrderProductList& GetOrderProductList() const { return m_listProduct; }
  // Appends a copy of the line, masks included; returns the copy, which the order keeps.
  // A new line marks the order changed (oModify); one stored under it (loading) does not.
  COrderProduct* AddOrderProduct(const COrderProduct& line);
  // Removes the line from the list and deletes it; a line of another order is left alone.
  void DeleteOrderProduct(COrderProduct* line);
  void DeleteMealSubOrderProduct(UINT parentId);
  void ClearOrderProductList();
  void LoadProducts(int force);

  void UpdateOnPaid(const CPayment& payment);
  void UpdateOrderProductOnPaidDone();
  int RecalcProductPrice(UINT& count);

  int CanDoPay() const { return !oIsPaid && !oIsCancel && !oIsComplete ? 1 : 0; }
  int CanCancel() const { return oCancelable && !oIsCancel && !oIsComplete ? 1 : 0; }
  int CanCalc() const { return !oPaidAmount && !oIsCancel && !oIsPaid && !oIsComplete ? 1 : 0; }
  int CanDoStockout() const;
  int CanDoDelivery() const;
  int CanDoDeliveryForStorePickup() const;
  int CanDoDeliveryByExpress() const;
  int CanConfirmReceived() const;

  // Filled from the order JSON of the cloud; never stored.
  CString salerGuid;
  CString cashierGuid;

  UINT id = 0;
  UINT oRid = 0;
  UINT oBusinessId = 0;
  UINT oCashierId = 0;
  UINT oSalerId = 0;
  UINT oCustomerId = 0;
  CString oCustomerGuid;
  CString oCustomerNumber;
  UINT oStationId = 0;
  CString oStationGuid;
  UINT oDeliveryStationId = 0;
  CString oDeliveryStationGuid;
  int oIsOnline = 0;
  int oIsTemp = 0;
  int oCancelable = 0;
  int oIsComplete = 0;
  CString oType;
  CString oGuid;
  CString oNumber;
  CString oSubject;
  CString oStatus;
  UINT oProductPrice = 0;
  UINT oPrice = 0;
  CString oPayKind;
  CString oPaidType;
  int oIsPaid = 0;
  UINT oPaymentId = 0;
  UINT oPaidAmount = 0;
  UINT oOnlinePaidAmount = 0;
  UINT oCashPaidAmount = 0;
  UINT oCustomerPaidAmount = 0;
  UINT oCardPaidAmount = 0;
  UINT oPointPaidAmount = 0;
  LONGLONG oPaidAt = 0;
  CString oDeliveryType;
  UINT oDeliveryPrice = 0;
  int oIsDelivery = 0;
  LONGLONG oDeliveryAt = 0;
  int oIsReceived = 0;
  LONGLONG oReceivedAt = 0;
  CString oReceiver;
  CString oMobile;
  CString oAddress;
  CString oRemark;
  int oModify = 0;
  LONGLONG oCommitAt = 0;
  LONGLONG oSyncAt = 0;
  int oIsCancel = 0;
  CString oStationName;
  CString oCashierNumber;
  CString oSalerNumber;
  UINT oRoomId = 0;
  CString oRoomName;
  CString oSaler;
  UINT oPoint = 0;
  UINT oServerId = 0;
  int oHidden = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;

 private:
  COrderProductList m_listProduct;
};
