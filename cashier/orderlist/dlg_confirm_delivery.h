// The delivery confirmation of an in-store or pick-up order (template 207,
// skin "DlgConfirmDelivery"): only asks the cloud to mark the order
// delivered, and closes with OK once it confirmed.
#pragma once

#include "data/records/order.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"

class CDlgConfirmDelivery : public CDialogEx {
  DECLARE_DYNAMIC(CDlgConfirmDelivery)

 public:
  enum { IDD = 207 };
  explicit CDlgConfirmDelivery(CWnd* pParent);

  // The caller sets the order's id before DoModal.
  COrder m_order;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL m_bWaiting = FALSE;  // a cloud call of this dialog runs
};
