// CQVSListBox: the engine's own list-box window ("QVS_LISTBOX", control type
// 67). Its items are copies of item templates of the list box's skin,
// stacked one below the other; their links in the item list are the handles
// hosts hold, and every handle a host passes is checked against the live
// items before anything of it is read. The list box keeps one selected item,
// answers the list-box messages (LB_*), moves, sorts (through the host's
// comparison) and deletes items, reports clicks, selection changes,
// deletions and drags with the records of list_records.h, and sends
// WM_COMMAND notifications unless its skin says "disablecommandnotify".
#pragma once

#include "platform/ui/controls/listbox.h"
#include "skin/ctrlwnd/item_list_core.h"
#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSListBoxItem;
class CQVSListViewItemInfo;
class CQVSListBoxInfoData;
class CQVSDrawElementGroup;
class CQVSDrawElement;

// WM_COMMAND codes of the list box beyond the list-box ones.
constexpr UINT QVS_LBN_RETURN = 100;
constexpr UINT QVS_LBN_CLICK = 101;

class CQVSListBox : public CQVSCtrlBase {
 public:
  explicit CQVSListBox(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSListBox() override;

  // Registers "QVS_LISTBOX" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_LISTBOX" window, for the control tables.
  static CQVSWndPxy* CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_LISTBOX"; }
  int GetCtrlType() override { return QVS_TYPE_LISTBOX; }

  // --- items (listbox_items.cpp) ---
  // An item from its description after `after` (an item, QVLIST_HEAD, or 0
  // and QVLIST_TAIL for the last place); its element, or null.
  CQVSDrawElementInst* InsertItem(const CQVSListViewItemInfo* info, QVSLISTITEM after);
  // The same from arguments (null: not given); command and tooltip go on the new item.
  CQVSDrawElementInst* InsertItem(const wchar_t* itemTemplate, QVSLISTITEM after, const wchar_t* id,
                                  const wchar_t* textElement, const wchar_t* text, const wchar_t* imageElement,
                                  const wchar_t* image, const wchar_t* command, const wchar_t* tooltip);
  // The item of a template (null: the skin's "itemtemplate") attached in the
  // content instance after the element of `after`; null with a log line.
  CQVSListBoxItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id, QVSLISTITEM after);
  // free 0 only unlinks (the element is being destroyed by someone else).
  int DeleteItemInst(QVSLISTITEM item, BOOL free);
  int DeleteItem(const wchar_t* id);
  void DeleteAllItems();
  int MoveBeforeItem(QVSLISTITEM item, QVSLISTITEM target);
  int MoveAfterItem(QVSLISTITEM item, QVSLISTITEM target);
  // item null clears the selection.
  void SelectItem(QVSLISTITEM item, UINT action, BOOL notify);
  void EnsureVisible(QVSLISTITEM item);
  // Called by an item whose element is being freed while it is still listed.
  void OnItemFreed(CQVSListBoxItem* item);

  // --- reading items (listbox.cpp) ---
  CQVSListBoxItem* ItemOf(QVSLISTITEM handle) const;
  CQVSDrawElementInst* FindItemById(const wchar_t* id);
  int GetItemText(const wchar_t* id, CQVString* out, const wchar_t* element);
  CQVSDrawElementInst* GetItemByText(const wchar_t* text);
  DWORD_PTR GetItemDataAt(int index);
  int SetItemDataAt(int index, DWORD_PTR data);
  int GetItemHeightAt(int index);
  int GetItemIndex(QVSLISTITEM item);
  int GetItemCount() const { return m_list.Count(); }
  CQVSItemListCore& Items() { return m_list; }
  QVSLISTITEM GetSelected() const { return m_list.m_pSelected; }
  // The skin's scaled "itemheight" (32 without a list-box skin).
  int ItemHeight();

  // --- sorting and finding (listbox_sort.cpp) ---
  void SortAll();
  void SortItem(QVSLISTITEM item);
  int FindString(const wchar_t* pattern, int start) { return m_list.FindString(pattern, start, false); }
  int FindStringExact(const wchar_t* text, int start) { return m_list.FindString(text, start, true); }

  // --- layout and visible range (listbox_layout.cpp) ---
  // position: an item, or null.
  void RequestItemRelayout(CQVSListItemLink* position, int kind);
  void UpdateVisibleRange();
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

  // --- the window (listbox.cpp, listbox_messages.cpp) ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL IsFocusable() override { return TRUE; }
  void OnInitSkin() override;
  int OnPxyUnskin(BOOL unskinChildren) override;
  void OnPxyInstPropChanged(const wchar_t* property) override;
  LRESULT NotifyCmdUI(tagQVSCMDUI* record) override;
  LRESULT NotifyClick(CQVSDrawElementInst* element, UINT_PTR value1, UINT_PTR value2) override;

  // --- mouse, keys and drags (listbox_input.cpp) ---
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
  // Whether the deleting flag is up (the visible range waits meanwhile).
  BOOL IsDeleting() const { return m_nDeleting != 0; }

 protected:
  int FreeSkinInst() override;
  // The definition of the item layout, its properties set, before the layout
  // is made of it (a derived list adds its own).
  virtual void PrepareItemLayout(CQVSDrawElement* /*def*/) {}

 private:
  // The list-box data of the skin (null without one).
  CQVSListBoxInfoData* ListInfo();
  // Sends WM_COMMAND with the control id unless "disablecommandnotify".
  void CommandNotify(UINT code);
  // The list notification: action, old and new item with the mask, the point.
  LRESULT Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second, UINT mask,
                 const POINT* point);
  // The template of an item: the named group, or the skin's "itemtemplate"
  // (its id resolved once); null with the log line.
  CQVSDrawElementGroup* FindItemTemplate(const wchar_t* name);
  // The window description of a template; *failed when the item must not be made.
  CQVSObject* FindTemplateWindow(CQVSDrawElementGroup* group, const wchar_t* name, bool* failed);
  // Removes an unlinked item's element from its container, which frees it.
  void DestroyItemElement(CQVSListItemLink* item);
  // Moves the item's element in the content instance to match its place in the list.
  void PlaceInstance(CQVSListItemLink* item);
  int MoveItem(QVSLISTITEM item, QVSLISTITEM target, bool before);
  LRESULT Compare(CQVSListItemLink* a, CQVSListItemLink* b);
  void SortMoved();
  // The item's area in the window's skin coordinates (scroll mode 2 moves it).
  RECT ViewArea(CQVSListItemLink* item);
  // The list-box messages that read and write items; FALSE for others.
  BOOL OnListMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The item from a message's index (null when out of range).
  CQVSListBoxItem* ItemAtIndex(WPARAM index);
  // The LB_* answers that read texts and selected states.
  LRESULT GetTextAt(WPARAM index, wchar_t* buffer, bool lengthOnly);
  LRESULT InsertString(int index, const wchar_t* text);
  void StartRangeTimer();

  CQVSItemListCore m_list;
  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" group or the realtime layout
  int m_nDeleting = 0;
  bool m_bUnskinning = false;
  int m_nContentHeight = 0;
};
