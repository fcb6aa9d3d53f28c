// The query condition element of the order and notification filters ("oqc1",
// "nqc1"): one child per set flag, described by rows whose bit is the flag.
#pragma once

#include "database/field_define.h"
#include "platform/win/types.h"

class CMarkup;

// Adds the element with the children whose flag is set, in row order; nothing
// when no flag is set. 0, or DATA_FILTER_BAD_MARKUP when it cannot be added.
DWORD SaveFilterCondition(CMarkup& markup, LPCTSTR element, const void* condition, ULONGLONG flags,
                          const tagFILED_DEFINE* rows);
// Clears the flags; when the element is found (searching forward), reads each
// child that is present into the condition and sets its flag.
void LoadFilterCondition(CMarkup& markup, LPCTSTR element, void* condition, ULONGLONG& flags,
                         const tagFILED_DEFINE* rows);
