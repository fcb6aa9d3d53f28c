/*
 * Carries a query condition through the markup as one element with a child per set flag, and reads
 * it back. Both directions walk the same rows up to the null name, so a row added to the table is
 * written and read without a change here.
 */
#include "printing/data_filter_condition.h"

#include "platform/xml/markup.h"
#include "printing/data_filter.h"
#include "printing/data_filter_value.h"

DWORD SaveFilterCondition(CMarkup& markup, LPCTSTR element, const void* condition, ULONGLONG flags,
                          const tagFILED_DEFINE* rows) {
  if (flags == 0) return 0;
  if (!markup.AddElem(element)) return DATA_FILTER_BAD_MARKUP;
  markup.IntoElem();
  CString value;
  for (const tagFILED_DEFINE* row = rows; row->name; ++row)
    if ((flags & row->bit) && FilterFormatKeyValue(condition, *row, value)) markup.AddElem(row->name, value);
  markup.OutOfElem();
  return 0;
}

void LoadFilterCondition(CMarkup& markup, LPCTSTR element, void* condition, ULONGLONG& flags,
                         const tagFILED_DEFINE* rows) {
  flags = 0;
  if (!markup.FindElem(element)) return;
  markup.IntoElem();
  for (const tagFILED_DEFINE* row = rows; row->name; ++row) {
    // Each child from the start: the reader does not depend on the writer's order.
    markup.ResetMainPos();
    if (!markup.FindElem(row->name) || !FilterParseValue(condition, *row, markup.GetData())) continue;
    // Set only after the value was parsed: a missing child leaves its flag clear and its field as
    // it was.
    flags |= row->bit;
  }
  markup.OutOfElem();
}
