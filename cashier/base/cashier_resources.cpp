// The till's resources in code. The dialogs' templates are empty: the skin
// sizes each window and creates its controls (by id) when it is skinned.
#include "cashier/base/cashier_resources.h"

#include <mutex>

#include "cashier/base/resource_templates.h"
#include "platform/ui/controls/menu_resource.h"
#include "platform/ui/controls/resource_images.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/resources.h"

namespace {

using namespace cashier::resources;

void RegisterDialogs(HMODULE module) {
  RegisterDialog(module, IDD_ABOUTBOX, kModalDialog, RECT{0, 0, 240, 120}, L"关于 澄溪云收银台");
  RegisterDialog(module, IDD_PELKCASHIER_DIALOG, kMainWindow, RECT{0, 0, 640, 400}, L"澄溪云收银系统");
  RegisterDialog(module, IDD_DLG_ORDER_MAIN, kView, RECT{0, 0, 600, 360}, L"");
  RegisterDialog(module, IDD_DLG_ORDER_PAY, kView, RECT{0, 0, 600, 360}, L"");
  RegisterDialog(module, IDD_DLG_INIT_WIZARD, kModalDialog, RECT{0, 0, 400, 280}, L"初始化向导");
  RegisterDialog(module, IDD_DLG_PROMPT_CLOSE, kModalDialog, RECT{0, 0, 200, 90}, L"提示");
  for (UINT id : {IDD_DLG_CUSTOMER_MAIN, IDD_DLG_CUSTOMER_INFO, IDD_DLG_PRODUCT_TOUCH_PANEL, IDD_DLG_PAY_MAIN,
                  IDD_DLG_ROOM_MAIN})
    RegisterDialog(module, id, kView, RECT{0, 0, 600, 360}, L"");
  for (UINT id : {IDD_DLG_ADD_ORDER_PRODUCT, IDD_DLG_PAY_BASE, IDD_DLG_CHANGE_ROOM, IDD_DLG_ROOM_BIND_ORDER,
                  IDD_DLG_MULTI_ROOM_ORDER, IDD_DLG_CONFIRM_DELIVERY, IDD_DLG_DELIVERY,
                  IDD_DLG_CUSTOMER_CARD_DETAIL, IDD_DLG_CUSTOMER_RECHARGE, IDD_DLG_INPUT_CUSTOMER})
    RegisterDialog(module, id, kModalDialog, RECT{0, 0, 300, 200}, L"");
  // The reservation and open dialogs hold the only standard controls of
  // these templates: the date and the time of the guests' arrival.
  for (UINT id : {IDD_DLG_ROOM_RESERVED, IDD_DLG_ROOM_OPEN}) {
    auto arrival = Template(kModalDialog, RECT{0, 0, 300, 200});
    AddPicker(arrival, 1051, RECT{10, 10, 100, 14}, DTS_SHORTDATEFORMAT);
    AddPicker(arrival, 1052, RECT{120, 10, 80, 14}, DTS_TIMEFORMAT).Register(module, MAKEINTRESOURCEW(id));
  }
  // The registration dialog's one standard control: the birth date.
  auto registration = Template(kModalDialog, RECT{0, 0, 300, 200});
  AddPicker(registration, 1063, RECT{10, 10, 100, 14}, DTS_SHORTDATEFORMAT)
      .Register(module, MAKEINTRESOURCEW(IDD_DLG_EDIT_CUSTOMER));
  // The member's cards: a report list in a panel of the member view.
  auto cards = Template(kView);
  AddReportList(cards, 1013, RECT{0, 30, 600, 300})
      .Register(module, MAKEINTRESOURCEW(IDD_DLG_CUSTOMER_CARD_LIST));
  // The list views: a report list and the pickers of a time range.
  const struct {
    UINT id;
    int list;
  } lists[] = {{IDD_DLG_ORDER_MANAGER, 1035}, {IDD_DLG_NOTIFY_MAIN, 1064}};
  for (const auto& view : lists) {
    auto list = Template(kView);
    AddReportList(list, view.list, RECT{0, 60, 600, 280});
    AddPicker(list, 1009, RECT{10, 10, 100, 14}, DTS_SHORTDATEFORMAT);
    AddPicker(list, 1027, RECT{120, 10, 80, 14}, DTS_TIMEFORMAT);
    AddPicker(list, 1010, RECT{210, 10, 100, 14}, DTS_SHORTDATEFORMAT);
    AddPicker(list, 1028, RECT{320, 10, 80, 14}, DTS_TIMEFORMAT).Register(module, MAKEINTRESOURCEW(view.id));
  }
}

void RegisterMenus(HMODULE module) {
  using ui::MenuTemplateItem;
  // The table view's right-click menu: its first popup.
  const std::vector<MenuTemplateItem> room = {MenuTemplateItem(
      L"房间右键菜单",
      {MenuTemplateItem(L"预订", 32932), MenuTemplateItem(L"开台", 32934), MenuTemplateItem(L"下单", 32935),
       MenuTemplateItem(L"付款", 32936), MenuTemplateItem::Separator(), MenuTemplateItem(L"多桌下单", 32959),
       MenuTemplateItem(L"换桌", 32946), MenuTemplateItem::Separator(), MenuTemplateItem(L"撤台", 32933),
       MenuTemplateItem::Separator(), MenuTemplateItem(L"强制撤台", 32961)})};
  win::AddResource(module, RT_MENU, MAKEINTRESOURCEW(IDR_MENU_ROOM), ui::BuildMenuTemplate(room));
  // The order list's row menu (the member order list's too): its first popup.
  const std::vector<MenuTemplateItem> orders = {MenuTemplateItem(
      L"订单右键菜单", {MenuTemplateItem(L"查看订单", 32837), MenuTemplateItem(L"订单付款", 32778),
                        MenuTemplateItem(L"发货处理", 32825), MenuTemplateItem::Separator(),
                        MenuTemplateItem(L"更新订单", 32967), MenuTemplateItem(L"上传订单", 32838),
                        MenuTemplateItem(L"打印小票", 32823), MenuTemplateItem::Separator(),
                        MenuTemplateItem(L"撤销订单", 32777)})};
  win::AddResource(module, RT_MENU, MAKEINTRESOURCEW(IDR_MENU_ORDER_LIST), ui::BuildMenuTemplate(orders));
  // The product list's and the stock-allocation list's row menus: their first popups.
  const std::vector<MenuTemplateItem> products = {MenuTemplateItem(
      L"商品管理右键菜单", {MenuTemplateItem(L"修改库存", 32926), MenuTemplateItem(L"上传库存", 32969),
                            MenuTemplateItem(L"下载库存", 32970)})};
  win::AddResource(module, RT_MENU, MAKEINTRESOURCEW(IDR_MENU_PRODUCT), ui::BuildMenuTemplate(products));
  const std::vector<MenuTemplateItem> stock = {MenuTemplateItem(
      L"stock manaer", {MenuTemplateItem(L"收货确认", 32927), MenuTemplateItem(L"批量确认收货", 32971)})};
  win::AddResource(module, RT_MENU, MAKEINTRESOURCEW(IDR_MENU_STOCK), ui::BuildMenuTemplate(stock));
}

}  // namespace

// The program icon's bytes (a PNG), generated from the skin's image.
std::vector<BYTE> CashierIconBytes();

void RegisterCashierResources() {
  static std::once_flag once;
  std::call_once(once, [] {
    HMODULE module = ::GetModuleHandleW(nullptr);
    win::AddStrings(module, {{IDS_ABOUTBOX, L"关于 澄溪云收银台标准版(&A)..."},
                             {IDP_SOCKETS_INIT_FAILED, L"Windows 套接字初始化失败。"}});
    RegisterDialogs(module);
    RegisterBackOfficeDialogs(module);
    RegisterMenus(module);
    ui::AddIconResource(module, MAKEINTRESOURCEW(IDR_MAINFRAME), CashierIconBytes());
  });
}
