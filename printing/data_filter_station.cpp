#include "printing/data_filter_station.h"

#include <iterator>

namespace {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

// sCode (bit 4) and sAddress (bit 15) do not travel.
const tagFILTERKEY kKeys[] = {
    {L"id", Bit(0)},    {L"rid", Bit(1)},      {L"bid", Bit(2)},         {L"guid", Bit(3)},
    {L"name", Bit(5)},  {L"display", Bit(6)},  {L"email", Bit(7)},       {L"mobile", Bit(8)},
    {L"phone", Bit(9)}, {L"country", Bit(10)}, {L"province", Bit(11)},   {L"city", Bit(12)},
    {L"area", Bit(13)}, {L"street", Bit(14)},  {L"postalCode", Bit(16)}, {L"packageNumRule", Bit(17)},
};

}  // namespace

void CStationFilter::SetFilter(const CStation& station) { CopyFilterRecord(m_filterStation, station); }

DWORD CStationFilter::SaveFilter(CMarkup& markup) {
  return SaveKeyedRecord(markup, &m_filterStation, m_filterStation.m_ullWhere, CStation::GetFieldDefine(),
                         kKeys, std::size(kKeys));
}

DWORD CStationFilter::LoadFilter(CMarkup& markup) {
  return LoadKeyedRecord(markup, &m_filterStation, m_filterStation.m_ullWhere, CStation::GetFieldDefine(),
                         kKeys, std::size(kKeys));
}
