// CQVSMenuCtrlItem: one item of a popup menu. It is the group instance of its
// template in the menu's "layout" group and a node of the menu's item list;
// it keeps a deep copy of the entry it was built from and, once opened, its
// submenu (owned).
#pragma once

#include <memory>

#include "skin/ctrlskins/menu_skin_item.h"
#include "skin/toolkit/qv_list.h"
#include "skin/windowed/items/ctrl_item.h"

class CQVSMenuCtrl;

// The item's size flags: its template gives its own width / height.
constexpr DWORD QVS_MIF_OWNWIDTH = 0x1;
constexpr DWORD QVS_MIF_OWNHEIGHT = 0x2;
// The item's state flag while it is the hot item.
constexpr DWORD QVS_MIS_HOT = 0x80;

class CQVSMenuCtrlItem : public CQVSCtrlItem, public CQVListNode {
 public:
  CQVSMenuCtrlItem(CQVSMenuCtrl* menu, const wchar_t* name, CQVSDrawElement* itemTemplate,
                   CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin);
  // Unlinks itself from its menu and destroys its submenu.
  ~CQVSMenuCtrlItem() override;

  // The node an item is known by, and back.
  static CQVSMenuCtrlItem* FromNode(CQVListNode* node) { return static_cast<CQVSMenuCtrlItem*>(node); }
  // The item whose node a handle is, while it lives; null for a freed or made-up handle.
  static CQVSMenuCtrlItem* LiveAt(const void* handle);

  // Drawn disabled while "enable" is false, checked while "check" is true,
  // selected while it is the hot item.
  BOOL SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                     const RECT* within) override;

  // Opens (or shows again) the submenu next to the item for `owner`: 0 or the creation's code.
  int PopupSubMenu(HWND owner);

  // Whether the item is a submenu item with entries to open.
  BOOL HasSubItems() const;
  BOOL IsSeparator() const { return m_info.m_nType == QVS_MI_SEPARATOR; }
  BOOL IsEnabled();
  // The command id of the item: the command resource named by "command", else the number.
  UINT GetCommandId();
  // The item's text ("text").
  CQVString GetItemText();

  CQVSMenuCtrl* GetMenu() const { return m_pMenu; }
  CQVSMenuCtrl* GetSubMenu() const { return m_pSubMenu.get(); }
  const CQVSMenuItemInfo& GetInfo() const { return m_info; }
  CQVSMenuItemInfo& Info() { return m_info; }
  DWORD GetSizeFlags() const { return m_dwSizeFlags; }
  void SetSizeFlags(DWORD flags) { m_dwSizeFlags = flags; }
  DWORD GetItemState() const { return m_dwItemState; }
  void SetItemState(DWORD set, DWORD clear) { m_dwItemState = (m_dwItemState & ~clear) | set; }
  int GetIndex() const { return m_nIndex; }
  void SetIndex(int index) { m_nIndex = index; }
  LPARAM GetItemData() const { return m_itemData; }
  void SetItemData(LPARAM data) { m_itemData = data; }

 private:
  CQVSMenuCtrl* m_pMenu;
  int m_nIndex = -1;
  DWORD m_dwSizeFlags = 0;
  DWORD m_dwItemState = 0;
  LPARAM m_itemData = 0;
  std::unique_ptr<CQVSMenuCtrl> m_pSubMenu;  // the submenu window, made when first shown
  CQVSMenuItemInfo m_info;
};
