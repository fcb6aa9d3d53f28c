// Writing column tables (included by the records' *_columns.cpp only). A
// column's place is its field's offset in the record; the records derive
// from CQueryFilter, so they are not standard-layout, but they have no
// virtual bases and GCC lays them out predictably, which is all offsetof
// needs here.
#pragma once

#include <cstddef>

#include "database/field_define.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

#define PELK_COLUMN(bitNumber, cls, field, type) \
  { 1ULL << (bitNumber), L## #field, type, static_cast<int>(offsetof(cls, field)), 0 }
#define PELK_COLUMN_END \
  { 0, nullptr, 0, 0, 0 }

// One entry of a column list (data/column_list.h) for the record type that
// the alias Record names where the table is written.
#define PELK_TABLE_COLUMN(bit, field, type) PELK_COLUMN(bit, Record, field, type),
