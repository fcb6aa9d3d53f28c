// CStationFilter: the stations of the station list; no sort by default.
#pragma once

#include "data/records/station.h"
#include "printing/data_filter.h"

class CStationFilter : public CDataFilter {
 public:
  CStationFilter() = default;

  // Copies the record with its masks.
  void SetFilter(const CStation& station);
  CStation& GetFilterStation() { return m_filterStation; }
  const CStation& GetFilterStation() const { return m_filterStation; }

  // Keyed entries (none for sCode and sAddress), then the base elements.
  DWORD SaveFilter(CMarkup& markup) override;
  DWORD LoadFilter(CMarkup& markup) override;

 private:
  CStation m_filterStation;
};
