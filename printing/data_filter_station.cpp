/*
 * Carries a station record through the print file as keyed entries only, with no condition
 * element, so both overrides just hand the record, its where mask and the key table to the base
 * class. Loading fills m_filterStation and adds to its where mask, which in turn decides what a
 * later save writes.
 */
#include "printing/data_filter_station.h"

#include <iterator>

#include "data/records/station_columns.h"

namespace {

// sCode and sAddress do not travel.
const tagFILTERKEY kKeys[] = {
    {L"id", StationCol::id},
    {L"rid", StationCol::sRid},
    {L"bid", StationCol::sBusinessId},
    {L"guid", StationCol::sGuid},
    {L"name", StationCol::sName},
    {L"display", StationCol::sDisplay},
    {L"email", StationCol::sEmail},
    {L"mobile", StationCol::sMobile},
    {L"phone", StationCol::sPhone},
    {L"country", StationCol::sCountry},
    {L"province", StationCol::sProvince},
    {L"city", StationCol::sCity},
    {L"area", StationCol::sArea},
    {L"street", StationCol::sStreet},
    {L"postalCode", StationCol::sPostalCode},
    {L"packageNumRule", StationCol::sPackageNumberRule},
};

}  // namespace

void CStationFilter::SetFilter(const CStation& station) { CopyFilterRecord(m_filterStation, station); }

DWORD CStationFilter::SaveFilter(CMarkup& markup) {
  // With the bits of sName and sCode in the where mask, sCode gets no entry, as no key names it.
  return SaveKeyedRecord(markup, &m_filterStation, m_filterStation.m_ullWhere, CStation::GetFieldDefine(),
                         kKeys, std::size(kKeys));
}

DWORD CStationFilter::LoadFilter(CMarkup& markup) {
  return LoadKeyedRecord(markup, &m_filterStation, m_filterStation.m_ullWhere, CStation::GetFieldDefine(),
                         kKeys, std::size(kKeys));
}
