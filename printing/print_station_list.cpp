// The station list: its columns, cell texts and query.
#include "printing/print_station_list.h"

#include <iterator>

#include "data/data_manager.h"
#include "data/records/station_columns.h"
#include "printing/print_record_columns.h"

// Prints the stations picked by the list's filter, one row each. The column table names a cell
// function per column, and DrawList is given the station record together with callbacks that open
// the query and fetch the next row into it. No sort order is passed on, unlike in the product
// list.
IMPLEMENT_DYNCREATE(CPrintStationList, CPrintList)

namespace {

// The cast is unchecked: the record must be the CStation whose address OnDraw passes to DrawList.
CStation& Of(void* record) { return *static_cast<CStation*>(record); }

LPCTSTR FormatId(void* r, CString& s) {
  s.Format(L"%d", Of(r).id);
  return s;
}
LPCTSTR FormatCode(void* r, CString&) { return Of(r).sCode; }
LPCTSTR FormatDisplay(void* r, CString&) { return Of(r).sDisplay; }
LPCTSTR FormatMobile(void* r, CString&) { return Of(r).sMobile; }
LPCTSTR FormatPhone(void* r, CString&) { return Of(r).sPhone; }
// The address is asked from the record rather than read from one field, which is why its column
// entry has 0 in place of a column bit.
LPCTSTR FormatAddress(void* r, CString&) { return Of(r).GetAddress(); }
LPCTSTR FormatPostalCode(void* r, CString&) { return Of(r).sPostalCode; }
LPCTSTR FormatPackageRule(void* r, CString&) { return Of(r).sPackageNumberRule; }

// Widths hold each figure at its largest whole on one line at a list's 12 pt.
tagCOLUMN_INFO g_stationColumns[] = {
    {0, StationCol::id, L"id", L"ID", 1, 25, FormatId},
    {1, StationCol::sCode, L"code", L"代码", 1, 20, FormatCode},
    {2, StationCol::sDisplay, L"display", L"名称", 1, 46, FormatDisplay},
    {3, StationCol::sMobile, L"mobile", L"手机", 1, 30, FormatMobile},
    {4, StationCol::sPhone, L"phone", L"固话", 1, 30, FormatPhone},
    {5, 0, L"address", L"地址", 1, 100, FormatAddress},
    {6, StationCol::sPostalCode, L"postalCode", L"邮编", 1, 22, FormatPostalCode},
    {7, StationCol::sPackageNumberRule, L"packageNumRule", L"包装规则", 1, 100, FormatPackageRule},
};

}  // namespace

CPrintStationList::CPrintStationList()
    : CPrintFilterList(L"StationList", g_stationColumns, static_cast<int>(std::size(g_stationColumns))) {}

CPrintStationList::~CPrintStationList() = default;

void CPrintStationList::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CStation station;
  // Copying keeps the list's filter intact, since fetching rows writes into station.
  CopyFilterRecord(station, GetFilterStation());
  station.m_ullMask = pelkprint::AllColumnBits(CStation::GetFieldDefine());
  // station starts as the filter and is then refilled by each fetch, so its filter values cannot
  // be relied on once rows are being read.
  DrawList(
      pDC, rect, size, &station, [&](CDataManager& data) { return data.StartGetStation(station); },
      [&](CDataManager& data, CDBSmartQuery* query) { return data.GetNextStation(query, station) != 0; });
}
