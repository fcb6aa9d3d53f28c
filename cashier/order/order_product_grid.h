// The grid of an order's lines (window class "MFCGridCtrl"): a row per line
// above a fixed header row, the row's first cell carrying the line. It adds
// one behaviour to the grid kit: a right click selects the cell under it.
#pragma once

#include "platform/afx/win/kits/grid_ctrl.h"

class COrderProductGrid : public CGridCtrl {
  DECLARE_DYNCREATE(COrderProductGrid)

 public:
  COrderProductGrid() = default;

  // The line a row carries (cell (row, 0)); null for the header or a row without one.
  class COrderProduct* GetRowLine(int nRow) const;

  // The largest amount a money column shows whole, as the grid writes it.
  static constexpr wchar_t kWidestAmount[] = L"99999.99";
  // A line's total as large as an order holds (or one stored before the bound).
  static constexpr wchar_t kWidestTotal[] = L"99999999.99";
  // Widens the column, when it is narrower, so that the text fits whole in
  // the grid's font within the cell's margins.
  void WidenToHold(int nCol, LPCWSTR text);

 protected:
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void OnFixedRowClick(CCellID& cell) override;
};
