// Result codes of the database layer; every back end returns the same list.
#pragma once

#include "platform/win/types.h"

enum : DWORD {
  QVDB_OK = 0,         // success
  QVDB_FAILED = 1,     // statement failed, no connection, release failure
  QVDB_NO_MODULE = 2,  // no module of that name
  QVDB_CONNECT_FAILED = 3,
  QVDB_EXISTS = 4,       // already exists or already open
  QVDB_NO_ROW = 5,       // no row, or no row changed
  QVDB_BAD_CONNECT = 6,  // invalid connect string
};
