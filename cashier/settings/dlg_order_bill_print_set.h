// The order bill's print page ("print.bill", template 144, skin
// "DlgOrderBillPrintSet"): printing the bill after payment, the cashier's
// custom-template flag, and the bill's print template (printer, paper, page,
// font, spacing, text). The recharge bill's page is the same page on other
// keys.
#pragma once

#include "cashier/settings/cashier_setting_page.h"
#include "data/records/print_template.h"

class CDlgOrderBillPrintSet : public CCashierSettingPage {
  DECLARE_DYNCREATE(CDlgOrderBillPrintSet)

 public:
  CDlgOrderBillPrintSet();
  enum { IDD = 144 };

  int OnApply() override;

 protected:
  // What differs between the bills: the configuration row of automatic
  // printing, the cashier's custom flag and template id, the font controls.
  virtual int AutoPrintRow() const;
  virtual UINT* CustomFlagOf(CCashier& cashier) const;
  virtual ULONGLONG CustomFlagColumn() const;
  virtual UINT TemplateIdOf(const CCashier& cashier) const;
  virtual BOOL HasFontControls() const { return TRUE; }

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Load();
  // The template columns the page edits.
  ULONGLONG EditedColumns() const;

  BOOL m_bSkinned = FALSE;
  BOOL m_bAutoPrint = FALSE;
  BOOL m_bCustom = FALSE;
  UINT m_nTemplateId = 0;
  CPrintTemplate m_template;
  CComboBox m_comboPrinter;
  CComboBox m_comboPaper;
};
