// Confirms with the cloud that one stock allocation arrived (template 175,
// skin "DlgConfirmReceiveStock"). The caller sets the allocation's id; OK
// queues the confirmation once, and its end closes the dialog with IDOK or
// shows the cloud's error and leaves it open for another try.
#pragma once

#include "data/records/product_stock_allocation.h"
#include "platform/afx/win/dialog_ex.h"

class CDlgConfirmReceiveStock : public CDialogEx {
  DECLARE_DYNAMIC(CDlgConfirmReceiveStock)

 public:
  enum { IDD = 175 };

  explicit CDlgConfirmReceiveStock(CWnd* pParent = nullptr);
  ~CDlgConfirmReceiveStock() override;

  BOOL IsSubmitting() const { return m_bSubmitting; }

  // The allocation as read when the dialog opened.
  CProductStockAllocation m_allocation;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  BOOL m_bSubmitting = FALSE;
};
