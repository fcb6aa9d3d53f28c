// Column tables: one entry per column of a record's table, closed by an
// entry whose name is null. Builders and the row reader visit entries in
// array order.
#pragma once

#include <cstddef>

#include "platform/win/types.h"

enum {
  FIELD_TYPE_INT = 0,       // int
  FIELD_TYPE_UINT = 1,      // UINT
  FIELD_TYPE_INT64 = 2,     // LONGLONG
  FIELD_TYPE_BOOL = 3,      // int flag
  FIELD_TYPE_STRING = 4,    // CString
  FIELD_TYPE_DATETIME = 5,  // LONGLONG seconds since 1970 (UTC)
  FIELD_TYPE_ID = 6,        // UINT row id, 0 = none (null)
  FIELD_TYPE_ID64 = 7,      // ULONGLONG id, 0 = none (null)
  FIELD_TYPE_FLOAT = 8,     // float
  FIELD_TYPE_LONG = 9,      // LONG
  FIELD_TYPE_ULONG = 10,    // ULONG
  FIELD_TYPE_BLOB = 11,     // QVDB_BLOB_FIELD
  FIELD_TYPE_STREAM = 12,   // CQVStream
};

struct tagFILED_DEFINE {
  ULONGLONG bit;  // the column's bit in the column mask and the where mask
  LPCTSTR name;   // column name as written into SQL; null ends the table
  int type;       // FIELD_TYPE_*
  int place;      // byte offset of the field in the record object
  int def;        // default value of the column (not read by the layer)
};
typedef tagFILED_DEFINE FILED_DEFINE;

// The field at byte offset `place` (a column entry's `place`) of a record.
template <typename T>
T& QVFieldAt(void* record, int place) {
  return *reinterpret_cast<T*>(static_cast<char*>(record) + place);
}
template <typename T>
const T& QVFieldAt(const void* record, int place) {
  return *reinterpret_cast<const T*>(static_cast<const char*>(record) + place);
}

// The record field of a FIELD_TYPE_BLOB column: the caller's buffer.
struct QVDB_BLOB_FIELD {
  int capacity;  // bytes
  DWORD reserved;
  void* buffer;
};

// The `place` of a record field. Records derive from CQueryFilter and hold
// CString members, so they are not standard-layout; GCC still lays them out
// plainly (no virtual bases), which is what offsetof needs here.
#define QVDB_FIELD_PLACE(type, member)                                                                    \
  ([]() constexpr {                                                                                       \
    _Pragma("GCC diagnostic push") _Pragma(                                                               \
        "GCC diagnostic ignored \"-Winvalid-offsetof\"") return static_cast<int>(offsetof(type, member)); \
    _Pragma("GCC diagnostic pop")                                                                         \
  }())
