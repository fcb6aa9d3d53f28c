// The kitchen print chooser (template 105, skin "DlgPrintOrderProduct"): the
// station's kitchen printers and the order's lines, each with a check box;
// the note printed on the bills. OK hands back the ticked printers and lines,
// "send everything" (1056) hands back the all flag and ignores the ticks.
#pragma once

#include "platform/afx/afxwin.h"
#include "platform/afx/collections.h"
#include "platform/afx/win/dialog_ex.h"
#include "platform/win/cstring.h"

class CDlgPrintOrderProduct : public CDialogEx {
  DECLARE_DYNAMIC(CDlgPrintOrderProduct)

 public:
  enum { IDD = 105 };
  CDlgPrintOrderProduct(UINT stationId, UINT orderId, CWnd* pParent);

  // Bound to edit 1017: printed on every kitchen bill.
  CString m_strText = L"重打印";
  // 1 when the send-everything button ended the dialog.
  int m_bAll = 0;
  // Filled by OK: the pelkPrinter row ids and the line ids ticked.
  CUIntArray m_printerIds;
  CUIntArray m_lineIds;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSendAll();
  DECLARE_MESSAGE_MAP()

  // The station's printers and the order's lines into their lists; how many.
  int LoadPrinters();
  int LoadLines();

  UINT m_nStationId;
  UINT m_nOrderId;
  void* m_hPrinters = nullptr;  // skin list box 1058
  void* m_hLines = nullptr;     // skin list box 1013
};
