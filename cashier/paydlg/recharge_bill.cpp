#include "cashier/paydlg/recharge_bill.h"

#include "cashier/base/main_window.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/records/cashier.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_manager.h"

DWORD PelkPrintRechargeBillIfAsked(UINT oid, HWND owner) {
  CMainWindow* main = MainDlg();
  CConfigManager* config = CConfigManager::GetInstance();
  if (main == nullptr || !main->GetCashier().cAutoPrintRechargeBill || config == nullptr ||
      !config->GetBool(INI_PRINT_AUTO_PRINT_RECHARGE_BILL))
    return RESULT_OK;
  CPrintManager* print = CPrintManager::GetInstance();
  return print != nullptr ? print->PrintRechargeBill(oid, owner) : RESULT_INTERNAL_ERROR;
}
