/*
 * Builds the program's string and menu resources in code and adds them to the module, where the
 * usual loading calls find them by number. This has to happen before a window or menu is loaded
 * from them. The command numbers in the menus are what the message maps answer to, so a changed
 * number cuts an item off from its handler.
 */
#include "printing/printer/printer_resources.h"

#include "platform/afx/win/frame_wnd_ex.h"
#include "platform/afx/win/status_bar.h"
#include "platform/afx/win/tool_bar.h"
#include "platform/afx/win/visual_manager.h"
#include "platform/ui/controls/menu_resource.h"
#include "platform/win/resources.h"
#include "printing/printer/printer_frame.h"

void RegisterPrinterResources(HMODULE hModule) {
  // The document string is a list of fields separated by newlines and read by position, among them
  // the file filter and its extension. Dropping a newline would shift the fields after it.
  win::AddStrings(hModule, {
                               {IDR_MAINFRAME,
                                L"PelkPrinter\n\nPelkPrinter\nPelkPrinter Files (*.pelkprint)\n.pelkprint\n"
                                L"PelkPrinter.Document\nPelkPrinter.Document"},
                               {AFX_IDS_IDLEMESSAGE, L"就绪"},
                               {IDS_PAGE_COUNT_PANE, L""},
                           });
  // Filled from the visual manager at run time, so the menu follows the looks it reports. The
  // look's number doubles as the item's command, and the name is looked up by that number, not by
  // the index.
  std::vector<ui::MenuTemplateItem> looks;
  for (int i = 0; i < CMFCVisualManager::GetLookCount(); ++i) {
    const UINT id = CMFCVisualManager::GetLookId(i);
    looks.emplace_back(CMFCVisualManager::GetLookName(id), id);
  }
  using Item = ui::MenuTemplateItem;
  // Shares its number with the document string above; they do not clash because strings and menus
  // are different resource types. The text after a tab is only shown: it names the shortcut key
  // but does not create it.
  win::AddResource(hModule, RT_MENU, MAKEINTRESOURCEW(IDR_MAINFRAME),
                   ui::BuildMenuTemplate({
                       Item(L"文件(&F)",
                            {
                                Item(L"打开(&O)...\tCtrl+O", ID_FILE_OPEN),
                                Item::Separator(),
                                Item(L"打印(&P)...\tCtrl+P", ID_FILE_PRINT),
                                Item(L"快速打印(&Q)", ID_FILE_PRINT_DIRECT),
                                Item(L"打印预览(&V)", ID_FILE_PRINT_PREVIEW),
                                Item(L"打印设置(&R)...", ID_FILE_PRINT_SETUP),
                                Item::Separator(),
                                Item(L"退出(&X)", ID_APP_EXIT),
                            }),
                       Item(L"视图(&V)",
                            {
                                Item(L"工具栏(&T)", ID_VIEW_TOOLBAR),
                                Item(L"状态栏(&S)", ID_VIEW_STATUS_BAR),
                                Item(L"属性(&P)", ID_VIEW_PROPERTIESWND),
                                Item::Separator(),
                                Item(L"应用程序外观(&A)", looks),
                            }),
                   }));
  // The commands sit one level down, under a single top item, because the view loads this menu and
  // pops up its submenu 0. Placed at the top level, they would not be found there.
  win::AddResource(hModule, RT_MENU, MAKEINTRESOURCEW(IDR_POPUP_EDIT),
                   ui::BuildMenuTemplate({Item(L"编辑", {
                                                            Item(L"剪切(&T)\tCtrl+X", ID_EDIT_CUT),
                                                            Item(L"复制(&C)\tCtrl+C", ID_EDIT_COPY),
                                                            Item(L"粘贴(&P)\tCtrl+V", ID_EDIT_PASTE),
                                                        })}));
}
