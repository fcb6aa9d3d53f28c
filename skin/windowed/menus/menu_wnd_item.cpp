// The popup menu's item: its drawing state, its command and its submenu.
#include "skin/windowed/menus/menu_wnd_item.h"

#include <unordered_set>

#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/menus/menu_wnd.h"

namespace {

// The nodes of the items alive, for the handles hosts give back.
std::unordered_set<const void*>& LiveItems() {
  // The set holds bare addresses that are only compared, so looking up a handle to a deleted item
  // does not touch its memory.
  static std::unordered_set<const void*> items;
  return items;
}

}  // namespace

CQVSMenuCtrlItem::CQVSMenuCtrlItem(CQVSMenuCtrl* menu, const wchar_t* name, CQVSDrawElement* itemTemplate,
                                   CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSCtrlItem(name, itemTemplate, controlDefinition, ctrl, itemSkin), m_pMenu(menu) {
  // The key is the address of the CQVListNode base, which may differ from `this`; the destructor
  // and LiveAt must use the same cast.
  LiveItems().insert(static_cast<CQVListNode*>(this));
}

CQVSMenuCtrlItem::~CQVSMenuCtrlItem() {
  // Leaves the set first, so LiveAt no longer finds the item during the rest of its teardown.
  LiveItems().erase(static_cast<CQVListNode*>(this));
  // The tree is freeing the instance: only the list lets go of it here.
  if (m_pMenu != nullptr && GetOwner() != nullptr) m_pMenu->RemoveItem(this, FALSE);
  // Forgotten before it goes.
  QvsFreeCtrlWindow(std::move(m_pSubMenu));
}

// The handle is cast only after the set has confirmed it. An address reused by a newer item yields
// that newer item.
CQVSMenuCtrlItem* CQVSMenuCtrlItem::LiveAt(const void* handle) {
  if (handle == nullptr || LiveItems().count(handle) == 0) return nullptr;
  return FromNode(static_cast<CQVListNode*>(const_cast<void*>(handle)));
}

BOOL CQVSMenuCtrlItem::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                     const RECT* within) {
  // These three bits come from the item's properties alone, so whatever the caller passed for them
  // is dropped. An item without an "enable" property counts as enabled.
  mouseState &= ~(QVS_MS_DISABLED | QVS_MS_CHECKED | QVS_MS_SELECTED);
  if (!GetPropBool(L"enable", TRUE)) mouseState |= QVS_MS_DISABLED;
  if (GetPropBool(L"check", FALSE)) mouseState |= QVS_MS_CHECKED;
  if (GetPropBool(L"select", FALSE)) mouseState |= QVS_MS_SELECTED;
  return CQVSCtrlItem::SetMouseState(proxy, mouseState, x, y, update, within);
}

// Looks at the entry definition, not at m_pSubMenu, so it holds before the submenu has been built.
BOOL CQVSMenuCtrlItem::HasSubItems() const {
  return m_info.m_nType == QVS_MI_SUBMENU && m_info.m_subItems.GetCount() > 0;
}

BOOL CQVSMenuCtrlItem::IsEnabled() { return GetPropBool(L"enable", TRUE); }

// Zero stands for no command; EndSelect then closes the menu without sending WM_COMMAND.
UINT CQVSMenuCtrlItem::GetCommandId() {
  CQVSDrawElement* def = GetDefinition();
  return def != nullptr ? static_cast<UINT>(def->GetCmdId(nullptr)) : 0;
}

CQVString CQVSMenuCtrlItem::GetItemText() {
  CQVString text;
  GetProp(L"text", &text);
  return text;
}

// Builds the submenu on first use and afterwards shows the same one again where it was; `owner`
// has no effect on those later calls.
int CQVSMenuCtrlItem::PopupSubMenu(HWND owner) {
  if (m_pMenu == nullptr) return QVS_E_NULLARG;
  if (m_pSubMenu != nullptr) {
    m_pSubMenu->Show();
    return QVS_OK;
  }
  // The submenu does not own itself: its DestroySelf removes only the window, and the object stays
  // with this item.
  auto made = std::make_unique<CQVSMenuCtrl>(m_pMenu->GetSkinSet(), nullptr, FALSE, m_pMenu, this);
  CQVSCtrl* skin = m_pMenu->GetSkinCtrl();
  const int code =
      made->Create(m_pMenu->GetSkinSet(), skin != nullptr ? skin->GetId().GetString() : nullptr, owner);
  if (code != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrlItem::PopupSubMenu", __LINE__,
                   L"create qvs menu control failed:%d\n", code);
    QvsFreeCtrlWindow(std::move(made));
    return code;
  }
  // Stored only once Create has succeeded, so after a failure m_pSubMenu is still null and the
  // next call tries again.
  m_pSubMenu = std::move(made);
  CQVSMenuCtrl* sub = m_pSubMenu.get();
  // Beside the item: its right edge less 5, its top, on the screen.
  const RECT& area = GetArea();
  const POINT point = m_pMenu->SkinToScreenPoint(POINT{area.right - 5, area.top});
  sub->Show(owner, point.x, point.y);
  return QVS_OK;
}
