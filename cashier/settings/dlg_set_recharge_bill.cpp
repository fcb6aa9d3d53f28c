/*
 * Points the inherited print page at the recharge bill's config row, flag, column and template id
 * through small overrides.
 */
#include "cashier/settings/dlg_set_recharge_bill.h"

#include "data/records/cashier.h"
#include "foundation/framework/config_manager.h"

IMPLEMENT_DYNCREATE(CDlgSetRechargeBill, CDlgOrderBillPrintSet)

int CDlgSetRechargeBill::AutoPrintRow() const { return INI_PRINT_AUTO_PRINT_RECHARGE_BILL; }

// Must name the same field as CustomFlagColumn; the pointer reaches into the caller's record.
UINT* CDlgSetRechargeBill::CustomFlagOf(CCashier& cashier) const { return &cashier.cCustomRechargeBill; }

ULONGLONG CDlgSetRechargeBill::CustomFlagColumn() const { return CashierCol::cCustomRechargeBill; }

UINT CDlgSetRechargeBill::TemplateIdOf(const CCashier& cashier) const {
  return cashier.cRechargeBillTemplateId;
}
