// Named column bits from a record's column list. A list is a macro
// LIST(COLUMN) calling COLUMN(bit number, record member, value type) once per
// column in table order; PELK_COLUMN_BITS(Ns, LIST) declares namespace Ns
// with one constant per column, named after its member, and kAll, every
// column. The record's column table is built from the same list
// (PELK_TABLE_COLUMN, data/column_table.h), so a bit is written once.
#pragma once

#include "database/field_define.h"
#include "platform/win/types.h"

#define PELK_COLUMN_BIT(bit, field, type) constexpr ULONGLONG field = 1ULL << (bit);
#define PELK_COLUMN_ALL_BIT(bit, field, type) | (1ULL << (bit))
#define PELK_COLUMN_SUM_BIT(bit, field, type) +(1ULL << (bit))

#define PELK_COLUMN_BITS(Ns, LIST)                                                            \
  namespace Ns {                                                                              \
  LIST(PELK_COLUMN_BIT)                                                                       \
  constexpr ULONGLONG kAll = 0 LIST(PELK_COLUMN_ALL_BIT);                                     \
  static_assert((0 LIST(PELK_COLUMN_SUM_BIT)) == kAll, "two columns of " #Ns " share a bit"); \
  }
