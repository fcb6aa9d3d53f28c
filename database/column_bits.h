// Column bits of a record, found by column name in its column table, so that
// masks and where-bits follow the table rather than hand-kept constants.
#pragma once

#include <cwchar>
#include <initializer_list>

#include "database/field_define.h"
#include "platform/win/types.h"

// The bits of the named columns; a name the table does not hold adds nothing.
inline ULONGLONG ColumnBits(const tagFILED_DEFINE* fields, std::initializer_list<LPCWSTR> names) {
  ULONGLONG bits = 0;
  for (LPCWSTR name : names)
    for (const tagFILED_DEFINE* field = fields; field->name != nullptr; ++field)
      if (std::wcscmp(field->name, name) == 0) bits |= field->bit;
  return bits;
}

// Every column of the table.
inline ULONGLONG AllColumnBits(const tagFILED_DEFINE* fields) {
  ULONGLONG bits = 0;
  for (const tagFILED_DEFINE* field = fields; field->name != nullptr; ++field) bits |= field->bit;
  return bits;
}
