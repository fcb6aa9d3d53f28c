// The till's resources in code. The dialogs' templates are empty: the skin
// sizes each window and creates its controls (by id) when it is skinned.
#include "cashier/shell/cashier_resources.h"

#include <mutex>

#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/controls/resource_images.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/resources.h"

namespace {

constexpr DWORD kMainWindow =
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kModalDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// The main window's views: children placed in its panel.
constexpr DWORD kView = WS_CHILD | WS_CLIPCHILDREN | DS_CONTROL;

void RegisterDialog(HMODULE module, UINT id, DWORD style, RECT rect, LPCWSTR caption) {
  ui::DialogTemplateBuilder(style, rect, caption).Font(9, L"宋体").Register(module, MAKEINTRESOURCEW(id));
}

void RegisterDialogs(HMODULE module) {
  RegisterDialog(module, IDD_ABOUTBOX, kModalDialog, RECT{0, 0, 240, 120}, L"关于 澄溪云收银台");
  RegisterDialog(module, IDD_PELKCASHIER_DIALOG, kMainWindow, RECT{0, 0, 640, 400}, L"澄溪云收银系统");
  RegisterDialog(module, IDD_DLG_ORDER_MAIN, kView, RECT{0, 0, 600, 360}, L"");
  RegisterDialog(module, IDD_DLG_ORDER_PAY, kView, RECT{0, 0, 600, 360}, L"");
  RegisterDialog(module, IDD_DLG_INIT_WIZARD, kModalDialog, RECT{0, 0, 400, 280}, L"初始化向导");
  RegisterDialog(module, IDD_DLG_PROMPT_CLOSE, kModalDialog, RECT{0, 0, 200, 90}, L"提示");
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
    ui::AddIconResource(module, MAKEINTRESOURCEW(IDR_MAINFRAME), CashierIconBytes());
  });
}
