// The printers page ("print.printer", template 186, skin "DlgPrinterManager"):
// the station's printers in a report list (name, device, product category);
// a double click on one picks its device. Apply makes the print manager read
// the printers again.
#pragma once

#include "cashier/settings/cashier_setting_page.h"
#include "platform/afx/win/list_ctrl.h"

class CDlgPrinterManager : public CCashierSettingPage {
  DECLARE_DYNCREATE(CDlgPrinterManager)

 public:
  CDlgPrinterManager();
  enum { IDD = 186 };

  int OnApply() override;
  CListCtrl& GetList() { return m_list; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadPrinters();

  CListCtrl m_list;
};
