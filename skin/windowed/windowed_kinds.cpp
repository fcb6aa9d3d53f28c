// The constructors of the engine's control window kinds, by window class.
#include "skin/windowed/windowed_kinds.h"

#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/bars/tab_wnd.h"
#include "skin/windowed/bars/toolbar_wnd.h"
#include "skin/windowed/buttons/button_wnd.h"
#include "skin/windowed/edits/combobox_wnd.h"
#include "skin/windowed/edits/combobox_wnd_list.h"
#include "skin/windowed/edits/edit_wnd.h"
#include "skin/windowed/lists/grid_wnd.h"
#include "skin/windowed/lists/header_wnd.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listview_wnd.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/panes/pane_wnd.h"
#include "skin/windowed/panes/panel_wnd.h"
#include "skin/windowed/panes/splitter_wnd.h"
#include "skin/windowed/tray/tray_wnd.h"
#include "skin/windowed/trees/tree_wnd.h"

namespace {

// Maps window class names to the functions that construct the matching controls, and supplies the
// two callbacks that make and show menus. Loading the library runs a static initialiser that hands
// over QvsRegisterCtrlKinds as a registrar and installs the menu callbacks. When the registrar
// later runs, it copies the table into the engine's factory table row by row. QvsRegisterKindClass
// stands apart from this path and registers one window class, logging a failure.
struct CtrlKind {
  const wchar_t* className;
  QvsCtrlFactory factory;
};

// One row per kind, in the order of the engine's classes.
const CtrlKind kCtrlKinds[] = {
    {L"QVS_BUTTON", &CQVSButton::CreateCtrl},         {L"QVS_EDIT", &CQVSEditCtrl::CreateCtrl},
    {L"QVS_LISTBOX", &CQVSListBox::CreateCtrl},       {L"QVS_COMBOLISTBOX", &CQVSComboListBox::CreateCtrl},
    {L"QVS_COMBOBOX", &CQVSComboBox::CreateCtrl},     {L"QVS_GRID", &CQVSGridCtrl::CreateCtrl},
    {L"QVS_HEADER", &CQVSHeaderCtrl::CreateCtrl},     {L"QVS_LISTCTRL", &CQVSListCtrl::CreateCtrl},
    {L"QVS_TAB", &CQVSTabCtrl::CreateCtrl},           {L"QVS_TOOLBAR", &CQVSToolbarCtrl::CreateCtrl},
    {L"QVS_TRAYCTRL", &CQVSTrayCtrl::CreateCtrl},     {L"QVS_TREECTRL", &CQVSTreeCtrl::CreateCtrl},
    {L"QVS_PANE", &CQVSPaneCtrl::CreateCtrl},         {L"QVS_PANEL", &CQVSPanel::CreateCtrl},
    {L"QVS_SPLITTER", &CQVSSplitterCtrl::CreateCtrl}, {L"QVS_MENU", &CQVSMenuCtrl::CreateCtrl},
};

// A menu window made for a menu resource, or the code; nothing is left on failure.
int LoadResourceMenu(CQVSSet* set, const wchar_t* menu, const wchar_t* menuSkin, HWND owner,
                     CQVSMenuCtrl** out) {
  CQVSWndMang* manager = &g_qvsWndMang;
  // The unique_ptr owns the control until both steps below succeed, and the menu resource is
  // loaded only into a control whose Create succeeded.
  auto control = std::make_unique<CQVSMenuCtrl>(set, nullptr, FALSE);
  int code = control->Create(set, nullptr, menuSkin, L"qvsmenuctrl", WS_CHILD, WS_EX_TOOLWINDOW, nullptr,
                             owner, nullptr);
  if (code != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', manager, L"CQVSWndMang::LoadMenuW", __LINE__,
                   L"create qvs menu control failed:%d\n", code);
  } else {
    code = control->LoadMenuW(menu);
    if (code != QVS_OK)
      CQVMlog::Write(g_pQVMlog, L'E', manager, L"CQVSWndMang::LoadMenuW", __LINE__,
                     L"load menu resource failed; menu=%s,ret=%d\n", menu, code);
  }
  // Failures of Create and of LoadMenuW meet here. The control goes to QvsFreeCtrlWindow rather
  // than being dropped by the unique_ptr, and *out is left as the caller had it.
  if (code != QVS_OK) {
    QvsFreeCtrlWindow(std::move(control));
    return code;
  }
  // Handed to the host, who frees it with qvsDeleteMenu, or to a shown menu that frees itself.
  *out = control.release();
  return QVS_OK;
}

// Self-ownership is set before Show, so it already holds whenever the menu closes. The pointer is
// not used after Show, because the menu may have freed itself by then.
void ShowOwnedMenu(CQVSMenuCtrl* menu, HWND owner, int x, int y) {
  menu->SetOwnsSelf(TRUE);
  menu->Show(owner, x, y);
}

// Entered when the library loads; the engine runs it at every start.
[[maybe_unused]] const bool g_kindsEntered =
    (QvsAddKindRegistrar(&QvsRegisterCtrlKinds),
     QvsSetMenuKind(QvsMenuKind{&LoadResourceMenu, &ShowOwnedMenu}), true);

}  // namespace

void QvsRegisterCtrlKinds() {
  for (const CtrlKind& kind : kCtrlKinds) {
    QvsSetCtrlFactory(kind.className, kind.factory);
  }
}

ATOM QvsRegisterKindClass(const wchar_t* className, const wchar_t* method, const wchar_t* failedFormat) {
  const ATOM atom = QvsRegisterCtrlClass(className);
  if (atom == 0) {
    // GetLastError is evaluated as an argument, before Write runs, so the logging itself cannot
    // replace the code being reported.
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, method, __LINE__, failedFormat,
                   static_cast<int>(GetLastError()));
  }
  return atom;
}
