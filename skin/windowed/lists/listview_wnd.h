// CQVSListCtrl: the engine's list-view window ("QVS_LISTCTRL"). Its rows are
// copies of item templates of the control's skin, shown in one of three
// modes of the skin's "mode": "icon" (rows flow from left to right and wrap
// into lines), "list" (rows stacked) and "report" (rows stacked, each split
// into one cell per column of a header control hosted by the element the
// skin's "header" names). It keeps one selected row, reports clicks,
// selection changes, deletions and drags with the records of
// list_records.h, and resizes the cells of every row while the user drags a
// column edge in the header.
#pragma once

#include <memory>

#include "skin/window/ctrlbase/ctrl_base.h"
#include "skin/windowed/lists/item_list_core.h"

class CQVSHeaderCtrl;
class CQVSHeaderCtrlItem;
class CQVSListCtrlItem;
class CQVSListViewColumn;
class CQVSListViewItemInfo;
class CQVSListViewInfoData;
class CQVSDrawElementGroup;

class CQVSListCtrl : public CQVSCtrlBase {
 public:
  explicit CQVSListCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSListCtrl() override;

  static ATOM RegisterClassW();
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_LISTCTRL"; }
  int GetCtrlType() override { return QVS_TYPE_LISTVIEW; }

  // --- columns and rows (listview_wnd_items.cpp) ---
  // A column through the header, with an empty cell in every row; its header item, or null.
  CQVSDrawElementInst* InsertColumn(const CQVSListViewColumn* info);
  // A row from its description at the end; its element, or null.
  CQVSDrawElementInst* InsertItem(const CQVSListViewItemInfo* info);
  // The row of a template (null: the skin's "itemtemplate") at the end; null silently.
  CQVSListCtrlItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id);
  // Unlinks the row (its element stays: its owner frees it).
  void DeleteItem(QVSLISTITEM row);
  void DeleteAllItems();
  // row null clears the selection; -402 goes out on a change.
  void SelectItem(QVSLISTITEM row, UINT action);
  void EnsureVisible(QVSLISTITEM row);
  // Called by a row whose element is being freed while it is still listed.
  void OnItemFreed(CQVSListCtrlItem* row);
  // The cells of every row follow a column's new width.
  void OnHeaderTrack(CQVSHeaderCtrlItem* column);

  // --- reading ---
  CQVSItemListCore& Items() { return m_list; }
  CQVSListCtrlItem* ItemOf(QVSLISTITEM handle) const;
  QVSLISTITEM GetSelected() const { return m_list.m_pSelected; }
  // The header window's control, looked up by its window each time (the
  // window may be gone with its element); null without one.
  CQVSHeaderCtrl* GetHeaderCtrl() const;
  CQVSDrawElementInst* GetHeaderElement() const { return m_pHeaderElement; }
  BOOL IsHeaderShown() const { return m_bHeaderShown; }
  CQVSDrawElementInst* GetContainer() const { return m_pContainer; }
  // The skin's "mode" (list without a list-view skin).
  int Mode();
  // The skin's scaled "itemwidth" and "itemheight" (32 without a list-view skin).
  int ItemWidth();
  int ItemHeight();
  // The skin's default template of cells.
  CQVSDrawElementGroup* FindColumnTemplate(const wchar_t* name);
  CQVSListViewInfoData* ListInfo();

  // --- layout and visible range (listview_wnd_layout.cpp) ---
  void RequestItemRelayout(CQVSListItemLink* position, int kind);
  void NoteViewChange();
  void UpdateVisibleRange();
  CQVSListItemLink* ItemFromPoint(POINT point);
  // The row's area in the window's skin coordinates (scroll mode 2 moves it).
  RECT ViewArea(CQVSListItemLink* row);
  void DoLayout() override;
  void CalcContentSize() override;
  void RelayoutOnContentChanged() override;
  int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) override;
  int OnPxyTimer(UINT offset) override;
  void ScrollContent(int bar, int code, int position) override;
  void ScrollView(int bar, int code, int position) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  void DrawContentItems(HDC dc) override;

  // --- the realtime scroll mode (listview_wnd_realtime.cpp): the control
  // places the rows itself and only the visible ones are hit, drawn and
  // given mouse states ---
  void ScrollPosition(int bar, int code, int position) override;
  CQVSDrawElementInst* ContentHitTestInstance(int x, int y, int displayMask, int flags) override;
  BOOL ContentSetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                            const RECT* within) override;
  BOOL ContentHitTest(int x, int y, int* code) override;
  int ContentRealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content) override;
  // The content starts below the header when it is shown.
  void AdjustContentMargins(QVSMARGINS* margins) override;

  // --- the window (listview_wnd.cpp) ---
  BOOL IsFocusable() override { return TRUE; }
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  void OnInitSkin() override;
  int OnPxyUnskin(BOOL unskinChildren) override;
  BOOL OnPxyNotify(WPARAM wParam, NMHDR* header, LRESULT* result) override;

  // --- mouse, keys and drags (listview_wnd_input.cpp) ---
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonDblClk(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;
  int OnPxyGetDlgCode(UINT* code) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) override;
  int OnPxyDrawDragImage(HDC dc, const RECT* rect) override;

 protected:
  int FreeSkinInst() override;

 private:
  friend class CQVSListCtrlItem;
  // The list notification: action, old and new row (mask 28), the point.
  LRESULT Notify(int code, UINT action, CQVSListItemLink* first, CQVSListItemLink* second,
                 const POINT* point);
  // Finds the header element the skin names and the header window it hosts.
  void AttachHeader();
  // The sizes of a new row's definition copy for the mode.
  void SizeNewRow(CQVSListCtrlItem* row, const CQVSListViewItemInfo* info);
  void StartRangeTimer();
  // The height of the header element when the header is shown, else 0.
  int HeaderHeight();
  unsigned HandleValue() const;
  // The content layout: the realtime layout in scroll mode 2, else a linear one.
  bool MakeContainer();
  // Scroll mode 2: every row placed at its top from the running height; the
  // content's height follows.
  void PlaceRows(int width);

  CQVSItemListCore m_list;
  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" of the rows
  HWND m_hHeader = nullptr;
  CQVSDrawElementInst* m_pHeaderElement = nullptr;
  BOOL m_bHeaderShown = FALSE;
  int m_nPendingRelayout = 0;
  int m_nContentHeight = 0;
  bool m_bUnskinning = false;
};
