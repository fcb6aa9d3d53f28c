// The course both delivery dialogs share: the order read and shown when the
// dialog opens (a failure closes it with IDCANCEL), one cloud delivery call
// at a time (OK and Cancel are refused while it runs: a second call would
// ship the order twice, and its result must reach the dialog), and IDOK once
// the cloud confirmed the delivery.
#pragma once

#include "data/records/order.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"

class CDlgDeliveryBase : public CDialogEx {
  DECLARE_DYNAMIC(CDlgDeliveryBase)

 public:
  // The skin window and its three order elements.
  struct ORDER_VIEW {
    LPCWSTR skin;
    LPCWSTR number;
    LPCWSTR subject;
    LPCWSTR deliveryType;
  };

  const COrder& GetOrder() const { return m_order; }

  // The order shipped; its id is set before DoModal.
  COrder m_order;

 protected:
  CDlgDeliveryBase(UINT nIDTemplate, const ORDER_VIEW& view, CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The order is read, before it is shown.
  virtual void OnOrderLoaded() {}
  // Reads and stores what the call sends; FALSE leaves the cashier editing.
  // deliveryId: the delivery record sent with the call (0: none).
  virtual BOOL PrepareDelivery(UINT& deliveryId) = 0;
  // Cancel, no call running: what the dialog must undo.
  virtual void OnCancelDelivery() {}

  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL m_bWaiting = FALSE;  // a cloud call of this dialog runs

 private:
  ORDER_VIEW m_view;
};
