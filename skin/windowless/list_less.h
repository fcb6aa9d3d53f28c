// CQVSListLess: the engine's list without a window of its own. Its rows are
// CQVSListItem group instances built from row templates of the list's skin,
// placed at the top level of its instance tree and kept in a flat row list
// whose links are the row handles hosts hold. The rows stand in one of three
// modes: "icon" (rows flow left to right and wrap into lines), "list" (rows
// stacked, each as wide as the view) and "report" (stacked rows under a
// header row of columns, one cell per column in every row; the header's
// column edges can be dragged). One row is selected at a time; the arrow keys
// move the selection, the view scrolls vertically, and the host hears of
// clicks, selection changes, deletions and drags through tool-bar style item
// records (QVSNMTOOLBAR, mask 0x1C, no id text).
#pragma once

#include <memory>

#include <unordered_set>

#include "skin/window/wndless.h"
#include "skin/windowed/bars/toolbar_wnd.h"

class CQVSListView;
class CQVSListViewColumn;
class CQVSListViewItemInfo;
class CQVSDrawElementGroup;
class CQVSListItem;
class CQVSListHeader;
class CQVSListColumn;
class CQVSListItemColumn;

constexpr int QVS_TYPE_LISTLESS = 69;

// Notification codes of the list.
constexpr int QVS_LLN_CLICK = -2;
constexpr int QVS_LLN_SELCHANGED = -402;
constexpr int QVS_LLN_BEGINDRAG = -407;
constexpr int QVS_LLN_DELETEITEM = -409;
constexpr int QVS_LLN_DELETEALLITEMS = -410;

// The mask of every row part of a list notification.
constexpr UINT QVS_LLNM_MASK = 0x1C;

// Style bit: the skin's "singleselection".
constexpr DWORD QVS_LLS_SINGLESEL = 0x10;

// Row state: selected (the tree view's value).
constexpr UINT QVS_LLIS_SELECTED = 0x02;

// Header hit flags.
constexpr DWORD QVS_LLH_HEADER = 0x1;
constexpr DWORD QVS_LLH_COLUMN = 0x2;
constexpr DWORD QVS_LLH_EDGE = 0x4;
// The width of a column's edge zone, at its right end.
constexpr int QVS_LL_EDGE = 5;

// Layout request kinds: rows added, rows removed, a relayout of everything.
constexpr int QVS_LLL_INSERT = 1;
constexpr int QVS_LLL_REMOVE = 2;
constexpr int QVS_LLL_RELAYOUT = 5;

