// The popup menu: the hot item and scrolling it into view, submenus, the
// choice and the end of the chain.
#include "platform/ui/window.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"

// --- the hot item ---

void CQVSMenuCtrl::RefreshItemStates(const RECT* changed) {
  if (m_pInstance == nullptr) return;
  QueueUpdate(changed, TRUE, FALSE);
}

void CQVSMenuCtrl::SetHotItem(CQVSMenuCtrlItem* item, BOOL openSubMenu, BOOL redraw) {
  if (item == m_pHotItem) return;
  CQVSMenuCtrlItem* old = m_pHotItem;
  m_pHotItem = item;
  if (old != nullptr) {
    old->SetPropBool(L"select", FALSE, 0, 0);
    old->SetItemState(0, QVS_MIS_HOT);
    if (old->GetSubMenu() != nullptr) {
      CloseSubMenu(old);
      RepaintOwner();
    }
  }
  if (item != nullptr) {
    item->SetPropBool(L"select", TRUE, 0, 0);
    item->SetItemState(QVS_MIS_HOT, 0);
    EnsureItemVisible(item);
  }
  if (redraw) {
    const RECT changed = item != nullptr ? item->GetArea() : old != nullptr ? old->GetArea() : RECT{};
    RefreshItemStates(&changed);
  }
  if (item != nullptr && openSubMenu && item->HasSubItems()) item->PopupSubMenu(m_hwndNotify);
}

void CQVSMenuCtrl::EnsureItemVisible(CQVSMenuCtrlItem* item) {
  if (item == nullptr || !HasVScroll()) return;
  RECT view{};
  if (!GetContentArea(&view, TRUE, TRUE)) return;
  const RECT& area = item->GetArea();
  const int position = GetBar(1).si.nPos;
  if (area.top < view.top)
    OnPxyScroll(1, 21, position - (view.top - area.top + 12));
  else if (area.bottom > view.bottom)
    OnPxyScroll(1, 21, position + (area.bottom - view.bottom + 12));
}

// --- submenus and the end of the chain ---

void CQVSMenuCtrl::CloseSubMenu(CQVSMenuCtrlItem* item) {
  CQVSMenuCtrl* sub = item != nullptr ? item->GetSubMenu() : nullptr;
  if (sub == nullptr || sub->GetHwnd() == nullptr) return;
  if (!IsWindowVisible(sub->GetHwnd())) return;
  // Focus and capture come back first: the submenu losing them to a window
  // outside the chain would end the chain.
  if (m_hWnd != nullptr && IsWindowVisible(m_hWnd)) TakeFocusAndCapture();
  ShowWindow(sub->GetHwnd(), SW_HIDE);
}

void CQVSMenuCtrl::CloseMenuChain(BOOL later) {
  CQVSMenuCtrl* root = RootMenu();
  if (root->m_hWnd == nullptr) return;
  if (later) {
    PostMessageW(root->m_hWnd, QVS_MENU_DESTROYSELF, 0, 0);
    return;
  }
  root->DestroySelf();
}

void CQVSMenuCtrl::DestroySelf() {
  // A root menu that owns itself ends with its window; a submenu belongs to its item.
  const bool ends = m_pParentMenu == nullptr && m_bOwnsSelf;
  if (m_hWnd != nullptr && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
  if (ends) delete this;  // a self-owned menu (CreateMenu, a shown owned menu) ends with its chain
}

void CQVSMenuCtrl::EndSelect() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSMenuCtrl::EndSelect", __LINE__, L"IN\n");
  // Hiding clears the hot item: the choice is read first.
  CQVSMenuCtrlItem* chosen = m_pHotItem;
  UINT command = 0;
  CQVString id;
  if (chosen != nullptr) {
    command = chosen->GetCommandId();
    id = chosen->GetName() != nullptr ? chosen->GetName() : L"";
  }
  ShowWindow(m_hWnd, SW_HIDE);
  CloseMenuChain(TRUE);
  if (chosen == nullptr) return;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSMenuCtrl::EndSelect", __LINE__, L"select item=%s,command=%u\n",
                 id.GetString(), command);
  if (command != 0)
    SendMessageW(TargetWindow(), WM_COMMAND, MAKEWPARAM(command, 0), reinterpret_cast<LPARAM>(m_hWnd));
}
