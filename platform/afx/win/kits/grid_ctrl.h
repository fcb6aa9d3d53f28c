// CGridCtrl: a grid of text cells in a window of class "MFCGridCtrl", with
// fixed header rows and columns, per-cell data, state and colours, row or
// cell selection, a focus cell, scrolling and sorting by a header click.
//
// Cells are never edited in place: the grid shows and selects, the program
// writes the texts. Selection lives in the cells' states, so it moves with
// its rows when they are sorted or deleted.
#pragma once

#include <vector>

#include "platform/afx/win/dc.h"
#include "platform/afx/win/kits/grid_cell.h"
#include "platform/ui/controls/item_press.h"

#define GRIDCTRL_CLASSNAME L"MFCGridCtrl"

class CGridCtrl : public CWnd {
  DECLARE_DYNCREATE(CGridCtrl)

 public:
  CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
  ~CGridCtrl() override;

  // Registers the window class (once per process); Create does it too.
  static BOOL RegisterWindowClass();
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT nID,
                      DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);
  using CWnd::Create;

  // Shape. Counts are clamped so fixed rows and columns never exceed the totals.
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_colWidths.size()); }
  int GetFixedRowCount() const { return m_nFixedRows; }
  int GetFixedColumnCount() const { return m_nFixedCols; }
  BOOL SetRowCount(int nRows = 10);
  BOOL SetColumnCount(int nCols = 10);
  BOOL SetFixedRowCount(int nFixedRows = 1);
  BOOL SetFixedColumnCount(int nFixedCols = 1);
  // Inserts before nRow, or appends with -1; the heading goes into column 0.
  // The new row's index, or -1.
  int InsertRow(LPCWSTR strHeading, int nRow = -1);
  int InsertColumn(LPCWSTR strHeading, UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                   int nColumn = -1);
  BOOL DeleteRow(int nRow);
  BOOL DeleteColumn(int nColumn);
  BOOL DeleteNonFixedRows();
  BOOL DeleteAllItems();

  int GetRowHeight(int nRow) const;
  BOOL SetRowHeight(int nRow, int height);
  int GetColumnWidth(int nCol) const;
  BOOL SetColumnWidth(int nCol, int width);
  int GetDefaultRowHeight() const { return m_nDefRowHeight; }

  // Cells.
  BOOL SetItemText(int nRow, int nCol, LPCWSTR str);
  CString GetItemText(int nRow, int nCol) const;
  BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
  LPARAM GetItemData(int nRow, int nCol) const;
  BOOL SetItemState(int nRow, int nCol, UINT state);
  UINT GetItemState(int nRow, int nCol) const;
  BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
  UINT GetItemFormat(int nRow, int nCol) const;
  // CLR_DEFAULT gives the cell back to its kind's default colour.
  BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemBkColour(int nRow, int nCol) const;
  BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
  COLORREF GetItemFgColour(int nRow, int nCol) const;
  BOOL IsValid(int nRow, int nCol) const;
  BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
  BOOL IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }

  // The look of normal, fixed-row, fixed-column and corner cells.
  CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol);
  const CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;
  void SetTextBkColor(COLORREF clr) { GetDefaultCell(FALSE, FALSE)->SetBackClr(clr); }
  COLORREF GetTextBkColor() const { return GetDefaultCell(FALSE, FALSE)->GetBackClr(); }
  void SetTextColor(COLORREF clr) { GetDefaultCell(FALSE, FALSE)->SetTextClr(clr); }
  void SetFixedBkColor(COLORREF clr);
  void SetFixedTextColor(COLORREF clr);
  // The area outside the cells.
  void SetBkColor(COLORREF clr) { m_crWindowBack = clr; }
  COLORREF GetBkColor() const { return m_crWindowBack; }
  void SetGridLineColor(COLORREF clr) { m_crGridLine = clr; }
  COLORREF GetGridLineColor() const { return m_crGridLine; }

  // Behaviour.
  void SetListMode(BOOL bEnableListMode = TRUE) { m_bListMode = bEnableListMode; }
  BOOL GetListMode() const { return m_bListMode; }
  void SetSingleRowSelection(BOOL bSing = TRUE) { m_bSingleRowSelection = bSing; }
  BOOL GetSingleRowSelection() const { return m_bSingleRowSelection; }
  void SetSingleColSelection(BOOL bSing = TRUE) { m_bSingleColSelection = bSing; }
  BOOL GetSingleColSelection() const { return m_bSingleColSelection; }
  void EnableSelection(BOOL bEnable = TRUE);
  BOOL IsSelectable() const { return m_bEnableSelection; }
  // Kept for callers that switch it off; cells are never edited in place.
  void SetEditable(BOOL bEditable = TRUE) { m_bEditable = bEditable; }
  BOOL IsEditable() const { return m_bEditable; }
  void SetHeaderSort(BOOL bSortOnClick = TRUE) { m_bSortOnClick = bSortOnClick; }
  BOOL GetHeaderSort() const { return m_bSortOnClick; }

  // Focus cell and selection.
  CCellID GetFocusCell() const { return m_idCurrentCell; }
  void SetFocusCell(int nRow, int nCol);
  void SetFocusCell(const CCellID& cell) { SetFocusCell(cell.row, cell.col); }
  // Selects exactly the non-fixed cells of the range (none for an invalid one).
  void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE,
                        BOOL bSelectCells = TRUE);
  void SetSelectedRange(const CCellRange& range, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
  // The smallest range holding every selected cell.
  CCellRange GetSelectedRange() const;
  // Clears the selection, the remembered previous selection included.
  void ResetSelectedRange();
  void SelectRows(CCellID currentCell, BOOL bForceRedraw = FALSE, BOOL bSelectCells = TRUE);
  int GetSelectedCount() const;
  BOOL IsCellSelected(int nRow, int nCol) const;
  BOOL IsCellSelected(const CCellID& cell) const { return IsCellSelected(cell.row, cell.col); }

  // Geometry, in client pixels; the cell under a point, or (-1, -1).
  CCellID GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck = TRUE) const;
  BOOL GetCellRect(int nRow, int nCol, LPRECT pRect) const;
  BOOL GetCellRect(const CCellID& cell, LPRECT pRect) const { return GetCellRect(cell.row, cell.col, pRect); }
  void EnsureVisible(int nRow, int nCol);
  void EnsureVisible(const CCellID& cell) { EnsureVisible(cell.row, cell.col); }
  CCellID GetTopleftNonFixedCell() const { return CCellID(m_nTopRow, m_nLeftCol); }

  // Sorting the rows below the fixed ones; each row keeps its cells (texts,
  // data, states, colours). By text, or by a compare function of the two
  // rows' column data.
  BOOL SortTextItems(int nCol, BOOL bAscending);
  BOOL SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data = 0);
  BOOL SortItems(int nCol, BOOL bAscending) { return SortTextItems(nCol, bAscending); }
  int GetSortColumn() const { return m_nSortColumn; }
  BOOL GetSortAscending() const { return m_bAscending; }
  void SetSortColumn(int nCol) { m_nSortColumn = nCol; }
  void SetSortAscending(BOOL bAscending) { m_bAscending = bAscending; }

  void Refresh() { Invalidate(FALSE); }
  BOOL RedrawCell(int nRow, int nCol);
  BOOL RedrawRow(int nRow);

 protected:
  // A click on a fixed-row cell: sorts by its column when header sorting is on.
  virtual void OnFixedRowClick(CCellID& cell);
  // Sends a grid notification to the parent; its answer.
  LRESULT SendMessageToParent(int nRow, int nCol, int nMessage) const;

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg LRESULT OnDlgCode(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScrollVert(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnScrollHorz(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetFontMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetFontMessage(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  struct Cell {
    CString text;
    LPARAM data = 0;
    UINT state = 0;
    UINT format = 0;  // 0: the kind's default
    COLORREF back = CLR_DEFAULT;
    COLORREF text_color = CLR_DEFAULT;
  };
  struct Row {
    std::vector<Cell> cells;
    int height = 0;
  };

  Cell* At(int nRow, int nCol);
  const Cell* At(int nRow, int nCol) const;
  Row NewRow() const;
  void ClampFixed();
  void ClampScroll();
  void UpdateScrollBars();
  // Selects the cell (or its row in list mode) as a click or key does, with the notices.
  void SelectFromInput(const CCellID& cell, UINT nFlags);
  void SetSelectionState(int nRow, int nCol, bool selected);
  void ClearSelection();
  void MoveFocusBy(int dRow, int dCol);
  void ApplyRowOrder(const std::vector<size_t>& order);
  void ScrollTo(int bar, int position);
  void PaintCell(HDC dc, int nRow, int nCol, const RECT& rect) const;

  std::vector<Row> m_rows;
  std::vector<int> m_colWidths;
  int m_nFixedRows = 0;
  int m_nFixedCols = 0;
  int m_nDefRowHeight = 0;
  int m_nDefColWidth = 60;
  int m_nTopRow = 0;   // first non-fixed row shown
  int m_nLeftCol = 0;  // first non-fixed column shown

  CGridDefaultCell m_cellDefault;
  CGridDefaultCell m_cellFixedRowDef;
  CGridDefaultCell m_cellFixedColDef;
  CGridDefaultCell m_cellFixedRowColDef;
  COLORREF m_crWindowBack;
  COLORREF m_crGridLine;
  HFONT m_hFont = nullptr;
  bool m_bUpdatingBars = false;

  BOOL m_bListMode = FALSE;
  BOOL m_bSingleRowSelection = FALSE;
  BOOL m_bSingleColSelection = FALSE;
  BOOL m_bEnableSelection = TRUE;
  BOOL m_bEditable = TRUE;
  BOOL m_bSortOnClick = FALSE;
  BOOL m_bAscending = TRUE;
  int m_nSortColumn = -1;

  CCellID m_idCurrentCell;
  CCellID m_LeftClickDownCell;
  // Where the last left press landed (the row stands for the item), kept past
  // the release: a double click counts only on the same item, still in place.
  CCellID m_LastLeftPressCell;
  ui::controls::ItemPress m_leftPress;
  CCellID m_SelectionStartCell;
};
