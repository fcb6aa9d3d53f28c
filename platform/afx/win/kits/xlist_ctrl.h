// CXListCtrl: a report list whose every cell can have its own text and
// background colour, drawn through the list view's custom draw.
//
// The colours follow their rows through inserts, deletes and sorts made by
// any caller, because the list's own messages pass through this object
// first. The custom-draw notice reaches it reflected from its parent window,
// so the parent must be a CWnd.
#pragma once

#include <vector>

#include "platform/afx/win/list_ctrl.h"

class CXListCtrl : public CListCtrl {
  DECLARE_DYNCREATE(CXListCtrl)

 public:
  // A colour argument of kDefaultColor leaves the list's own colour.
  static constexpr COLORREF kDefaultColor = CLR_DEFAULT;

  CXListCtrl() = default;

  using CListCtrl::InsertItem;
  int InsertItem(int nItem, LPCWSTR lpszItem, COLORREF crText, COLORREF crBackground);
  using CListCtrl::SetItemText;
  BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText, COLORREF crText, COLORREF crBackground);
  BOOL SetItemColors(int nItem, int nSubItem, COLORREF crText, COLORREF crBackground);
  // The cell's colours (kDefaultColor where none is set); FALSE for a row that does not exist.
  BOOL GetItemColors(int nItem, int nSubItem, COLORREF& crText, COLORREF& crBackground) const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

  DECLARE_MESSAGE_MAP()

 private:
  struct CellColors {
    COLORREF text = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
  };
  using RowColors = std::vector<CellColors>;  // by sub-item, grown on demand

  LRESULT Sort(UINT message, WPARAM wParam, LPARAM lParam);

  std::vector<RowColors> m_rowColors;  // one per row, in row order
};
