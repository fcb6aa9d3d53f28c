// The grid's messages: mouse and keyboard selection, header clicks that
// sort, scrolling, focus and font, and the notices the parent gets.
#include <algorithm>

#include "platform/afx/win/kits/grid_ctrl.h"

// Turns window messages into changes of focus, selection, sorting and scroll position. Left
// presses and navigation keys meet in SelectFromInput, which updates the cells between two notices
// to the parent, while the wheel and both scroll bars end in ScrollTo. A press leaves its cell
// behind in members, so that the release can recognise a click and a later double click can be
// matched to it. Mouse and keyboard share one anchor cell for Shift ranges.
BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_GETDLGCODE, OnDlgCode)
ON_MESSAGE(WM_VSCROLL, OnScrollVert)
ON_MESSAGE(WM_HSCROLL, OnScrollHorz)
ON_MESSAGE(WM_SETFONT, OnSetFontMessage)
ON_MESSAGE(WM_GETFONT, OnGetFontMessage)
END_MESSAGE_MAP()

LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage) const {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return 0;
  // The notice lives on this stack frame; SendMessageW returns after the parent has handled it, so
  // a parent must copy whatever it wants to keep.
  NM_GRIDVIEW notice{};
  notice.hdr.hwndFrom = m_hWnd;
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  notice.hdr.code = static_cast<UINT>(nMessage);
  notice.iRow = nRow;
  notice.iColumn = nCol;
  return ::SendMessageW(parent, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

void CGridCtrl::SelectFromInput(const CCellID& cell, UINT nFlags) {
  if (!IsValid(cell)) return;
  // With selection disabled the focus still moves, but neither selection notice is sent from here.
  if (!m_bEnableSelection) {
    SetFocusCell(cell);
    return;
  }
  // The parent's answer is ignored, so it cannot veto the change.
  SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
  const bool control = (nFlags & MK_CONTROL) != 0;
  // Without a valid anchor, Shift falls through to a plain selection, which sets one.
  const bool shift = (nFlags & MK_SHIFT) != 0 && IsValid(m_SelectionStartCell);
  const bool single = m_bListMode ? m_bSingleRowSelection : m_bSingleRowSelection || m_bSingleColSelection;
  const int lastCol = GetColumnCount() - 1;
  if (control && !single) {
    // Ctrl toggles the cell (its row in list mode) and keeps the rest.
    const bool on = !IsCellSelected(cell);
    // In list mode the whole row takes the opposite of the clicked cell's state: with 1 fixed
    // column of 5, columns 1 to 4 all become equal.
    const int from = m_bListMode ? m_nFixedCols : cell.col;
    const int to = m_bListMode ? lastCol : cell.col;
    for (int c = from; c <= to; ++c) SetSelectionState(cell.row, c, on);
    m_SelectionStartCell = cell;
  } else if (shift && !single) {
    // The anchor stays put here, so ranges pivot on it: from row 5, Shift to row 8 selects 5 to 8,
    // and then Shift to row 3 selects 3 to 5.
    const CCellID& start = m_SelectionStartCell;
    if (m_bListMode) {
      SetSelectedRange(std::min(start.row, cell.row), m_nFixedCols, std::max(start.row, cell.row), lastCol);
    } else {
      SetSelectedRange(std::min(start.row, cell.row), std::min(start.col, cell.col),
                       std::max(start.row, cell.row), std::max(start.col, cell.col));
    }
  } else {
    if (m_bListMode) {
      SelectRows(cell);
    } else {
      SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
    }
    m_SelectionStartCell = cell;
  }
  SetFocusCell(cell);
  SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
}

void CGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  if (::GetFocus() != m_hWnd) SetFocus();
  const CCellID cell = GetCellFromPt(point);
  m_LeftClickDownCell = m_LastLeftPressCell = cell;
  ui::controls::ItemPlace place{cell.row, {}};
  // The rectangle is taken before the selection and EnsureVisible below can scroll the grid, so it
  // records where the press really landed.
  m_leftPress.Land(IsValid(cell) && GetCellRect(cell, &place.area) ? &place : nullptr);
  // Fixed cells are not selected; a header acts on the release instead.
  if (!IsValid(cell) || IsCellFixed(cell.row, cell.col)) return;
  SelectFromInput(cell, nFlags);
  EnsureVisible(cell);
}

void CGridCtrl::OnLButtonUp(UINT, CPoint point) {
  CCellID cell = GetCellFromPt(point);
  const bool sameCell = IsValid(cell) && cell == m_LeftClickDownCell;
  m_LeftClickDownCell = CCellID();
  if (!sameCell) return;
  // Corner cells are left out. The header click is handled before NM_CLICK, so the parent is told
  // after any sort.
  if (cell.row < m_nFixedRows && cell.col >= m_nFixedCols) OnFixedRowClick(cell);
  SendMessageToParent(cell.row, cell.col, NM_CLICK);
}

// A double click replaces the second press, so it counts as one as well; it
// is a double click only on the item (the row in list mode, else the cell)
// the press before it landed on, and reaches nothing when that item has gone
// or moved since.
void CGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  using ui::controls::SecondPress;
  const CCellID first = m_LastLeftPressCell;
  const CCellID under = GetCellFromPt(point);
  const bool onFirst = IsValid(under) && under.row == first.row && (m_bListMode || under.col == first.col);
  ui::controls::ItemPlace now{first.row, {}};
  // Asks where the first item is now; a row or column scrolled out of view has no rectangle and
  // counts as gone.
  const bool there = m_leftPress.Order() >= 0 && IsValid(first) && GetCellRect(first, &now.area);
  const SecondPress second = m_leftPress.Second(onFirst, there ? &now : nullptr);
  if (second == SecondPress::kNothing) return;
  // This overwrites the remembered press, so Second has to be asked before it.
  OnLButtonDown(nFlags, point);
  // The press may have scrolled the grid, so the cell under the point is looked up again.
  const CCellID cell = GetCellFromPt(point);
  if (second == SecondPress::kSameItem && IsValid(cell)) SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
}