class CQVSListLess : public CQVSWndless, private CQVSShownRun {
 public:
  CQVSListLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent);
  ~CQVSListLess() override;

  // The constructor of the kinds table.
  static std::unique_ptr<CQVSWndless> CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                 CQVSWndPxy* parent);

  // The row of a handle: a row of this list that is still there, else null
  // (a deleted or foreign handle, a position code).
  CQVSListItem* ItemOfHandle(const CQVListNode* handle) const;
  static CQVListNode* HandleOf(CQVSListItem* row);

  // The list's script object ("skinListLess").
  int CreateDispatchPxy() override;

  // --- rows ---
  // Texts may be null. after: QVLIST_HEAD first, QVLIST_TAIL or null last,
  // else the row after which the new row goes. The new row's handle, or null.
  CQVListNode* InsertItem(const wchar_t* itemTemplate, CQVListNode* after, const wchar_t* id,
                          const wchar_t* textElement, const wchar_t* text, const wchar_t* iconElement,
                          const wchar_t* icon, const wchar_t* command, const wchar_t* tooltip);
  CQVSListItem* InsertItemInfo(const CQVSListViewItemInfo& info, CQVListNode* after);
  // The template by name, else the skin's "itemtemplate"; the row attached
  // at the top level, not yet linked; null when the template does not serve.
  CQVSListItem* CreateNewItem(const wchar_t* itemTemplate, const wchar_t* id);
  // 0, or 18 for a handle that is not a row of this list.
  int DeleteItem(CQVListNode* handle, BOOL destroy);
  void DeleteAllItems();
  // row null: no selection. 0, or 18 for a stale handle.
  int SelectItem(CQVListNode* handle, int action, BOOL notify);
  // Told after every selection change (the script object's hook).
  virtual void DispFireOnSelectChanged() {}

  // Without a column name the row's own property; with one the row's child
  // group of that name (18 when there is none). A part names an element
  // inside that row or group.
  int GetItemColumnProp(CQVListNode* handle, const wchar_t* column, const wchar_t* name, CQVString* out);
  int SetItemColumnProp(CQVListNode* handle, const wchar_t* column, const wchar_t* name, const wchar_t* value,
                        int hint, const wchar_t* part = nullptr);
  int GetItemColumnText(CQVListNode* handle, const wchar_t* column, CQVString* out, const wchar_t* element);
  int SetItemColumnText(CQVListNode* handle, const wchar_t* column, const wchar_t* text,
                        const wchar_t* element);
  // The row by its id; 18 (logged) for an unknown id.
  int GetItemImage(const wchar_t* id, const wchar_t* column, CQVString* out, const wchar_t* element);
  int SetItemColumnImage(CQVListNode* handle, const wchar_t* column, const wchar_t* source,
                         const wchar_t* element);

  // --- header and columns ---
  int CreateHeader(const wchar_t* headerTemplate);
  CQVSListColumn* AddColumn(const wchar_t* id, const wchar_t* columnTemplate);
  CQVSListColumn* InsertColumn(const CQVSListViewColumn& info);
  void LayoutColumns();
  // Header hit flags at a skin point; the last column holding it in *column.
  DWORD HitTest(POINT point, CQVSListColumn** column);
  // Follows the dragged column edge to x; whether the width changed.
  BOOL ResizeColumn(POINT point);
  // The header is going away (its destructor): nothing keeps a pointer into it.
  void ForgetHeader(CQVSListHeader* header);

  // --- layout, range and scrolling ---
  using CQVSWndless::RequestLayout;
  void RequestLayout() override { RequestLayout(nullptr, QVS_LLL_RELAYOUT); }
  void RequestLayout(CQVSListItem* row, int kind);
  void DoLayout() override;
  void OnPxyContentChanged(DWORD bits) override;
  int RequestRelayout(const tagQVSPXYACTION* record) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) override;
  void Scroll(int bar, int code, int value) override;
  void UpdateVisibleRange();
  // The area rows are seen in: the visible rectangle less the insets, the
  // vertical bar and the header (skin coordinates).
  RECT RowView();

  // --- proxy ---
  void OnInitSkin() override;
  BOOL IsFocusable() override { return TRUE; }
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyTimer(UINT offset) override;
  int OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) override;
  int OnPxyDrawDragImage(HDC dc, const RECT* rect) override;

  // --- state ---
  CQVSListView* GetListSkin() const { return m_pListSkin; }
  int GetMode() const;
  CQVSListHeader* GetHeader() const { return m_pHeader; }
  const CQVList2& GetRows() const { return m_rows; }
  CQVListNode* GetFirstVisible() const { return m_pFirstVisible; }
  CQVListNode* GetLastVisible() const { return m_pLastVisible; }
  CQVListNode* GetSelected() const { return m_pSelected; }
  CQVListNode* GetPressed() const { return m_pPressed; }
  DWORD GetRangeHints() const { return m_dwRangeHints; }
  int GetPendingLayouts() const { return m_nLayouts; }
  BOOL IsColumnDragging() const { return m_bColumnDrag; }

 protected:
  // A row leaves the list without being destroyed again (its destructor).
  friend class CQVSListItem;
  void ForgetRow(CQVSListItem* row);
  // Clears the first and last visible, selected and pressed rows that are this one.
  void ClearRowRefs(CQVListNode* handle);
  // Unlinks a row from the list and the live set; destroy: its instance too.
  void UnlinkRow(CQVSListItem* row, BOOL destroy);
  // A notification with the row parts filled from the rows (either may be null).
  LRESULT NotifyRows(int code, UINT action, CQVSListItem* oldRow, CQVSListItem* newRow, const POINT* point);
  // The group template of that name in the list's skin, checked as the list
  // needs it: 0, 18 (none, or no "window"), 26 (not a plain group, or a
  // "window" that is not a control skin), or 1 when the window object is missing.
  int FindTemplate(const wchar_t* name, CQVSDrawElementGroup** group, CQVSCtrl** skin);
  // The skin's "itemtemplate", resolved once.
  CQVSDrawElementGroup* DefaultItemTemplate();
  // Where a new top-level row instance goes: before the header, so the header stays on top.
  CQVSDrawElementInst* RowAnchor();
  // What a column name of a row names: the row's child group of that name
  // (18 when there is none); without a name the row itself, or with
  // firstCell its first column's cell in report mode. 18 for a stale handle.
  int ColumnTarget(CQVListNode* handle, const wchar_t* column, bool firstCell,
                   CQVSDrawElementGroupInst** target);
  // The first column's cell in report mode with columns, else the row.
  CQVSDrawElementGroupInst* DefaultCell(CQVSListItem* row);
  // Places the header at the top of the content area and sizes its width.
  void PlaceHeader();
  int HeaderHeight() const;
  // Every row's cells from the column on take their columns' left and width.
  void FollowColumns(CQVSListColumn* from);
  // Hints from a view that moved from one rectangle to another; starts the range timer.
  void NoteViewChange(const RECT& oldView, const RECT& newView);
  void AddRangeHints(DWORD hints);
  // The rows are one run of the instance tree's children, in row order: its
  // display walks visit only the rows the view shows (stacked modes).
  void RunBounds(CQVSDrawElementInst** first, CQVSDrawElementInst** last) override;
  void ShownBounds(CQVSDrawElementInst** first, CQVSDrawElementInst** last) override;
  // Puts a row newly in the row list beside its neighbours among the tree's children.
  void PlaceRowChild(CQVSListItem* row);
  // The row at a skin point among the visible rows, or null.
  CQVSListItem* RowAt(int x, int y);
  // Scrolls a row into view (stacked modes).
  void EnsureVisible(CQVSListItem* row);
  // A redraw of the row's area (or the whole control for null).
  void RedrawRow(CQVSListItem* row);

  CQVSListView* m_pListSkin = nullptr;
  int m_bHeaderPresent = 0;
  int m_bColumnDrag = 0;
  CQVSListHeader* m_pHeader = nullptr;
  CQVList2 m_rows;
  int m_nLayouts = 0;
  int m_nPendingRanges = 0;
  DWORD m_dwRangeHints = 0;
  CQVListNode* m_pFirstVisible = nullptr;
  CQVListNode* m_pLastVisible = nullptr;
  CQVListNode* m_pSelected = nullptr;
  CQVListNode* m_pPressed = nullptr;
  CQVListNode* m_pShownFirst = nullptr;             // where the last display walk found the view's first row
  bool m_bRunBroken = false;                        // a row left the list but not the tree: no run any more
  CQVSDrawElementGroup* m_pItemTemplate = nullptr;  // the resolved "itemtemplate"
  std::unordered_set<const CQVListNode*> m_liveRows;
};
