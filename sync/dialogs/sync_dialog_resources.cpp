/*
 * Builds the library's two dialog templates in code and hands them out by id under the module
 * handle of pelksync.dll. The first PelkSyncModule call creates the module and registers both
 * templates before any caller receives the handle. PelkSyncDialogTemplate gets its handle through
 * that call, so a lookup cannot run ahead of the registration.
 */
#include "sync/dialogs/sync_dialog_resources.h"

#include "platform/ui/controls/dialog_template.h"
#include "platform/win/resources.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

void RegisterTemplates(HMODULE module) {
  using ui::DialogAtom;
  // Each RECT is left, top, right, bottom, not a width and height: the server edit at {60, 10,
  // 190, 22} is 130 wide and 12 high.
  ui::DialogTemplateBuilder(kDialog, RECT{0, 0, 200, 96}, L"商家访问账户")
      .Font(9, L"宋体")
      .Item(DialogAtom::Static, IDC_BUSINESS_SERVER_LABEL, RECT{10, 12, 58, 22}, kChild, L"服务器：")
      .Item(DialogAtom::Edit, IDC_BUSINESS_SERVER, RECT{60, 10, 190, 22},
            kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)
      .Item(DialogAtom::Static, -1, RECT{10, 32, 58, 42}, kChild, L"访问账户：")
      .Item(DialogAtom::Edit, IDC_BUSINESS_ACCOUNT, RECT{60, 30, 190, 42},
            kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL)
      .Item(DialogAtom::Static, -1, RECT{10, 52, 58, 62}, kChild, L"密码：")
      .Item(DialogAtom::Edit, IDC_BUSINESS_PASSWORD, RECT{60, 50, 190, 62},
            kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD)
      .Item(DialogAtom::Button, IDOK, RECT{80, 74, 130, 88}, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, L"确定")
      .Item(DialogAtom::Button, IDCANCEL, RECT{140, 74, 190, 88}, kChild | WS_TABSTOP | BS_PUSHBUTTON,
            L"取消")
      .Register(module, MAKEINTRESOURCEW(IDD_SET_BUSINESS_ACCOUNT));
  // No button here: the run's end closes the dialog. The log edit is read-only, so its text comes
  // from code alone.
  ui::DialogTemplateBuilder(kDialog, RECT{0, 0, 300, 180}, L"数据同步...")
      .Font(9, L"宋体")
      .Item(DialogAtom::Edit, IDC_SYNC_LOG, RECT{7, 7, 293, 152},
            kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY)
      .Item(DialogAtom::Static, IDC_SYNC_STATUS, RECT{7, 160, 293, 172}, kChild | SS_LEFT, L"正在同步...")
      .Register(module, MAKEINTRESOURCEW(IDD_SYNC_LOG));
}

}  // namespace

HMODULE PelkSyncModule() {
  // A function-local static is initialised once even when several threads arrive together; the
  // others wait until the templates are registered.
  static const HMODULE module = [] {
    HMODULE m = win::RegisterModule(L"pelksync.dll");
    RegisterTemplates(m);
    return m;
  }();
  return module;
}

LPCDLGTEMPLATE PelkSyncDialogTemplate(UINT id) {
  HMODULE module = PelkSyncModule();
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
  if (found == nullptr) return nullptr;
  // The pointer belongs to the module's resource, so the caller must not free it.
  return static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(module, found)));
}
