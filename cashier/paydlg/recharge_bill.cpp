/*
 * Prints a recharge bill only when the cashier's own flag and the configuration switch are both
 * on, and treats a bill nobody asked for as success.
 */
#include "cashier/paydlg/recharge_bill.h"

#include "cashier/base/till_session.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/records/cashier.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_manager.h"

DWORD PelkPrintRechargeBillIfAsked(UINT oid, HWND owner) {
  CConfigManager* config = CConfigManager::GetInstance();
  // Without a configuration manager the bill counts as not asked for.
  if (!tillsession::Cashier().cAutoPrintRechargeBill || config == nullptr ||
      !config->GetBool(INI_PRINT_AUTO_PRINT_RECHARGE_BILL))
    return RESULT_OK;
  CPrintManager* print = CPrintManager::GetInstance();
  return print != nullptr ? print->PrintRechargeBill(oid, owner) : RESULT_INTERNAL_ERROR;
}
