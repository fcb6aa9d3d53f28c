// CPrintStationList: the stations of the station view's list, in the
// database's order. Its type "StationList" has no print type: its print files
// are refused rather than read as some other list.
#pragma once

#include "printing/data_filter_station.h"
#include "printing/print_list.h"

class CPrintStationList : public CPrintFilterList<CStationFilter> {
  DECLARE_DYNCREATE(CPrintStationList)

 public:
  // Type "StationList", the 8 station columns.
  CPrintStationList();
  ~CPrintStationList() override;

  // The filter's stations, every column read, without ORDER BY.
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;
};
