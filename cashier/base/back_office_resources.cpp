// The back office's dialog templates: the product view and its lists, the
// settings window with its password prompt and pages, the summary's page and
// the sync view.
#include "cashier/base/cashier_resources.h"
#include "cashier/base/resource_templates.h"

using namespace cashier::resources;

void RegisterBackOfficeDialogs(HMODULE module) {
  for (UINT id : {IDD_DLG_PRODUCT_MAIN, IDD_DLG_SET_BASIC, IDD_DLG_ORDER_BILL_PRINT_SET})
    RegisterDialog(module, id, kView, RECT{0, 0, 600, 360}, L"");
  for (UINT id :
       {IDD_DLG_CHANGE_PRODUCT_STOCK, IDD_DLG_CONFIRM_RECEIVE_STOCK, IDD_DLG_SETTING, IDD_DLG_SET_PRINTER})
    RegisterDialog(module, id, kModalDialog, RECT{0, 0, 300, 200}, L"");
  for (UINT id : {IDD_DLG_PRODUCT_MANAGER, IDD_DLG_STOCK_ALLOCATION_MANAGER}) {
    auto list = Template(kView);
    AddReportList(list, 1049, RECT{0, 30, 600, 300}).Register(module, MAKEINTRESOURCEW(id));
  }
  auto printers = Template(kView);
  AddReportList(printers, 1013, RECT{0, 30, 450, 200})
      .Register(module, MAKEINTRESOURCEW(IDD_DLG_PRINTER_MANAGER));
  // The sync view's log pane is a standard edit: lines are appended at its end,
  // which the skin's own edit does not do.
  Template(kView)
      .Item(ui::DialogAtom::Edit, 1018, RECT{0, 60, 600, 300},
            WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL)
      .Register(module, MAKEINTRESOURCEW(IDD_DLG_SYNC_MAIN));
  auto sync = Template(kView);
  AddPicker(sync, 1033, RECT{10, 60, 80, 14}, DTS_TIMEFORMAT)
      .Register(module, MAKEINTRESOURCEW(IDD_DLG_SYNC_SET));
  auto summary = Template(kView);
  AddPicker(summary, 1009, RECT{10, 10, 100, 14}, DTS_SHORTDATEFORMAT);
  AddPicker(summary, 1010, RECT{120, 10, 100, 14}, DTS_SHORTDATEFORMAT)
      .Register(module, MAKEINTRESOURCEW(IDD_DLG_SUMMARY_LOCAL_PAY));
  // The settings password prompt is a plain dialog, not skinned.
  Template(kModalDialog | DS_CENTER, RECT{0, 0, 186, 70}, L"请输入密码")
      .Item(ui::DialogAtom::Static, -1, RECT{10, 12, 40, 12}, WS_CHILD | WS_VISIBLE, L"密码：")
      .Item(ui::DialogAtom::Edit, 1019, RECT{50, 10, 126, 14},
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL)
      .Item(ui::DialogAtom::Button, IDOK, RECT{70, 46, 50, 14},
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L"确定")
      .Item(ui::DialogAtom::Button, IDCANCEL, RECT{126, 46, 50, 14},
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"取消")
      .Register(module, MAKEINTRESOURCEW(IDD_DLG_CHECK_SET_PWD));
}
