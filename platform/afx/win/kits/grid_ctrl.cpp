// The grid's shape, cells, default looks, selection and sorting.
#include "platform/afx/win/kits/grid_ctrl.h"

#include <algorithm>
#include <numeric>

#include "platform/ui/theme.h"

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

namespace {

constexpr UINT kCellFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT kFixedFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

bool InBounds(int value, int count) { return value >= 0 && value < count; }

}  // namespace

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_cellDefault(::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_WINDOWTEXT), kCellFormat),
      m_cellFixedRowDef(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT), kFixedFormat),
      m_cellFixedColDef(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT), kFixedFormat),
      m_cellFixedRowColDef(::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT), kFixedFormat),
      m_crWindowBack(::GetSysColor(COLOR_WINDOW)),
      m_crGridLine(::GetSysColor(COLOR_BTNFACE)) {
  // The result is not needed here: Create registers again and reports a failure.
  RegisterWindowClass();
  // The theme's list line with a margin above and below.
  m_nDefRowHeight = ui::ThemeRowHeight(nullptr);
  // The default height is set before this point because NewRow copies it into each row. The plain
  // counts come before the fixed ones, which may still grow the grid: 0 rows with 1 fixed row ends
  // as 1 row, while the reverse order would cut the fixed row away again.
  SetColumnCount(nCols);
  SetRowCount(nRows);
  SetFixedRowCount(nFixedRows);
  SetFixedColumnCount(nFixedCols);
}

CGridCtrl::~CGridCtrl() = default;

// May be called any number of times; once the class exists it answers TRUE without registering.
BOOL CGridCtrl::RegisterWindowClass() {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (::GetClassInfoExW(AfxGetInstanceHandle(), GRIDCTRL_CLASSNAME, &existing)) return TRUE;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // Without CS_DBLCLKS the window would get no double-click messages; the two redraw styles
  // repaint the whole client area when its size changes.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = GRIDCTRL_CLASSNAME;
  // Another thread may register the class between the check above and this call, so "already
  // exists" counts as success.
  return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT nID, DWORD dwStyle) {
  if (!RegisterWindowClass()) return FALSE;
  if (!CWnd::Create(GRIDCTRL_CLASSNAME, nullptr, dwStyle, rect, parent, nID)) return FALSE;
  // Rows and columns may have been set before the window existed, so the scroll bars are brought
  // up to date now.
  UpdateScrollBars();
  return TRUE;
}

// Keeps the rule that a row has one cell for each entry of m_colWidths. Code that adds or removes
// columns must change the widths and every row together, since At indexes the cells without a
// check of its own on the row's length.
CGridCtrl::Row CGridCtrl::NewRow() const {
  Row row;
  row.cells.resize(m_colWidths.size());
  row.height = m_nDefRowHeight;
  return row;
}

// Null for an address outside the grid, which the setters turn into FALSE and the getters into a
// default. The pointer holds only until rows or columns are added, removed or reordered.
CGridCtrl::Cell* CGridCtrl::At(int nRow, int nCol) {
  if (!IsValid(nRow, nCol)) return nullptr;
  return &m_rows[static_cast<size_t>(nRow)].cells[static_cast<size_t>(nCol)];
}

const CGridCtrl::Cell* CGridCtrl::At(int nRow, int nCol) const {
  if (!IsValid(nRow, nCol)) return nullptr;
  return &m_rows[static_cast<size_t>(nRow)].cells[static_cast<size_t>(nCol)];
}

BOOL CGridCtrl::IsValid(int nRow, int nCol) const {
  return InBounds(nRow, GetRowCount()) && InBounds(nCol, GetColumnCount());
}

// The common last step after a change of counts, heights or widths. It brings the fixed counts,
// the focus and the scroll position back inside the grid: 3 fixed rows become 2 when only 2 rows
// remain, and they do not come back when rows are added later.
void CGridCtrl::ClampFixed() {
  m_nFixedRows = std::min(m_nFixedRows, GetRowCount());
  m_nFixedCols = std::min(m_nFixedCols, GetColumnCount());
  if (!IsValid(m_idCurrentCell)) m_idCurrentCell = CCellID();
  ClampScroll();
  UpdateScrollBars();
  if (m_hWnd != nullptr) Invalidate();
}

