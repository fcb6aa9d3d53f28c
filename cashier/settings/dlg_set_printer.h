// The dialog that picks the system printer of one of the station's printers
// (template 185, skin "DlgSetPrinter").
#pragma once

#include "data/records/printer.h"
#include "platform/afx/afxwin.h"

class CDlgSetPrinter : public CDialog {
 public:
  explicit CDlgSetPrinter(CWnd* pParent = nullptr);
  enum { IDD = 185 };

  // The printer: its id set by the caller; after OK the record as stored.
  CPelkPrinter& GetPrinter() { return m_printer; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CPelkPrinter m_printer;
  CComboBox m_comboDevice;
};
