// The courier delivery dialog (template 208, skin "DlgDelivery"): the courier
// company, tracking number, fee and receiver of an order go into a delivery
// record (temporary until the cloud confirms), then the cloud is asked to
// mark the order delivered. It closes with OK only once the cloud confirmed;
// Cancel removes a record this dialog made that is still temporary.
#pragma once

#include "cashier/orderlist/dlg_delivery_base.h"
#include "data/records/delivery.h"
#include "platform/win/cstring.h"

class CDlgDelivery : public CDlgDeliveryBase {
  DECLARE_DYNAMIC(CDlgDelivery)

 public:
  enum { IDD = 208 };
  CDlgDelivery(UINT orderId, CWnd* pParent);

  const CDelivery& GetDelivery() const { return m_delivery; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOrderLoaded() override { LoadCompany(); }
  // CheckUpdateData, then StoreDelivery.
  BOOL PrepareDelivery(UINT& deliveryId) override;
  // Removes the record this dialog stored while it is still temporary.
  void OnCancelDelivery() override;

  // The companies into the combo box, "其他快递" (data 0) first.
  void LoadCompany();
  // Reads and checks the input; FALSE when the cashier must go on editing.
  BOOL CheckUpdateData();
  // Stores the delivery record: a new temporary one, or the one of an
  // earlier attempt updated. FALSE after "无法保存快递记录".
  BOOL StoreDelivery();

  afx_msg void OnSelendokCompany();
  DECLARE_MESSAGE_MAP()

  CDelivery m_delivery;  // id 0 until this dialog stored it
  // The fee as typed (yuan): read as text so that it becomes fen exactly.
  CString m_strFee;
};
