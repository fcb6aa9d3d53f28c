// Column bits of a record, found by column name in its column table, for
// callers that hold a column's name rather than its named bit.
#pragma once

#include <initializer_list>

#include "database/field_define.h"
#include "platform/win/types.h"

// The bits of the named columns into bits. A name the table does not hold is
// a fault of the caller: it is logged, bits is 0 and the answer is false, so
// a misspelt name can never pass for "no column".
bool LookupColumnBits(const tagFILED_DEFINE* fields, std::initializer_list<LPCWSTR> names, ULONGLONG& bits);

// The same for names written in code: a name the table does not hold stops a
// debug build; a release build logs it as an error and answers 0.
ULONGLONG ColumnBits(const tagFILED_DEFINE* fields, std::initializer_list<LPCWSTR> names);

// Every column of the table.
ULONGLONG AllColumnBits(const tagFILED_DEFINE* fields);
