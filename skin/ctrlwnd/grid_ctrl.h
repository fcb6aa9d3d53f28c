// CQVSGridCtrl: the engine's grid window ("QVS_GRID", control type 59). Its
// items are copies of the grid's item template placed in rows and columns
// by a grid layout (one tile per table in the cashier's table view). It
// keeps the list box's item list, marks and list-box message answers (the
// shared item_list_core.h) and adds the item under the mouse: moving onto
// and off an item is reported. Every record carries the item ids (mask 284),
// selection changes and clicks send no WM_COMMAND, and the WM_COMMAND codes
// it does send (focus, Enter, Esc) always go out.
#pragma once

#include "platform/ui/controls/listbox.h"
#include "skin/controls/grid_skin.h"
#include "skin/ctrlwnd/item_list_core.h"
#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSGridCtrlItem;
class CQVSDrawElementGroup;

// Notification codes of the grid beyond the list box's.
constexpr int QVS_LVN_ITEMMOUSEENTER = -501;
constexpr int QVS_LVN_ITEMMOUSELEAVE = -502;

// WM_COMMAND code of the grid's Enter key.
constexpr UINT QVS_GRIDN_RETURN = 100;

class CQVSGridCtrl : public CQVSCtrlBase {
 public:
  explicit CQVSGridCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSGridCtrl() override;

  // Registers "QVS_GRID" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_GRID" window, for the control tables.
  static CQVSWndPxy* CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_GRID"; }
  int GetCtrlType() override { return static_cast<int>(kQvsTypeGridInfo); }

