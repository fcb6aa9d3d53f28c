/*
 * Sends a notification filter through the print file in two parts: the record's where columns as
 * keyed entries of the base class, then the sender and time condition as the element "nqc1".
 * Saving and loading share the key and row tables, so a name changed here changes both directions,
 * but no longer matches files written before. The record part goes first both ways, because
 * loading searches the markup forward.
 */
#include "printing/data_filter_notify.h"

#include <iterator>

#include "data/records/notify_columns.h"
#include "printing/data_filter_condition.h"

namespace {

// Keys are the column names.
const tagFILTERKEY kKeys[] = {
    {L"id", NotifyCol::id},
    {L"nType", NotifyCol::nType},
    {L"nDownload", NotifyCol::nDownload},
    {L"nTitle", NotifyCol::nTitle},
    {L"nFrom", NotifyCol::nFrom},
    {L"nFromNumber", NotifyCol::nFromNumber},
    {L"created_at", NotifyCol::created_at},
    {L"updated_at", NotifyCol::updated_at},
};

// The flag takes the place of the column bit, so the value formatting and parsing made for records
// work on the condition struct too.
#define CONDITION_ROW(flag, name, field, type) \
  { flag, name, type, QVDB_FIELD_PLACE(CNotifyQueryCondition1, field), 0 }

const tagFILED_DEFINE kConditionRows[] = {
    CONDITION_ROW(NOTIFY_CONDITION_CUSTOMER, L"customer", customer, FIELD_TYPE_STRING),
    CONDITION_ROW(NOTIFY_CONDITION_START_TIME, L"startTime", startTime, FIELD_TYPE_DATETIME),
    CONDITION_ROW(NOTIFY_CONDITION_END_TIME, L"endTime", endTime, FIELD_TYPE_DATETIME),
    {0, nullptr, 0, 0, 0},
};

}  // namespace

// nSendAt has no key above, so it can order the list but is not written as a where entry.
CNotifyFilter::CNotifyFilter() { SetOrderBy(NotifyCol::nSendAt, 0); }

void CNotifyFilter::SetFilter(const CNotify& notify) { CopyFilterRecord(m_filterNotify, notify); }

DWORD CNotifyFilter::SaveFilter(CMarkup& markup) {
  if (DWORD ret = SaveKeyedRecord(markup, &m_filterNotify, m_filterNotify.m_ullWhere,
                                  CNotify::GetFieldDefine(), kKeys, std::size(kKeys)))
    return ret;
  return SaveFilterCondition(markup, L"nqc1", &m_filterCondition, m_filterCondition.conditionMask,
                             kConditionRows);
}

DWORD CNotifyFilter::LoadFilter(CMarkup& markup) {
  // The keyed entries come from the base elements only; the condition is an element of its own.
  if (DWORD ret = LoadKeyedRecord(markup, &m_filterNotify, m_filterNotify.m_ullWhere,
                                  CNotify::GetFieldDefine(), kKeys, std::size(kKeys)))
    return ret;
  LoadFilterCondition(markup, L"nqc1", &m_filterCondition, m_filterCondition.conditionMask, kConditionRows);
  return 0;
}
