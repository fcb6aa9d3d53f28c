// The courier delivery dialog (template 208, skin "DlgDelivery"): the courier
// company, tracking number, fee and receiver of an order go into a delivery
// record (temporary until the cloud confirms), then the cloud is asked to
// mark the order delivered. It closes with OK only once the cloud confirmed;
// Cancel removes a record this dialog made that is still temporary.
#pragma once

#include "data/records/delivery.h"
#include "data/records/order.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"
#include "platform/win/cstring.h"

class CTransferNotify;

class CDlgDelivery : public CDialogEx {
  DECLARE_DYNAMIC(CDlgDelivery)

 public:
  enum { IDD = 208 };
  CDlgDelivery(UINT orderId, CWnd* pParent);

  const COrder& GetOrder() const { return m_order; }
  const CDelivery& GetDelivery() const { return m_delivery; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The companies into the combo box, "其他快递" (data 0) first.
  void LoadCompany();
  // Reads and checks the input; FALSE when the cashier must go on editing.
  BOOL CheckUpdateData();
  // Stores the delivery record and starts the cloud call.
  void DoDelivery();

  afx_msg void OnSelendokCompany();
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  COrder m_order;
  CDelivery m_delivery;  // id 0 until this dialog stored it
  // The fee as typed (yuan): read as text so that it becomes fen exactly.
  CString m_strFee;
  // A cloud call of this dialog runs: the record must stay as it was sent.
  BOOL m_bWaiting = FALSE;
};