  // --- items (grid_ctrl_items.cpp) ---
  // An item from its description after `after` (an item, QVLIST_HEAD, or 0
  // and QVLIST_TAIL for the last place); its element, or null.
  CQVSDrawElementInst* InsertItem(const CQVSGridItemInfo* info, QVSLISTITEM after);
  // The same from arguments (null: not given); command and tooltip go on the new item.
  CQVSDrawElementInst* InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after, const wchar_t* id,
                                  const wchar_t* textElement, const wchar_t* text, const wchar_t* imageElement,
                                  const wchar_t* image, const wchar_t* command, const wchar_t* tooltip);
  // The item of a template (null: the skin's "itemtemplate") attached in the
  // content instance after the element of `after`; null with a log line.
  CQVSGridCtrlItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id, QVSLISTITEM after);
  // free 0 only unlinks (the element is being destroyed by someone else).
  int DeleteItem(QVSLISTITEM item, BOOL free);
  // Every item goes without a notification.
  void DeleteAllItems();
  // item null clears the selection.
  void SelectItem(QVSLISTITEM item, UINT action, BOOL notify);
  void EnsureVisible(QVSLISTITEM item);
  // Called by an item whose element is being freed while it is still listed.
  void OnItemFreed(CQVSGridCtrlItem* item);

  // --- reading items (grid_ctrl.cpp) ---
  CQVSGridCtrlItem* ItemOf(QVSLISTITEM handle) const;
  CQVSDrawElementInst* FindItemById(const wchar_t* id);
  CQVSDrawElementInst* GetItemByText(const wchar_t* text);
  DWORD_PTR GetItemDataAt(int index);
  int SetItemDataAt(int index, DWORD_PTR data);
  int GetItemHeightAt(int index);
  int GetItemIndex(QVSLISTITEM item);
  int GetItemCount() const { return m_list.Count(); }
  CQVSItemListCore& Items() { return m_list; }
  QVSLISTITEM GetSelected() const { return m_list.m_pSelected; }
  QVSLISTITEM GetHovered() const { return m_pHovered; }
  int FindString(const wchar_t* pattern, int start) { return m_list.FindString(pattern, start, false); }
  int FindStringExact(const wchar_t* text, int start) { return m_list.FindString(text, start, true); }
  // The skin's scaled "itemwidth" and "itemheight" (32 without a grid skin).
  int ItemWidth();
  int ItemHeight();

  // --- layout and visible range (grid_ctrl_layout.cpp) ---
  // position: an item, or null.
  void RequestItemRelayout(CQVSListItemLink* position, int kind);
  void UpdateVisibleRange();
  // How often the range timer was started since the range was last computed.
  int GetRangeTimerStarts() const { return m_nRangeTimerStarts; }
  // The item under a skin point, from the first visible item on.
  CQVSListItemLink* ItemFromPoint(POINT point);
  void DoLayout() override;
  void CalcContentSize() override;
  void RelayoutOnContentChanged() override;
  void OnPxyScroll(int bar, int code, int value) override;
  void ScrollContent(int bar, int code, int position) override;
  void ScrollView(int bar, int code, int position) override;
  void ScrollPosition(int bar, int code, int position) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) override;
  CQVSDrawElementInst* ContentHitTestInstance(int x, int y, int displayMask, int flags) override;
  BOOL ContentSetMouseState(CQVSWndPxy* proxy, DWORD mouseState, int x, int y, RECT* update,
                            const RECT* within) override;
  BOOL ContentHitTest(int x, int y, int* code) override;
  int ContentRealizeChildArea(CQVSWndPxy* proxy, HDC dc, RECT* update, const RECT* content) override;
  void DrawContentItems(HDC dc) override;
  int OnPxyTimer(UINT offset) override;

  // --- the window (grid_ctrl.cpp, grid_ctrl_messages.cpp) ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL IsFocusable() override { return TRUE; }
  void OnInitSkin() override;
  void OnPxyInstPropChanged(const wchar_t* property) override;

  // --- mouse, keys and drags (grid_ctrl_input.cpp) ---
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyMouseLeave() override;
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;
  LRESULT OnPxyLButtonDblClk(int x, int y) override;
  LRESULT OnPxyRButtonDown(int x, int y) override;
  LRESULT OnPxyRButtonUp(int x, int y) override;
  LRESULT OnPxyRButtonDblClk(int x, int y) override;
  int OnPxyGetDlgCode(UINT* code) override;
  void OnPxySetFocus(HWND oldWindow, CQVSWndPxy* oldControl) override;
  void OnPxyKillFocus(HWND newWindow, CQVSWndPxy* newControl) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) override;
  int OnPxyDrawDragImage(HDC dc, const RECT* rect) override;
  void OnPxyEndDrag(int x, int y, HWND targetWindow, CQVSWndPxy* targetControl) override;

  // --- state ---
  CQVSDrawElementInst* GetContainer() const { return m_pContainer; }

 protected:
  int FreeSkinInst() override;

 private:
  // The grid data of the skin (null without one).
  CQVSGridInfoData* GridInfo();
  // The item notification: action, old and new item (mask 284), the point.
  LRESULT Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second, const POINT* point);
  // The template of an item: the named group, or the skin's "itemtemplate"
  // (its id resolved once); null with the log line.
  CQVSDrawElementGroup* FindItemTemplate(const wchar_t* name);
  // The window description of a template; *failed when the item must not be made.
  CQVSObject* FindTemplateWindow(CQVSDrawElementGroup* group, const wchar_t* name, bool* failed);
  // Removes an unlinked item's element from its container, which frees it.
  void DestroyItemElement(CQVSListItemLink* item);
  // Takes the item out of the list and of every mark, the hovered one too.
  void UnlinkItem(CQVSListItemLink* item);
  // The content instance: the realtime layout, or the grid layout "layout".
  CQVSDrawElementInst* MakeContainer();
  // The item's area in the window's skin coordinates (scroll mode 2 moves it).
  RECT ViewArea(CQVSListItemLink* item);
  // The list-box messages that read and write items; FALSE for others.
  BOOL OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  CQVSGridCtrlItem* ItemAtIndex(WPARAM index);
  LRESULT GetTextAt(WPARAM index, wchar_t* buffer, bool lengthOnly);
  LRESULT InsertString(int index, const wchar_t* text);
  // The hovered item changes to `item`; the old one is told it was left at
  // `leftAt`, the new one entered at `point`.
  void Hover(CQVSListItemLink* item, const POINT& leftAt, const POINT& point);
  // A press: focus, the item under the point becomes *pressed and is selected.
  void Press(int x, int y, CQVSListItemLink** pressed);
  // A release: `code` when the item under the point is *pressed, which is forgotten.
  void Release(int x, int y, CQVSListItemLink** pressed, int code);
  // A double click: `code` for the item under the point.
  void DoubleClick(int x, int y, int code);
  void StartRangeTimer();
  // The view moved along the vertical bar from `old`.
  void NoteScroll(int old);

  CQVSItemListCore m_list;
  CQVSListItemLink* m_pHovered = nullptr;
  int m_nRangeTimerStarts = 0;
  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" group or the realtime layout
  bool m_bUnskinning = false;
  int m_nContentHeight = 0;
};
