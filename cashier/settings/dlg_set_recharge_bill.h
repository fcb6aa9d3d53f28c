// The recharge bill's print page ("print.recharge", template 144): the order
// bill's page on the recharge bill's keys, without the font controls.
#pragma once

#include "cashier/settings/dlg_order_bill_print_set.h"

class CDlgSetRechargeBill : public CDlgOrderBillPrintSet {
  DECLARE_DYNCREATE(CDlgSetRechargeBill)

 public:
  CDlgSetRechargeBill() = default;

 protected:
  int AutoPrintRow() const override;
  UINT* CustomFlagOf(CCashier& cashier) const override;
  ULONGLONG CustomFlagColumn() const override;
  UINT TemplateIdOf(const CCashier& cashier) const override;
  BOOL HasFontControls() const override { return FALSE; }
};
