// CListCtrl: the wrapper of a report list view ("SysListView32"): columns,
// rows with sub-item texts and data, selection and the header.
#pragma once

#include "platform/afx/collections.h"
#include "platform/afx/win/header_ctrl.h"
#include "platform/afx/win/wnd.h"

// Holds no copy of the rows: nearly every method is one message to the window in m_hWnd, so the
// control must exist before they are called. Row and column numbers start at 0.
class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  CListCtrl() = default;

  using CWnd::Create;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::CreateEx;

  // Extended styles (LVS_EX_*); Set returns the previous ones.
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  // The 0 mask replaces the whole set of extended styles, so a caller that wants to add one must
  // combine it with GetExtendedStyle first.
  DWORD SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
  }
  // The header's permanent wrapper when it has one, else a view the list keeps; null without a header.
  CHeaderCtrl* GetHeaderCtrl() const;

  int InsertColumn(int nCol, const LVCOLUMNW* pColumn);
  int InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                   int nSubItem = -1);
  BOOL DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, nCol)); }
  // The caller sets the mask to choose the fields to read, and supplies a buffer and its size when
  // it asks for the heading.
  BOOL GetColumn(int nCol, LVCOLUMNW* pColumn) const {
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, nCol, reinterpret_cast<LPARAM>(pColumn)));
  }
  BOOL SetColumn(int nCol, const LVCOLUMNW* pColumn) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, nCol, reinterpret_cast<LPARAM>(pColumn)));
  }
  int GetColumnWidth(int nCol) const { return ListView_GetColumnWidth(m_hWnd, nCol); }
  // The width travels in the low 16 bits of lParam.
  BOOL SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)));
  }

  int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
  // Gives the new row's index, or -1 on failure. A list with a sorting style may place the row
  // elsewhere than iItem says, so use the result.
  int InsertItem(const LVITEMW* pItem) { return ListView_InsertItem(m_hWnd, pItem); }
  int InsertItem(int nItem, LPCWSTR lpszItem);
  int InsertItem(UINT nMask, int nItem, LPCWSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                 LPARAM lParam);
  // The rows below move up by one, so a loop that deletes several should run from the highest
  // index down.
  BOOL DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, nItem)); }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  // Reads only the fields named in the mask; iItem and iSubItem in the structure choose the cell.
  BOOL GetItem(LVITEMW* pItem) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
  }
  BOOL SetItem(const LVITEMW* pItem) {
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
  }
  BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText);
  CString GetItemText(int nItem, int nSubItem) const;
  int GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  // Bits outside nMask are not reported.
  UINT GetItemState(int nItem, UINT nMask) const { return ListView_GetItemState(m_hWnd, nItem, nMask); }
  BOOL GetCheck(int nItem) const { return ListView_GetCheckState(m_hWnd, nItem); }
  // A check box is a state image: image 1 is unchecked and image 2 checked. The index sits in bits
  // 12 to 15, so checking writes 0x2000 and unchecking 0x1000, and the mask keeps selection and
  // focus as they are.
  BOOL SetCheck(int nItem, BOOL fCheck = TRUE) {
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2U : 1U), LVIS_STATEIMAGEMASK);
  }

  // The search begins after nItem, which is itself left out; -1 starts at the first row. The
  // result is -1 when no row matches.
  int GetNextItem(int nItem, int nFlags) const {
    return ListView_GetNextItem(m_hWnd, nItem, static_cast<UINT>(nFlags));
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  // Selected rows in order: the position is the row plus one, null past the last.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  // The mark is the row from which a multiple selection extends, which need not be a selected row.
  int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
  int SetSelectionMark(int iIndex) {
    return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(iIndex)));
  }

  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    return ListView_GetItemRect(m_hWnd, nItem, lpRect, static_cast<int>(nCode));
  }
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
    return ListView_GetSubItemRect(m_hWnd, iItem, iSubItem, nArea, &ref);
  }
  // The caller fills in pt in client coordinates; the control fills in the row and flags. The
  // result is -1 off the rows.
  int HitTest(LVHITTESTINFO* pHitTestInfo) const {
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
  }
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  // Also fills in iSubItem, which HitTest does not report.
  int SubItemHitTest(LPLVHITTESTINFO pInfo) {
    return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(pInfo)));
  }
  // With bPartialOK set, a row that is partly in view causes no scrolling.
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, nItem, bPartialOK));
  }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
  int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
  // Both ends are included. The rows are only marked for repainting; UpdateWindow paints them at
  // once.
  BOOL RedrawItems(int nFirst, int nLast) {
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, nFirst, nLast));
  }
  BOOL Update(int nItem) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, nItem)); }
  // The compare function receives the two rows' item data, not their indexes, so give the rows
  // meaningful data with SetItemData before sorting.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    return ListView_SortItems(m_hWnd, pfnCompare, static_cast<LPARAM>(dwData));
  }
  // The search starts after nStart, and -1 includes the first row.
  int FindItem(LVFINDINFOW* pFindInfo, int nStart = -1) const {
    return static_cast<int>(SendMessage(LVM_FINDITEMW, nStart, reinterpret_cast<LPARAM>(pFindInfo)));
  }

  COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
  BOOL SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, cr)); }
  COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
  BOOL SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, cr)); }
  // The colour behind the texts, held apart from the list's own background.
  COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
  BOOL SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, cr)); }

 private:
  // A view of the list's header handle, never its owner (a plain temporary
  // CWnd is no CHeaderCtrl).
  mutable CHeaderCtrl m_headerView;
};
