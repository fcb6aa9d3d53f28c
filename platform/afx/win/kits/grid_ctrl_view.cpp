// The grid on screen: where each cell is, scrolling by whole rows and
// columns, and painting.
#include <algorithm>

#include "platform/afx/win/kits/grid_ctrl.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"

namespace {

// Both values mean that a cell has no colour of its own, and PaintCell then takes the one of its
// kind.
bool IsColor(COLORREF c) { return c != CLR_DEFAULT && c != CLR_NONE; }

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

}  // namespace

// Adds up the fixed rows and the shown rows before the cell, and likewise the columns. With 20
// pixel rows, 1 fixed row and m_nTopRow 4, row 6 starts at 60, because rows 0, 4 and 5 precede it.
// TRUE does not mean visible: the rectangle may lie beyond the client area.
BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect) const {
  if (!IsValid(nRow, nCol) || pRect == nullptr) return FALSE;
  // Scrolled-away cells have no place on screen.
  if ((nRow >= m_nFixedRows && nRow < m_nTopRow) || (nCol >= m_nFixedCols && nCol < m_nLeftCol)) return FALSE;
  int y = 0;
  for (int r = 0; r < nRow; ++r) {
    if (r < m_nFixedRows || r >= m_nTopRow) y += GetRowHeight(r);
  }
  int x = 0;
  for (int c = 0; c < nCol; ++c) {
    if (c < m_nFixedCols || c >= m_nLeftCol) x += GetColumnWidth(c);
  }
  *pRect = RECT{x, y, x + GetColumnWidth(nCol), y + GetRowHeight(nRow)};
  return TRUE;
}

// Walks the same rows and columns as GetCellRect, so the two must skip scrolled-away ones alike or
// clicks would hit other cells than those painted. A point beyond the last row or column gives an
// invalid cell.
CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck) const {
  CCellID cell;
  if (point.x < 0 || point.y < 0) return cell;
  int y = 0;
  for (int r = 0; r < GetRowCount(); ++r) {
    if (r >= m_nFixedRows && r < m_nTopRow) continue;
    y += GetRowHeight(r);
    if (point.y < y) {
      cell.row = r;
      break;
    }
  }
  int x = 0;
  for (int c = 0; c < GetColumnCount(); ++c) {
    if (c >= m_nFixedCols && c < m_nLeftCol) continue;
    x += GetColumnWidth(c);
    if (point.x < x) {
      cell.col = c;
      break;
    }
  }
  if (!cell.IsValid() || (!bAllowFixedCellCheck && IsCellFixed(cell.row, cell.col))) return CCellID();
  return cell;
}

namespace {

// The first index from which the rest of the sizes fit in the room left,
// never below first.
int LastStart(int first, int count, int room, int (*size)(const CGridCtrl&, int), const CGridCtrl& grid) {
  // Works backwards from the end. With 10 rows of 20 pixels, first 1 and room 100, rows 9 down to
  // 5 use up the room and row 4 would exceed it, so the result is 5.
  int start = count;
  int used = 0;
  while (start > first) {
    used += size(grid, start - 1);
    if (used > room) break;
    --start;
  }
  // If not even the last item fits, it is still the start, so it can be reached; an empty list
  // gives first.
  return std::max(first, std::min(start, count - 1));
}

int RowSize(const CGridCtrl& grid, int row) { return grid.GetRowHeight(row); }
int ColumnSize(const CGridCtrl& grid, int col) { return grid.GetColumnWidth(col); }

}  // namespace

// Keeps the top row and left column between the first non-fixed index and the last start that
// still fills the window. Without a window the client size is zero.
void CGridCtrl::ClampScroll() {
  CRect client(0, 0, 0, 0);
  if (m_hWnd != nullptr) GetClientRect(&client);
  int fixedHeight = 0;
  for (int r = 0; r < m_nFixedRows; ++r) fixedHeight += GetRowHeight(r);
  int fixedWidth = 0;
  for (int c = 0; c < m_nFixedCols; ++c) fixedWidth += GetColumnWidth(c);
  const int maxTop = LastStart(m_nFixedRows, GetRowCount(), client.Height() - fixedHeight, &RowSize, *this);
  const int maxLeft =
      LastStart(m_nFixedCols, GetColumnCount(), client.Width() - fixedWidth, &ColumnSize, *this);
  m_nTopRow = std::clamp(m_nTopRow, m_nFixedRows, std::max(m_nFixedRows, maxTop));
  m_nLeftCol = std::clamp(m_nLeftCol, m_nFixedCols, std::max(m_nFixedCols, maxLeft));
}

