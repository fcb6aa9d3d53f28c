// The station list: its columns, cell texts and query.
#include "printing/print_station_list.h"

#include <iterator>

#include "data/data_manager.h"
#include "printing/print_record_columns.h"

IMPLEMENT_DYNCREATE(CPrintStationList, CPrintList)

namespace {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

CStation& Of(void* record) { return *static_cast<CStation*>(record); }

LPCTSTR FormatId(void* r, CString& s) {
  s.Format(L"%d", Of(r).id);
  return s;
}
LPCTSTR FormatCode(void* r, CString&) { return Of(r).sCode; }
LPCTSTR FormatDisplay(void* r, CString&) { return Of(r).sDisplay; }
LPCTSTR FormatMobile(void* r, CString&) { return Of(r).sMobile; }
LPCTSTR FormatPhone(void* r, CString&) { return Of(r).sPhone; }
LPCTSTR FormatAddress(void* r, CString&) { return Of(r).GetAddress(); }
LPCTSTR FormatPostalCode(void* r, CString&) { return Of(r).sPostalCode; }
LPCTSTR FormatPackageRule(void* r, CString&) { return Of(r).sPackageNumberRule; }

tagCOLUMN_INFO g_stationColumns[] = {
    {0, Bit(0), L"id", L"ID", 1, 16, FormatId},
    {1, Bit(4), L"code", L"代码", 1, 20, FormatCode},
    {2, Bit(6), L"display", L"名称", 1, 46, FormatDisplay},
    {3, Bit(8), L"mobile", L"手机", 1, 25, FormatMobile},
    {4, Bit(9), L"phone", L"固话", 1, 25, FormatPhone},
    {5, 0, L"address", L"地址", 1, 100, FormatAddress},
    {6, Bit(16), L"postalCode", L"邮编", 1, 22, FormatPostalCode},
    {7, Bit(17), L"packageNumRule", L"包装规则", 1, 100, FormatPackageRule},
};

}  // namespace

CPrintStationList::CPrintStationList()
    : CPrintFilterList(L"StationList", g_stationColumns, static_cast<int>(std::size(g_stationColumns))) {}

CPrintStationList::~CPrintStationList() = default;

void CPrintStationList::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CStation station;
  CopyFilterRecord(station, GetFilterStation());
  station.m_ullMask = pelkprint::AllColumnBits(CStation::GetFieldDefine());
  DrawList(
      pDC, rect, size, &station, [&](CDataManager& data) { return data.StartGetStation(station); },
      [&](CDataManager& data, CDBSmartQuery* query) { return data.GetNextStation(query, station) != 0; });
}
