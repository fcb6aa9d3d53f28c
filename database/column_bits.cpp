/*
 * Turns column names into a mask of column bits by walking a column table up to the entry whose
 * name is null.
 */
#include "database/column_bits.h"

#include <cassert>
#include <cwchar>

#include "database/db_log.h"

namespace {

// The match is case-sensitive, and a null table or name finds nothing.
const tagFILED_DEFINE* FindColumn(const tagFILED_DEFINE* fields, LPCWSTR name) {
  for (const tagFILED_DEFINE* field = fields; field && field->name; ++field)
    if (name && std::wcscmp(field->name, name) == 0) return field;
  return nullptr;
}

}  // namespace

bool LookupColumnBits(const tagFILED_DEFINE* fields, std::initializer_list<LPCWSTR> names, ULONGLONG& bits) {
  bits = 0;
  for (LPCWSTR name : names) {
    const tagFILED_DEFINE* field = FindColumn(fields, name);
    if (!field) {
      QVDB_LOG('e', L"ColumnBits", nullptr, "LookupColumnBits", L"no column named %s in the table",
               name ? name : L"(null)");
      // Drops the bits already gathered from names before the missing one.
      bits = 0;
      return false;
    }
    bits |= field->bit;
  }
  return true;
}

ULONGLONG ColumnBits(const tagFILED_DEFINE* fields, std::initializer_list<LPCWSTR> names) {
  ULONGLONG bits = 0;
  // The lookup stays outside the assert, which a release build removes together with its argument.
  [[maybe_unused]] const bool found = LookupColumnBits(fields, names, bits);
  assert(found && "a column name the table does not hold");
  return bits;
}

ULONGLONG AllColumnBits(const tagFILED_DEFINE* fields) {
  ULONGLONG bits = 0;
  for (const tagFILED_DEFINE* field = fields; field && field->name; ++field) bits |= field->bit;
  return bits;
}
