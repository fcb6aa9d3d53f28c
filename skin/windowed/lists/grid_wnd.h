// CQVSGridCtrl: the engine's grid window ("QVS_GRID", control type 59). Its
// items are copies of the grid's item template placed in rows and columns
// by a grid layout (one tile per table in the cashier's table view). It
// keeps the list box's item list, marks and list-box message answers (the
// shared item_list_core.h) and adds the item under the mouse: moving onto
// and off an item is reported. Every record carries the item ids (mask 284),
// selection changes and clicks send no WM_COMMAND, and the WM_COMMAND codes
// it does send (focus, Enter, Esc) always go out.
#pragma once

#include <memory>

#include "skin/ctrlskins/grid_skin.h"
#include "skin/windowed/lists/item_list_wnd.h"

class CQVSGridCtrlItem;

// WM_COMMAND code of the grid's Enter key.
constexpr UINT QVS_GRIDN_RETURN = QVS_LBN_RETURN;

class CQVSGridCtrl : public CQVSItemListCtrl {
 public:
  explicit CQVSGridCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSGridCtrl() override;

  // Registers "QVS_GRID" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_GRID" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_GRID"; }
  int GetCtrlType() override { return static_cast<int>(kQvsTypeGridInfo); }

  // --- items (grid_wnd_items.cpp) ---
  // An item from its description after `after` (an item, QVLIST_HEAD, or 0
  // and QVLIST_TAIL for the last place); its element, or null.
  CQVSDrawElementInst* InsertItem(const CQVSGridItemInfo* info, QVSLISTITEM after);
  // The same from arguments (null: not given); command and tooltip go on the new item.
  CQVSDrawElementInst* InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after, const wchar_t* id,
                                  const wchar_t* textElement, const wchar_t* text,
                                  const wchar_t* imageElement, const wchar_t* image, const wchar_t* command,
                                  const wchar_t* tooltip) override;
  // The item of a template (null: the skin's "itemtemplate") attached in the
  // content instance after the element of `after`; null with a log line.
  CQVSGridCtrlItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id, QVSLISTITEM after);
  // free 0 only unlinks (the element is being destroyed by someone else).
  int DeleteItem(QVSLISTITEM item, BOOL free);
  // Every item goes without a notification.
  void DeleteAllItems() override;

  // --- reading items (grid_wnd.cpp) ---
  CQVSGridCtrlItem* ItemOf(QVSLISTITEM handle) const;
  QVSLISTITEM GetHovered() const { return m_pHovered; }
  // The skin's scaled "itemwidth" and "itemheight" (32 without a grid skin).
  int ItemWidth();
  int ItemHeight() override;

  // --- layout (grid_wnd.cpp) ---
  void CalcContentSize() override;

  // --- the item under the mouse (grid_wnd_input.cpp) ---
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyMouseLeave() override;

 protected:
  // --- the grid's parts of the shared window ---
  TemplateRef ItemTemplateRef() override;
  std::unique_ptr<CQVSListItemLink> NewItem(const wchar_t* id, CQVSDrawElementGroup* group,
                                            CQVSObject* window) override;
  int DeleteListedItem(QVSLISTITEM item, BOOL free) override { return DeleteItem(item, free); }
  // The realtime layout, or the grid layout "layout".
  CQVSDrawElementInst* MakeContainer() override;
  void InsertDeclaredItems() override;
  // The grid data answers "itemheight" by name.
  void PutItemHeight(int height) override;
  // Every record carries the item ids.
  UINT RecordMask(UINT /*mask*/) override { return QVS_LVIF_ITEMID; }
  void ForgetItem(CQVSListItemLink* item) override;

 private:
  // The grid data of the skin (null without one).
  CQVSGridInfoData* GridInfo();
  // The hovered item changes to `item`; the old one is told it was left at
  // `leftAt`, the new one entered at `point`.
  void Hover(CQVSListItemLink* item, const POINT& leftAt, const POINT& point);

  CQVSListItemLink* m_pHovered = nullptr;
};
