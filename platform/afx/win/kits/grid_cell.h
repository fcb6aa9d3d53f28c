// The grid kit's small types: cell addresses and ranges, cell states, the
// notification record, and the default look of each kind of cell.
#pragma once

#include "platform/afx/win/wnd.h"

// Cell states (GetItemState / SetItemState).
#define GVIS_FOCUSED 0x0001
#define GVIS_SELECTED 0x0002
#define GVIS_DROPHILITED 0x0004
#define GVIS_READONLY 0x0008
#define GVIS_FIXED 0x0010
#define GVIS_FIXEDROW 0x0020
#define GVIS_FIXEDCOL 0x0040
#define GVIS_MODIFIED 0x0080

// Notifications to the parent, with an NM_GRIDVIEW record; NM_CLICK,
// NM_DBLCLK and NM_RCLICK come with the same record.
#define GVN_BEGINDRAG LVN_BEGINDRAG
#define GVN_SELCHANGING LVN_ITEMCHANGING
#define GVN_SELCHANGED LVN_ITEMCHANGED

typedef struct tagNM_GRIDVIEW {
  NMHDR hdr;
  int iRow;
  int iColumn;
} NM_GRIDVIEW;

// A cell address; (-1, -1) is no cell.
class CCellID {
 public:
  int row;
  int col;

  explicit CCellID(int nRow = -1, int nCol = -1) : row(nRow), col(nCol) {}
  int IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
  bool operator!=(const CCellID& other) const { return !(*this == other); }
};

// An inclusive block of cells; (-1, -1, -1, -1) is none.
class CCellRange {
 public:
  CCellRange(int nMinRow = -1, int nMinCol = -1, int nMaxRow = -1, int nMaxCol = -1)
      : m_nMinRow(nMinRow), m_nMinCol(nMinCol), m_nMaxRow(nMaxRow), m_nMaxCol(nMaxCol) {}

  int IsValid() const {
    return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= 0 && m_nMaxCol >= 0 && m_nMinRow <= m_nMaxRow &&
           m_nMinCol <= m_nMaxCol;
  }
  int InRange(int row, int col) const {
    return row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
  }
  int InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
  int GetMinRow() const { return m_nMinRow; }
  int GetMinCol() const { return m_nMinCol; }
  int GetMaxRow() const { return m_nMaxRow; }
  int GetMaxCol() const { return m_nMaxCol; }
  int Count() const { return IsValid() ? (m_nMaxRow - m_nMinRow + 1) * (m_nMaxCol - m_nMinCol + 1) : 0; }

 private:
  int m_nMinRow;
  int m_nMinCol;
  int m_nMaxRow;
  int m_nMaxCol;
};

// How a kind of cell looks unless the cell says otherwise: normal, fixed
// row, fixed column and the fixed corner each have one.
class CGridDefaultCell {
 public:
  CGridDefaultCell(COLORREF back, COLORREF text, UINT format)
      : m_crBack(back), m_crText(text), m_nFormat(format) {}

  void SetBackClr(COLORREF clr) { m_crBack = clr; }
  COLORREF GetBackClr() const { return m_crBack; }
  void SetTextClr(COLORREF clr) { m_crText = clr; }
  COLORREF GetTextClr() const { return m_crText; }
  void SetMargin(UINT nMargin) { m_nMargin = nMargin; }
  UINT GetMargin() const { return m_nMargin; }
  void SetFormat(DWORD nFormat) { m_nFormat = nFormat; }
  DWORD GetFormat() const { return m_nFormat; }

 private:
  COLORREF m_crBack;
  COLORREF m_crText;
  DWORD m_nFormat;
  UINT m_nMargin = 2;
};