void CGridCtrl::UpdateScrollBars() {
  if (m_hWnd == nullptr) return;
  // Showing a bar resizes the client area, which comes back here (WM_SIZE).
  if (m_bUpdatingBars) return;
  m_bUpdatingBars = true;
  // Setting the bars in the first pass can show or hide one and so change the client size; the
  // second pass computes again with the new size.
  for (int pass = 0; pass < 2; ++pass) {
    ClampScroll();
    CRect client;
    GetClientRect(&client);
    int fixedHeight = 0;
    for (int r = 0; r < m_nFixedRows; ++r) fixedHeight += GetRowHeight(r);
    int fixedWidth = 0;
    for (int c = 0; c < m_nFixedCols; ++c) fixedWidth += GetColumnWidth(c);
    const int firstTop =
        LastStart(m_nFixedRows, GetRowCount(), client.Height() - fixedHeight, &RowSize, *this);
    const int firstLeft =
        LastStart(m_nFixedCols, GetColumnCount(), client.Width() - fixedWidth, &ColumnSize, *this);
    SCROLLINFO vert{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    const int rows = GetRowCount() - m_nFixedRows;
    vert.nMax = std::max(0, rows - 1);
    // Windows limits the position to nMax - nPage + 1. With 9 scrolling rows, 1 fixed row and
    // firstTop 5, the page is 9 - 4 = 5 and the limit 8 - 5 + 1 = 4, which is exactly firstTop
    // without the fixed row. If all rows fit, the page exceeds nMax and the bar disappears.
    vert.nPage = static_cast<UINT>(rows - (firstTop - m_nFixedRows));
    vert.nPos = m_nTopRow - m_nFixedRows;
    ::SetScrollInfo(m_hWnd, SB_VERT, &vert, TRUE);
    SCROLLINFO horz{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    const int cols = GetColumnCount() - m_nFixedCols;
    horz.nMax = std::max(0, cols - 1);
    horz.nPage = static_cast<UINT>(cols - (firstLeft - m_nFixedCols));
    horz.nPos = m_nLeftCol - m_nFixedCols;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &horz, TRUE);
  }
  m_bUpdatingBars = false;
}

// The position counts from the first non-fixed row or column, as the scroll bars do. It may be too
// large, since UpdateScrollBars clamps it before the repaint.
void CGridCtrl::ScrollTo(int bar, int position) {
  if (bar == SB_VERT) {
    m_nTopRow = m_nFixedRows + position;
  } else {
    m_nLeftCol = m_nFixedCols + position;
  }
  UpdateScrollBars();
  Invalidate(FALSE);
}

void CGridCtrl::EnsureVisible(int nRow, int nCol) {
  if (!IsValid(nRow, nCol)) return;
  CRect client;
  if (m_hWnd != nullptr) GetClientRect(&client);
  if (nRow >= m_nFixedRows) {
    if (nRow < m_nTopRow) m_nTopRow = nRow;
    CRect cell;
    // Scrolls one row at a time until the bottom edge fits, stopping at the latest when nRow
    // itself is on top, so a row taller than the window shows its beginning.
    while (m_nTopRow < nRow &&
           (!GetCellRect(nRow, nCol < 0 ? 0 : nCol, &cell) || cell.bottom > client.bottom)) {
      ++m_nTopRow;
    }
  }
  if (nCol >= m_nFixedCols) {
    if (nCol < m_nLeftCol) m_nLeftCol = nCol;
    CRect cell;
    while (m_nLeftCol < nCol && (!GetCellRect(nRow, nCol, &cell) || cell.right > client.right)) ++m_nLeftCol;
  }
  // Has to follow both loops: it clamps the new start and moves the thumbs to it.
  UpdateScrollBars();
  if (m_hWnd != nullptr) Invalidate(FALSE);
}

BOOL CGridCtrl::RedrawCell(int nRow, int nCol) {
  CRect rect;
  if (m_hWnd == nullptr || !GetCellRect(nRow, nCol, &rect)) return FALSE;
  InvalidateRect(&rect, FALSE);
  return TRUE;
}

BOOL CGridCtrl::RedrawRow(int nRow) {
  if (m_hWnd == nullptr || nRow < 0 || nRow >= GetRowCount() || GetColumnCount() == 0) return FALSE;
  CRect first;
  if (!GetCellRect(nRow, 0, &first)) return FALSE;
  CRect client;
  GetClientRect(&client);
  // Spans the full client width, so the list mode focus frame is repainted with the row.
  CRect rect(client.left, first.top, client.right, first.bottom);
  InvalidateRect(&rect, FALSE);
  return TRUE;
}

void CGridCtrl::PaintCell(HDC dc, int nRow, int nCol, const RECT& rect) const {
  const bool fixedRow = nRow < m_nFixedRows;
  const bool fixedCol = nCol < m_nFixedCols;
  const CGridDefaultCell* look = GetDefaultCell(fixedRow, fixedCol);
  const Cell& cell = m_rows[static_cast<size_t>(nRow)].cells[static_cast<size_t>(nCol)];
  const bool fixed = fixedRow || fixedCol;
  const bool focused = m_idCurrentCell.IsValid() && m_idCurrentCell.row == nRow &&
                       (m_idCurrentCell.col == nCol || m_bListMode);
  const bool selected = !fixed && (cell.state & GVIS_SELECTED) != 0;
  // The cell's own colour wins over that of its kind, and the selection colours below override
  // both.
  COLORREF back = IsColor(cell.back) ? cell.back : look->GetBackClr();
  COLORREF ink = IsColor(cell.text_color) ? cell.text_color : look->GetTextClr();
  if (selected) {
    back = ::GetSysColor(COLOR_HIGHLIGHT);
    ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  // Each cell owns its right and bottom pixel lines: the grid lines.
  RECT inner{rect.left, rect.top, rect.right - 1, rect.bottom - 1};
  Fill(dc, inner, back);
  if (fixed) {
    if (!ui::CurrentTheme().flat) ::DrawEdge(dc, &inner, BDR_RAISEDINNER, BF_RECT);
    Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, ::GetSysColor(COLOR_BTNSHADOW));
    Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, ::GetSysColor(COLOR_BTNSHADOW));
  } else {
    Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, m_crGridLine);
    Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, m_crGridLine);
  }
  if (!cell.text.IsEmpty()) {
    const int margin = static_cast<int>(look->GetMargin());
    RECT text{inner.left + margin, inner.top + margin, inner.right - margin, inner.bottom - margin};
    // DT_NOPREFIX, added below, keeps an ampersand in the text as a plain character.
    const UINT format = cell.format != 0 ? cell.format : look->GetFormat();
    ::SetTextColor(dc, ink);
    ::DrawTextW(dc, cell.text.GetString(), cell.text.GetLength(), &text, format | DT_NOPREFIX);
  }
  if (fixedRow && !fixedCol && nCol == m_nSortColumn && m_bSortOnClick) {
    // The sort arrow at the right of the header cell: up ascending, down descending.
    const int cx = inner.right - 8;
    const int cy = (inner.top + inner.bottom) / 2;
    POINT arrow[3];
    // Client y grows downwards, so the tip with the smaller y points up.
    if (m_bAscending) {
      arrow[0] = POINT{cx - 4, cy + 2};
      arrow[1] = POINT{cx + 4, cy + 2};
      arrow[2] = POINT{cx, cy - 2};
    } else {
      arrow[0] = POINT{cx - 4, cy - 2};
      arrow[1] = POINT{cx + 4, cy - 2};
      arrow[2] = POINT{cx, cy + 2};
    }
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    // The null pen leaves the triangle without an outline. Both old objects go back before the
    // brush is deleted, as GDI requires of a selected object.
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    ::Polygon(dc, arrow, 3);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
  }
  // DrawFocusRect inverts pixels, so it must come after the cell is filled. In list mode OnPaint
  // frames the whole row instead.
  if (focused && !fixed && !m_bListMode && ::GetFocus() == m_hWnd) ::DrawFocusRect(dc, &inner);
}

void CGridCtrl::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  CRect client;
  GetClientRect(&client);
  HFONT font = ui::ThemeListFont(m_hFont);
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  ::SetBkMode(dc, TRANSPARENT);
  int covered_right = 0;
  int covered_bottom = 0;
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < GetColumnCount(); ++c) {
      CRect rect;
      if (!GetCellRect(r, c, &rect) || rect.top >= client.bottom || rect.left >= client.right) continue;
      // The edges count cells outside the update area too; otherwise the background fills below
      // would paint over cells that are not being redrawn.
      covered_right = std::max(covered_right, static_cast<int>(rect.right));
      covered_bottom = std::max(covered_bottom, static_cast<int>(rect.bottom));
      CRect visible;
      if (visible.IntersectRect(&rect, &ps.rcPaint)) PaintCell(dc, r, c, rect);
    }
  }
  // Around the cells: the grid's own background.
  Fill(dc, RECT{covered_right, 0, client.right, client.bottom}, m_crWindowBack);
  // Stops at covered_right because the strip to the right already runs the full height. With no
  // cells, that first strip covers the whole client area.
  Fill(dc, RECT{0, covered_bottom, covered_right, client.bottom}, m_crWindowBack);
  if (m_bListMode && ::GetFocus() == m_hWnd && m_idCurrentCell.IsValid() && GetColumnCount() > 0) {
    CRect first;
    CRect last;
    // The frame starts at the first shown non-fixed column, leaving the row's fixed cells out
    // unless all columns are fixed.
    if (GetCellRect(m_idCurrentCell.row, m_nFixedCols < GetColumnCount() ? m_nLeftCol : 0, &first) &&
        GetCellRect(m_idCurrentCell.row, GetColumnCount() - 1, &last)) {
      RECT row{first.left, first.top, std::min(last.right - 1, client.right), first.bottom - 1};
      ::DrawFocusRect(dc, &row);
    }
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(m_hWnd, &ps);
}

BOOL CGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }  // OnPaint covers every pixel

// A taller window may fit more rows; clamping then moves the top row back, so no gap opens below
// the last row.
void CGridCtrl::OnSize(UINT, int, int) { UpdateScrollBars(); }
