// CHeaderCtrl: the wrapper of a column header ("SysHeader32"), as list
// controls hand it out (CListCtrl::GetHeaderCtrl) and callers set sort arrows.
#pragma once

#include "platform/afx/win/wnd.h"

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  CHeaderCtrl() = default;

  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetItemCount() const { return Header_GetItemCount(m_hWnd); }
  // The caller sets pHeaderItem->mask first; it selects which fields are filled.
  BOOL GetItem(int nPos, HDITEMW* pHeaderItem) const { return Header_GetItem(m_hWnd, nPos, pHeaderItem); }
  BOOL SetItem(int nPos, HDITEMW* pHeaderItem) { return Header_SetItem(m_hWnd, nPos, pHeaderItem); }
  int InsertItem(int nPos, HDITEMW* phdi) { return Header_InsertItem(m_hWnd, nPos, phdi); }
  BOOL DeleteItem(int nPos) { return Header_DeleteItem(m_hWnd, nPos); }
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const { return Header_GetItemRect(m_hWnd, nIndex, lpRect); }
  // Computes the header's place within the given rectangle and writes it to the record's
  // WINDOWPOS; the window itself is not moved.
  BOOL Layout(HDLAYOUT* pHeaderLayout) { return Header_Layout(m_hWnd, pHeaderLayout); }
  // Answers the item's index, or -1 when the point is on none, and fills in the record's flags and
  // iItem.
  int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) const {
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(pHeaderHitTestInfo)));
  }
  int OrderToIndex(int nOrder) const {
    return static_cast<int>(SendMessage(HDM_ORDERTOINDEX, static_cast<WPARAM>(nOrder)));
  }
  // piArray needs room for iCount entries, and iCount must be at least GetItemCount().
  BOOL GetOrderArray(LPINT piArray, int iCount) const {
    return static_cast<BOOL>(
        SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
  }
  // Entries are item indexes from left to right: {2, 0, 1} shows item 2 first, and OrderToIndex(0)
  // then answers 2.
  BOOL SetOrderArray(int iCount, LPINT piArray) {
    return static_cast<BOOL>(
        SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
  }
};
