// The tool bar's overflow menu: the last visible item and every item after
// it, in a skinned popup menu at the second arrow.
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"
#include "skin/windowed/menus/menu_wnd.h"

namespace {

constexpr int kMenuText = 0;
constexpr int kMenuSeparator = 3;

}  // namespace

template <class Base>
int CQVSToolbarCore<Base>::PopupMenu() {
  if (m_pLastVisible == nullptr) return QVS_E_NULLARG;
  CQVSMenuCtrl* menu = nullptr;
  const int code = CQVSMenuCtrl::CreateMenu(m_pSet, GetMenuOwnerWnd(), &menu);
  if (code != QVS_OK || menu == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSToolbarCtrl::PopupMenu", __LINE__,
                   L"create qvs menu control failed:%d\n", code);
    return code != QVS_OK ? code : QVS_E_CREATEFAILED;
  }
  RECT at = m_rcSecondArrow;
  SkinToScreen(&at);
  for (QVTREENODE* node = m_pLastVisible; node != nullptr; node = NextVisible(node)) {
    CQVSTBCtrlItem* item = ItemOfNode(node);
    CQVSDrawElementToolbarItem* tmpl = item != nullptr ? item->GetItemTemplate() : nullptr;
    if (tmpl == nullptr) break;
    if (tmpl->m_nItemType == QVS_TBI_SEPARATOR) {
      menu->InsertItem(kMenuSeparator, nullptr, nullptr, item->GetName(), nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    } else {
      CQVString text, image;
      GetItemElementText(node, &text, nullptr);
      item->GetImage(&image, nullptr);
      menu->InsertItem(kMenuText, nullptr, nullptr, item->GetName(), nullptr, text.GetString(), nullptr,
                       image.GetString(), tmpl->m_strCommand.GetString(), tmpl->m_strTooltip.GetString());
    }
    // Shown after each addition: the menu grows to its final size in place.
    // The host's handlers run inside Show and may end the menu.
    menu->Show(GetMenuOwnerWnd(), at.left, at.top);
    if (!CQVSMenuCtrl::IsLiveMenu(menu)) break;
  }
  return QVS_OK;
}

QVS_TOOLBAR_CORE_INSTANCES
