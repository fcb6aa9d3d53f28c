/*
 * Ties menu handles to CMenu objects through one handle map. Objects that take a handle by Attach
 * are its permanent entries, and wrappers made by FromHandle its temporary ones. Loading goes
 * through Attach and destroying through Detach, so the map and m_hMenu change together.
 */
#include "platform/afx/win/afx_menu.h"

#include "platform/afx/module_state.h"
#include "platform/afx/win/handle_map.h"
#include "platform/afx/win/wnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

void ReleaseMenu(CMenu* menu) { menu->m_hMenu = nullptr; }  // a temporary never destroys its menu

// Built on first use, so it is ready even for a CMenu used during static initialisation.
afx::HandleMap<CMenu, &ReleaseMenu>& Menus() {
  static afx::HandleMap<CMenu, &ReleaseMenu> map;
  return map;
}

}  // namespace

CMenu* AfxMenuFromHandle(HMENU hMenu) { return CMenu::FromHandle(hMenu); }

void AfxDeleteTempMenuMap() { Menus().DeleteTemporaries(); }

CMenu::~CMenu() { DestroyMenu(); }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
  if (hMenu == nullptr) return nullptr;
  // Permanent entries come first, so an attached handle yields its own object and not a second
  // wrapper.
  if (CMenu* menu = Menus().LookupPermanent(hMenu)) return menu;
  if (CMenu* menu = Menus().LookupTemporary(hMenu)) return menu;
  auto* menu = new CMenu;
  menu->m_hMenu = hMenu;
  return Menus().AddTemporary(hMenu, menu);
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu) {
  return hMenu == nullptr ? nullptr : Menus().LookupPermanent(hMenu);
}

BOOL CMenu::Attach(HMENU hMenu) {
  // The null check also turns a failed load or create into FALSE.
  if (hMenu == nullptr || m_hMenu != nullptr) return FALSE;
  m_hMenu = hMenu;
  Menus().SetPermanent(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU hMenu = m_hMenu;
  if (hMenu != nullptr) Menus().RemovePermanent(hMenu, this);
  m_hMenu = nullptr;
  return hMenu;
}

BOOL CMenu::LoadMenu(LPCWSTR lpszResourceName) {
  return Attach(::LoadMenuW(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // Detach runs before the handle is destroyed, so the map keeps no entry for a dead menu and a
  // second call returns FALSE.
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // Called without a buffer to get the length; the extra place is for the terminator, so "Open"
  // needs 5.
  const int length = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
  LPWSTR buffer = rString.GetBuffer(length + 1);
  const int copied = ::GetMenuStringW(m_hMenu, nIDItem, buffer, length + 1, nFlags);
  rString.ReleaseBuffer(copied);
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->m_hWnd : nullptr, lpRect);
}
