// CQVSMenuCtrl: the engine's own popup menu window ("QVS_MENU"), filled from
// a menu resource of the skin or item by item, shown at a screen point; a
// choice reaches the owner window as WM_COMMAND.
//
// A menu is a hidden top-level window whose items are group instances built
// from the item templates of its window skin ("item", "checkitem", "submenu",
// "separator") and stacked in the linear layout "layout". While shown it
// holds the mouse capture and the engine's focus; submenus are further menus
// owned by their items. The whole chain ends by posting WM_USER+100 to the
// root menu, which destroys its window (and with it items and submenus) and
// then deletes itself.
#pragma once

#include <memory>

#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSMenuCtrlItem;
class CQVSMenuInfo;
class CQVSMenuItemInfo;

// The message that ends a menu: the window is destroyed (and a root menu deleted).
constexpr UINT QVS_MENU_DESTROYSELF = WM_USER + 100;

// Whether a window is a menu window (class "QVS_MENU", any case).
BOOL IsMenuWindow(HWND hwnd);

class CQVSMenuCtrl : public CQVSCtrlBase {
 public:
  // A menu of its own, or the submenu of `owningItem` in `parentMenu`.
  CQVSMenuCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren, CQVSMenuCtrl* parentMenu = nullptr,
               CQVSMenuCtrlItem* owningItem = nullptr);
  ~CQVSMenuCtrl() override;

  // Registers "QVS_MENU" once per process; 1 when registered (or already), else 0.
  static int RegisterClassW();
  // Whether a menu object is still alive (not deleted since it was made).
  static BOOL IsLiveMenu(const CQVSMenuCtrl* menu);

  // A hidden root menu owned by `owner`, skinned from the skin's menu window
  // (its best match), deleting itself when its chain ends; 0 and the menu in
  // *out, or the creation's code.
  static int CreateMenu(CQVSSet* set, HWND owner, CQVSMenuCtrl** out);
  // The control of a "QVS_MENU" window the engine skins, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  // Creates the window (a hidden tool-window popup without parent) for the
  // owner window: the base's codes.
  int Create(CQVSSet* set, const wchar_t* pxyId, const wchar_t* skinName, const wchar_t* windowName,
             DWORD style, DWORD exStyle, const RECT* rect, HWND parent, HMENU menuOrId) override;
  int Create(CQVSSet* set, const wchar_t* skinName, HWND owner);

  // A root menu that owns itself is deleted when its chain ends (WM_USER+100);
  // otherwise only its window goes and its maker deletes it.
  void SetOwnsSelf(BOOL owns) { m_bOwnsSelf = owns; }
  BOOL OwnsSelf() const { return m_bOwnsSelf; }

  // Appends the items of a menu resource: 0, 18 when the skin has no such menu.
  int LoadMenuW(const wchar_t* menu);

  // Adds an item of `type` (0 item, 1 check item, 2 submenu, 3 separator)
  // after `after` (an item, QVLIST_HEAD, QVLIST_TAIL or null for the end);
  // texts may be null. The item, or null when no template fits.
  CQVSMenuCtrlItem* InsertItem(int type, const wchar_t* itemTemplate, CQVListNode* after, const wchar_t* id,
                               const wchar_t* textElement, const wchar_t* text, const wchar_t* iconElement,
                               const wchar_t* icon, const wchar_t* command, const wchar_t* tooltip);
  // The item built from an entry definition, after `after`; null when no template fits.
  CQVSMenuCtrlItem* AddItemFromInfo(const CQVSMenuItemInfo& info, CQVListNode* after);
  // The item instance from a template of the menu skin, in "layout" after
  // `after`; null (logged) when the template does not fit.
  CQVSMenuCtrlItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id, CQVListNode* after);
  // Unlinks an item; with `destroy` its instance also leaves the tree and is freed.
  void RemoveItem(CQVSMenuCtrlItem* item, BOOL destroy);
  void DeleteAllItems();
  CQVSMenuCtrlItem* GetItemByText(const wchar_t* text);
  CQVSMenuCtrlItem* GetItemAt(int index);
  // The item's index in the list (-1 for null or a foreign item).
  int GetItemIndex(CQVSMenuCtrlItem* item);
  int GetItemCount() const { return m_items.GetCount(); }
  // The first item from `start` (from the head when negative), wrapping,
  // whose text contains `text`; its index, or -1.
  int FindString(int start, const wchar_t* text);

  // Shows the menu at a screen point for `owner`.
  void Show(HWND owner, int x, int y);
  // Shows a hidden menu again where it was.
  void Show();
  // Ends the menu with the hot item.
  void EndSelect();
  // Hides the item's submenu; focus and capture go back to this menu.
  void CloseSubMenu(CQVSMenuCtrlItem* item);
  // Ends the whole chain: posts the root WM_USER+100 (`later`), or ends the
  // root now (only for callers outside the chain's own handlers).
  void CloseMenuChain(BOOL later);
  void SetHotItem(CQVSMenuCtrlItem* item, BOOL openSubMenu, BOOL redraw);
  // The item under a skin point; flags bit 0: inside the client area, bit 1: an item was hit.
  CQVSMenuCtrlItem* HitTest(POINT point, UINT* flags);

  // A skin point on the screen.
  POINT SkinToScreenPoint(POINT point);

  CQVSMenuCtrl* GetParentMenu() const { return m_pParentMenu; }
  CQVSMenuCtrlItem* GetOwningItem() const { return m_pOwningItem; }
  CQVSMenuCtrlItem* GetHotItem() const { return m_pHotItem; }
  CQVSMenuCtrlItem* GetPressedItem() const { return m_pPressedItem; }
  CQVSMenuCtrlItem* GetFirstVisibleItem() const { return m_pFirstVisible; }
  CQVSMenuCtrlItem* GetLastVisibleItem() const { return m_pLastVisible; }
  HWND GetOwnerWindow() const { return m_hwndNotify; }

  // --- overrides ---
  const wchar_t* GetWindowClassName() override { return L"QVS_MENU"; }
  int GetCtrlType() override { return 71; }
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnInitSkin() override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  BOOL OnPxySetCursor() override;
  LRESULT OnPxyMouseMove(int x, int y) override;
  QVS_DECLARE_PXY_LBUTTON_OVERRIDES()
  LRESULT OnPxyRButtonDown(int x, int y) override;
  int OnPxyGetDlgCode(UINT* code) override;
  void OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) override;
  BOOL OnPxyKeyDown(WPARAM key, LPARAM lParam, LRESULT* result) override;
  int OnPxyTimer(UINT offset) override;
  BOOL OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void CalcContentSize() override;
  void RelayoutOnContentChanged() override;
  void DoLayout() override;

 protected:
  int FreeSkinInst() override;

 private:
  friend class CQVSMenuCtrlItem;

  // The menu skin of the window, or null.
  CQVSMenuInfo* MenuSkin();
  // The skin's item width and height (scaled).
  int SkinItemWidth();
  int SkinItemHeight();
  // The content size the items need: the widest item and the heights summed.
  SIZE MeasureItems();
  // The window size for a content size: content plus margins, at least 100 x 22.
  SIZE WindowSizeFor(SIZE content);
  // The list's cached indexes, computed for the whole list when one is unknown.
  void UpdateIndexes();
  // Walks the items from the hot one by `step`, wrapping, over separators and disabled items.
  void StepHotItem(int step);
  // Scrolls the item into the view.
  void EnsureItemVisible(CQVSMenuCtrlItem* item);
  // The root of the chain.
  CQVSMenuCtrl* RootMenu();
  // Closes the chain and posts a button press to the window under a skin point.
  void PassClickThrough(int x, int y, UINT message, WPARAM keys);
  // Focus and capture go to this menu (a submenu handing back to its parent).
  void TakeFocusAndCapture();
  // Every item's mouse state again, then a deferred redraw.
  void RefreshItemStates(const RECT* changed);
  // Repaints the owner window (after a submenu closed).
  void RepaintOwner();
  // The window that receives the menu's messages: the owner, else the parent, else the menu.
  HWND TargetWindow();
  // Destroys the window; a root menu that owns itself is deleted too.
  void DestroySelf();
  // Empties the item list (the items stay) and forgets the items it pointed at.
  void ForgetItems();
  // Searches the first and last visible items after the content rectangle moved.
  void UpdateVisibleRange();

  CQVSMenuCtrl* m_pParentMenu;
  CQVSMenuCtrlItem* m_pOwningItem;
  CQVSMenuCtrlItem* m_pFirstVisible = nullptr;
  CQVSMenuCtrlItem* m_pLastVisible = nullptr;
  CQVSMenuCtrlItem* m_pHotItem = nullptr;
  CQVSMenuCtrlItem* m_pPressedItem = nullptr;
  DWORD m_dwScrollFlags = 0;
  DWORD m_nRangeRequests = 0;
  POINT m_ptLastMouse{};
  BOOL m_bMoveSeen = FALSE;                       // a mouse move came since Show
  CQVSDrawElementGroupInst* m_pLayout = nullptr;  // the item container, owned by the tree
  RECT m_rcLastContent{};
  BOOL m_bIndexesValid = FALSE;
  BOOL m_bOwnsSelf = FALSE;
};