BOOL CGridCtrl::SetRowCount(int nRows) {
  if (nRows < 0) return FALSE;
  m_rows.resize(static_cast<size_t>(nRows), NewRow());
  // The argument is a row index below which no row has moved; the other callers of Shifted keep to
  // the same rule.
  m_leftPress.Shifted(nRows);
  ClampFixed();
  return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int nCols) {
  if (nCols < 0) return FALSE;
  m_colWidths.resize(static_cast<size_t>(nCols), m_nDefColWidth);
  for (Row& row : m_rows) row.cells.resize(static_cast<size_t>(nCols));
  // A column change alters the cells of every row, so the press is dropped altogether instead of
  // being kept for some rows.
  m_leftPress.Lose();
  ClampFixed();
  return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
  if (nFixedRows < 0) return FALSE;
  // Grows the grid before the count is stored; otherwise ClampFixed would cut the new count back
  // to the old number of rows.
  if (nFixedRows > GetRowCount()) SetRowCount(nFixedRows);
  m_nFixedRows = nFixedRows;
  ClampFixed();
  return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
  if (nFixedCols < 0) return FALSE;
  if (nFixedCols > GetColumnCount()) SetColumnCount(nFixedCols);
  m_nFixedCols = nFixedCols;
  ClampFixed();
  return TRUE;
}

// A row of -1 appends. Fails with -1 when there are no columns, since the heading needs a cell 0
// to go into.
int CGridCtrl::InsertRow(LPCWSTR strHeading, int nRow) {
  if (GetColumnCount() == 0 || nRow < -1 || nRow > GetRowCount()) return -1;
  if (nRow == -1) nRow = GetRowCount();
  m_rows.insert(m_rows.begin() + nRow, NewRow());
  m_leftPress.Shifted(nRow);
  if (strHeading != nullptr) m_rows[static_cast<size_t>(nRow)].cells[0].text = strHeading;
  // With 2 fixed rows, inserting at 1 makes 3 fixed rows, while inserting at 2 adds an ordinary
  // row just below them.
  if (nRow < m_nFixedRows) ++m_nFixedRows;
  // The focus stays on the same content, one row further down. A missing focus has row -1, which
  // is below any valid nRow and so stays as it is.
  if (m_idCurrentCell.row >= nRow) ++m_idCurrentCell.row;
  ClampFixed();
  return nRow;
}

// A column of -1 appends. The heading and its format go to row 0 alone; the column's other cells
// start as a default Cell, and with no rows both arguments have no effect.
int CGridCtrl::InsertColumn(LPCWSTR strHeading, UINT nFormat, int nColumn) {
  if (nColumn < -1 || nColumn > GetColumnCount()) return -1;
  if (nColumn == -1) nColumn = GetColumnCount();
  m_colWidths.insert(m_colWidths.begin() + nColumn, m_nDefColWidth);
  for (Row& row : m_rows) row.cells.insert(row.cells.begin() + nColumn, Cell{});
  m_leftPress.Lose();
  if (!m_rows.empty()) {
    Cell& heading = m_rows[0].cells[static_cast<size_t>(nColumn)];
    if (strHeading != nullptr) heading.text = strHeading;
    heading.format = nFormat;
  }
  if (nColumn < m_nFixedCols) ++m_nFixedCols;
  if (m_idCurrentCell.col >= nColumn) ++m_idCurrentCell.col;
  ClampFixed();
  return nColumn;
}

BOOL CGridCtrl::DeleteRow(int nRow) {
  if (!InBounds(nRow, GetRowCount())) return FALSE;
  m_rows.erase(m_rows.begin() + nRow);
  m_leftPress.Shifted(nRow);
  if (nRow < m_nFixedRows) --m_nFixedRows;
  // Losing the focused row clears the focus rather than passing it to a neighbour; rows below the
  // deleted one move up, so a focus there follows its content.
  if (m_idCurrentCell.row == nRow) {
    m_idCurrentCell = CCellID();
  } else if (m_idCurrentCell.row > nRow) {
    --m_idCurrentCell.row;
  }
  ClampFixed();
  return TRUE;
}

BOOL CGridCtrl::DeleteColumn(int nColumn) {
  if (!InBounds(nColumn, GetColumnCount())) return FALSE;
  m_colWidths.erase(m_colWidths.begin() + nColumn);
  for (Row& row : m_rows) row.cells.erase(row.cells.begin() + nColumn);
  m_leftPress.Lose();
  if (nColumn < m_nFixedCols) --m_nFixedCols;
  if (m_idCurrentCell.col == nColumn) {
    m_idCurrentCell = CCellID();
  } else if (m_idCurrentCell.col > nColumn) {
    --m_idCurrentCell.col;
  }
  ClampFixed();
  return TRUE;
}

