// The CREATE TABLE statements of the local database, in creation order.
#pragma once

#include "platform/win/types.h"

struct SCHEMA_TABLE {
  LPCTSTR table;
  LPCTSTR create;  // SQLite's dialect, as every existing database was made
};

constexpr int PELK_SCHEMA_TABLE_COUNT = 29;
constexpr int PELK_SCHEMA_VERSION = 34;

// PELK_SCHEMA_TABLE_COUNT entries.
const SCHEMA_TABLE* PelkSchemaTables();