void CGridCtrl::OnRButtonDown(UINT, CPoint) {
  if (::GetFocus() != m_hWnd) SetFocus();
}

void CGridCtrl::OnRButtonUp(UINT, CPoint point) {
  const CCellID cell = GetCellFromPt(point);
  // There is no validity check: a right click outside the cells reports row and column -1.
  SendMessageToParent(cell.row, cell.col, NM_RCLICK);
}

void CGridCtrl::MoveFocusBy(int dRow, int dCol) {
  if (GetRowCount() <= m_nFixedRows || GetColumnCount() <= m_nFixedCols) return;
  CCellID cell = m_idCurrentCell;
  if (!IsValid(cell) || IsCellFixed(cell.row, cell.col)) {
    // With no usable focus cell, the first key goes to the top left shown cell and its step is
    // dropped.
    cell = CCellID(m_nTopRow, m_nLeftCol);
  } else {
    // The early return above guarantees low <= high for both clamps. With 10 rows, a page of 5
    // from row 8 ends at row 9.
    cell.row = std::clamp(cell.row + dRow, m_nFixedRows, GetRowCount() - 1);
    cell.col = std::clamp(cell.col + dCol, m_nFixedCols, GetColumnCount() - 1);
  }
  const UINT flags = (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0U);
  SelectFromInput(cell, flags);
  EnsureVisible(cell);
}

void CGridCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  CRect client;
  GetClientRect(&client);
  // A 200 pixel client with 20 pixel default rows and 1 fixed row pages by 10 - 1 = 9. The inner
  // max prevents division by zero, the outer one a page that does not move.
  const int page = std::max(1, client.Height() / std::max(1, m_nDefRowHeight) - m_nFixedRows);
  switch (nChar) {
    case VK_UP: MoveFocusBy(-1, 0); break;
    case VK_DOWN: MoveFocusBy(1, 0); break;
    case VK_LEFT: MoveFocusBy(0, -1); break;
    case VK_RIGHT: MoveFocusBy(0, 1); break;
    case VK_PRIOR: MoveFocusBy(-page, 0); break;
    case VK_NEXT: MoveFocusBy(page, 0); break;
    // Home and End overshoot on purpose and rely on the clamp in MoveFocusBy; the column stays.
    case VK_HOME: MoveFocusBy(-GetRowCount(), 0); break;
    case VK_END: MoveFocusBy(GetRowCount(), 0); break;
    default: Default(); break;
  }
}

// Typing never starts editing: the grid only shows what the program writes.
void CGridCtrl::OnChar(UINT, UINT, UINT) {}

void CGridCtrl::OnSetFocus(CWnd*) { Invalidate(FALSE); }
void CGridCtrl::OnKillFocus(CWnd*) { Invalidate(FALSE); }

BOOL CGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One notch towards the user, -120, gives 3 rows down.
  const int rows = -zDelta / WHEEL_DELTA * 3;
  ScrollTo(SB_VERT, std::max(0, m_nTopRow - m_nFixedRows + rows));
  return TRUE;
}

// Without these flags a dialog would use the arrow keys to move between its controls.
LRESULT CGridCtrl::OnDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

namespace {

// The new position for a scroll-bar request, in whole rows or columns.
int ScrollTarget(HWND hwnd, int bar, WORD code) {
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(hwnd, bar, &si);
  const int page = std::max(1, static_cast<int>(si.nPage));
  switch (code) {
    case SB_LINEUP: return si.nPos - 1;
    case SB_LINEDOWN: return si.nPos + 1;
    case SB_PAGEUP: return si.nPos - page;
    case SB_PAGEDOWN: return si.nPos + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return si.nTrackPos;
    case SB_TOP: return si.nMin;
    // This lies past the last useful start; ClampScroll pulls it back when ScrollTo updates the
    // bars.
    case SB_BOTTOM: return si.nMax;
    default: return si.nPos;
  }
}

}  // namespace

LRESULT CGridCtrl::OnScrollVert(WPARAM wParam, LPARAM) {
  ScrollTo(SB_VERT, std::max(0, ScrollTarget(m_hWnd, SB_VERT, LOWORD(wParam))));
  return 0;
}

LRESULT CGridCtrl::OnScrollHorz(WPARAM wParam, LPARAM) {
  ScrollTo(SB_HORZ, std::max(0, ScrollTarget(m_hWnd, SB_HORZ, LOWORD(wParam))));
  return 0;
}

LRESULT CGridCtrl::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
  // Just the handle is kept; nothing here deletes the font, so it must outlive its use by the
  // grid.
  m_hFont = reinterpret_cast<HFONT>(wParam);
  if (LOWORD(lParam) != 0) Invalidate();
  return 0;
}

LRESULT CGridCtrl::OnGetFontMessage(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }
