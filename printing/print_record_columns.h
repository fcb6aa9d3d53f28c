// Column bits of the records the print manager reads and writes, found by
// column name in the record's column table so they follow the table.
#pragma once

#include <initializer_list>

#include "database/field_define.h"
#include "platform/win/types.h"

namespace pelkprint {

// The bits of the named columns; a name the table does not hold adds nothing.
inline ULONGLONG ColumnBits(const tagFILED_DEFINE* fields, std::initializer_list<LPCWSTR> names) {
  ULONGLONG bits = 0;
  for (LPCWSTR name : names)
    for (const tagFILED_DEFINE* field = fields; field->name != nullptr; ++field)
      if (wcscmp(field->name, name) == 0) bits |= field->bit;
  return bits;
}

// Every column of the table.
inline ULONGLONG AllColumnBits(const tagFILED_DEFINE* fields) {
  ULONGLONG bits = 0;
  for (const tagFILED_DEFINE* field = fields; field->name != nullptr; ++field) bits |= field->bit;
  return bits;
}

}  // namespace pelkprint