BOOL CGridCtrl::DeleteNonFixedRows() {
  // ClampFixed keeps m_nFixedRows at or below the row count, so this resize only ever shrinks.
  m_rows.resize(static_cast<size_t>(m_nFixedRows));
  m_leftPress.Shifted(m_nFixedRows);
  if (m_idCurrentCell.row >= m_nFixedRows) m_idCurrentCell = CCellID();
  ClampFixed();
  return TRUE;
}

BOOL CGridCtrl::DeleteAllItems() {
  m_rows.clear();
  m_colWidths.clear();
  m_leftPress.Lose();
  m_nFixedRows = m_nFixedCols = 0;
  m_idCurrentCell = CCellID();
  // With no sort column remembered, the next sorting click starts ascending whichever column it
  // hits.
  m_nSortColumn = -1;
  ClampFixed();
  return TRUE;
}

// -1 means there is no such row; 0 is a valid height that SetRowHeight accepts.
int CGridCtrl::GetRowHeight(int nRow) const {
  return InBounds(nRow, GetRowCount()) ? m_rows[static_cast<size_t>(nRow)].height : -1;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int height) {
  if (!InBounds(nRow, GetRowCount()) || height < 0) return FALSE;
  m_rows[static_cast<size_t>(nRow)].height = height;
  ClampFixed();
  return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const {
  return InBounds(nCol, GetColumnCount()) ? m_colWidths[static_cast<size_t>(nCol)] : -1;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int width) {
  if (!InBounds(nCol, GetColumnCount()) || width < 0) return FALSE;
  m_colWidths[static_cast<size_t>(nCol)] = width;
  ClampFixed();
  return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCWSTR str) {
  Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return FALSE;
  // A null string empties the cell.
  cell->text = str != nullptr ? str : L"";
  RedrawCell(nRow, nCol);
  return TRUE;
}

CString CGridCtrl::GetItemText(int nRow, int nCol) const {
  const Cell* cell = At(nRow, nCol);
  return cell != nullptr ? cell->text : CString();
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam) {
  Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return FALSE;
  cell->data = lParam;
  return TRUE;
}

LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const {
  const Cell* cell = At(nRow, nCol);
  return cell != nullptr ? cell->data : 0;
}

// Replaces the cell's whole state, so a caller that wants to add one flag must combine it with the
// present state first.
BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state) {
  Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return FALSE;
  // Fixed-ness is a matter of position, not a state the caller sets.
  cell->state = state & ~static_cast<UINT>(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
  // Setting the flag moves the focus here, but leaving it out does not take the focus away:
  // m_idCurrentCell alone decides who has it.
  if ((state & GVIS_FOCUSED) != 0) m_idCurrentCell = CCellID(nRow, nCol);
  RedrawCell(nRow, nCol);
  return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
  const Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return 0;
  // The stored focus bit may be stale after the focus moved, so it is masked out and worked out
  // again from m_idCurrentCell. The fixed bits come from the position in the same way, and a
  // corner cell gets both the row and the column bit.
  UINT state = cell->state & ~static_cast<UINT>(GVIS_FOCUSED);
  if (m_idCurrentCell == CCellID(nRow, nCol)) state |= GVIS_FOCUSED;
  if (nRow < m_nFixedRows) state |= GVIS_FIXED | GVIS_FIXEDROW;
  if (nCol < m_nFixedCols) state |= GVIS_FIXED | GVIS_FIXEDCOL;
  return state;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat) {
  Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return FALSE;
  cell->format = nFormat;
  RedrawCell(nRow, nCol);
  return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const {
  const Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return 0;
  // Zero stands for "no format of its own" and falls back to the default for the cell's position.
  // As DT_LEFT and DT_TOP are both zero, that pair alone cannot be told from unset.
  return cell->format != 0 ? cell->format
                           : GetDefaultCell(nRow < m_nFixedRows, nCol < m_nFixedCols)->GetFormat();
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr) {
  Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return FALSE;
  cell->back = cr;
  RedrawCell(nRow, nCol);
  return TRUE;
}

// Answers the cell's own setting and, unlike GetItemFormat, does not look up the default cell's
// colour.
COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const {
  const Cell* cell = At(nRow, nCol);
  return cell != nullptr ? cell->back : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr) {
  Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return FALSE;
  cell->text_color = cr;
  RedrawCell(nRow, nCol);
  return TRUE;
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const {
  const Cell* cell = At(nRow, nCol);
  return cell != nullptr ? cell->text_color : CLR_DEFAULT;
}

// The corner is tested first, because a cell that is fixed both ways would also match the row and
// column cases.
CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) {
  if (bFixedRow && bFixedCol) return &m_cellFixedRowColDef;
  if (bFixedRow) return &m_cellFixedRowDef;
  if (bFixedCol) return &m_cellFixedColDef;
  return &m_cellDefault;
}

const CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const {
  return const_cast<CGridCtrl*>(this)->GetDefaultCell(bFixedRow, bFixedCol);
}

// Covers the fixed rows, the fixed columns and the corner; nothing is invalidated here, so the
// caller repaints when the change must show at once.
void CGridCtrl::SetFixedBkColor(COLORREF clr) {
  m_cellFixedRowDef.SetBackClr(clr);
  m_cellFixedColDef.SetBackClr(clr);
  m_cellFixedRowColDef.SetBackClr(clr);
}

void CGridCtrl::SetFixedTextColor(COLORREF clr) {
  m_cellFixedRowDef.SetTextClr(clr);
  m_cellFixedColDef.SetTextClr(clr);
  m_cellFixedRowColDef.SetTextClr(clr);
}

void CGridCtrl::EnableSelection(BOOL bEnable) {
  // Clearing cannot go through SetSelectedRange, which does nothing once selection is off.
  if (!bEnable) ResetSelectedRange();
  m_bEnableSelection = bEnable;
}

// Selection.

void CGridCtrl::SetSelectionState(int nRow, int nCol, bool selected) {
  Cell* cell = At(nRow, nCol);
  if (cell == nullptr) return;
  const UINT before = cell->state;
  cell->state = selected ? (before | GVIS_SELECTED) : (before & ~static_cast<UINT>(GVIS_SELECTED));
  // Redraws only on a real change, which keeps the passes over the whole grid in ClearSelection
  // and SetSelectedRange from repainting untouched cells.
  if (cell->state != before) RedrawCell(nRow, nCol);
}

void CGridCtrl::ClearSelection() {
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < GetColumnCount(); ++c) SetSelectionState(r, c, false);
  }
}

void CGridCtrl::ResetSelectedRange() {
  ClearSelection();
  m_SelectionStartCell = CCellID();
}

void CGridCtrl::SetFocusCell(int nRow, int nCol) {
  // Any address outside the grid means "no focus", so (-1, -1) can be passed to clear it.
  const CCellID cell = IsValid(nRow, nCol) ? CCellID(nRow, nCol) : CCellID();
  if (cell == m_idCurrentCell) return;
  const CCellID previous = m_idCurrentCell;
  // Stored before the redraws so that they see the new focus. Either address may be (-1, -1), so
  // the redraw methods can be called with -1.
  m_idCurrentCell = cell;
  if (m_bListMode) {
    RedrawRow(previous.row);
    RedrawRow(cell.row);
  } else {
    RedrawCell(previous.row, previous.col);
    RedrawCell(cell.row, cell.col);
  }
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint,
                                 BOOL bSelectCells) {
  SetSelectedRange(CCellRange(nMinRow, nMinCol, nMaxRow, nMaxCol), bForceRepaint, bSelectCells);
}

// Replaces the selection of the non-fixed cells instead of adding to it: those outside the range
// are deselected. An invalid range, or bSelectCells FALSE, therefore deselects all of them, and
// fixed cells keep their state.
void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL bForceRepaint, BOOL bSelectCells) {
  if (!m_bEnableSelection) return;
  for (int r = m_nFixedRows; r < GetRowCount(); ++r) {
    for (int c = m_nFixedCols; c < GetColumnCount(); ++c) {
      SetSelectionState(r, c, bSelectCells && range.IsValid() && range.InRange(r, c));
    }
  }
  if (bForceRepaint && m_hWnd != nullptr) UpdateWindow();
}

// Answers the smallest block around the selected cells, which may include unselected ones: with
// only (2, 1) and (4, 3) selected it is rows 2 to 4 and columns 1 to 3, 9 cells, while
// GetSelectedCount answers 2. With nothing selected the range is invalid.
CCellRange CGridCtrl::GetSelectedRange() const {
  int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < GetColumnCount(); ++c) {
      if (!IsCellSelected(r, c)) continue;
      // -1 marks "none found yet"; a plain minimum would keep it for good. The maximum needs no
      // such test, as any index exceeds -1.
      minRow = minRow < 0 ? r : std::min(minRow, r);
      minCol = minCol < 0 ? c : std::min(minCol, c);
      maxRow = std::max(maxRow, r);
      maxCol = std::max(maxCol, c);
    }
  }
  return CCellRange(minRow, minCol, maxRow, maxCol);
}

// Selects the non-fixed part of one row in place of the earlier selection. For a cell in a fixed
// row nothing gets selected, because SetSelectedRange skips those rows.
void CGridCtrl::SelectRows(CCellID currentCell, BOOL bForceRedraw, BOOL bSelectCells) {
  if (!IsValid(currentCell)) return;
  SetSelectedRange(currentCell.row, m_nFixedCols, currentCell.row, GetColumnCount() - 1, bForceRedraw,
                   bSelectCells);
}

int CGridCtrl::GetSelectedCount() const {
  int count = 0;
  for (const Row& row : m_rows) {
    for (const Cell& cell : row.cells) count += (cell.state & GVIS_SELECTED) != 0 ? 1 : 0;
  }
  return count;
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const {
  const Cell* cell = At(nRow, nCol);
  return cell != nullptr && (cell->state & GVIS_SELECTED) != 0;
}

// Sorting.

void CGridCtrl::ApplyRowOrder(const std::vector<size_t>& order) {
  // order[i] is the old index of the row that now sits at fixed + i.
  const auto fixed = static_cast<size_t>(m_nFixedRows);
  // Rows are moved out and then back, so order must name each non-fixed row exactly once; a row
  // named twice would be read after its content had gone.
  std::vector<Row> sorted;
  sorted.reserve(order.size());
  int focusRow = m_idCurrentCell.row;
  for (size_t i = 0; i < order.size(); ++i) {
    sorted.push_back(std::move(m_rows[order[i]]));
    // Selection travels inside the cells, but the focus is an address and has to be translated.
    // With 1 fixed row and order {3, 1, 2}, a focus on row 3 is found at i = 0 and becomes row 1.
    // A focus in a fixed row matches nothing and stays.
    if (static_cast<size_t>(m_idCurrentCell.row) == order[i]) focusRow = static_cast<int>(fixed + i);
  }
  std::move(sorted.begin(), sorted.end(), m_rows.begin() + static_cast<long>(fixed));
  m_idCurrentCell.row = focusRow;
  // The header rows stay where they are: a quick second click on one sorts again.
  m_leftPress.Shifted(m_nFixedRows);
  if (m_hWnd != nullptr) Invalidate();
}

BOOL CGridCtrl::SortTextItems(int nCol, BOOL bAscending) {
  if (!InBounds(nCol, GetColumnCount())) return FALSE;
  const auto fixed = static_cast<size_t>(m_nFixedRows);
  // The subtraction cannot wrap, since ClampFixed never leaves more fixed rows than rows.
  std::vector<size_t> order(m_rows.size() - fixed);
  std::iota(order.begin(), order.end(), fixed);
  const auto column = static_cast<size_t>(nCol);
  // Sorts indexes, so the rows stay in place while they are compared. Equal texts keep their
  // present order in both directions, because descending flips the test instead of reversing the
  // result; sorting by one column and then another leaves ties in the first column's order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int compared = m_rows[a].cells[column].text.Compare(m_rows[b].cells[column].text);
    return bAscending ? compared < 0 : compared > 0;
  });
  ApplyRowOrder(order);
  m_nSortColumn = nCol;
  m_bAscending = bAscending;
  return TRUE;
}

// Like SortTextItems, but compares the cells' item data through the callback, with the caller's
// data as third argument. The callback must order values consistently, as std::stable_sort
// requires, and should not change the grid's rows while it runs.
BOOL CGridCtrl::SortItems(PFNLVCOMPARE pfnCompare, int nCol, BOOL bAscending, LPARAM data) {
  if (pfnCompare == nullptr || !InBounds(nCol, GetColumnCount())) return FALSE;
  const auto fixed = static_cast<size_t>(m_nFixedRows);
  std::vector<size_t> order(m_rows.size() - fixed);
  std::iota(order.begin(), order.end(), fixed);
  const auto column = static_cast<size_t>(nCol);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const int compared = pfnCompare(m_rows[a].cells[column].data, m_rows[b].cells[column].data, data);
    return bAscending ? compared < 0 : compared > 0;
  });
  ApplyRowOrder(order);
  // Remembered so that a later click on this column's header flips the direction.
  m_nSortColumn = nCol;
  m_bAscending = bAscending;
  return TRUE;
}

void CGridCtrl::OnFixedRowClick(CCellID& cell) {
  if (!m_bSortOnClick || !IsValid(cell)) return;
  // The same column again flips the direction; a new column starts ascending.
  const BOOL ascending = cell.col == m_nSortColumn ? !m_bAscending : TRUE;
  // After a first click on column 2 sorts it ascending, a second click sorts it descending;
  // SortTextItems stores the column and direction that the next click compares with.
  SortTextItems(cell.col, ascending);
}
