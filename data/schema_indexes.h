// The secondary indexes of the local database: the columns the system looks
// rows up by. They are not part of the schema version: every open adds the
// ones a database lacks, so databases of any age gain them once.
#pragma once

#include "platform/win/types.h"

class IQVDataManager;

struct SCHEMA_INDEX {
  LPCTSTR table;
  LPCTSTR name;     // unique in the database (SQLite's names are not per table)
  LPCTSTR columns;  // the column list, as written inside the parentheses
};

// Every index, `count` entries.
const SCHEMA_INDEX* PelkSchemaIndexes(int* count);

// Creates the indexes the database lacks on the given connection record
// (CREATE INDEX IF NOT EXISTS, which SQLite and MariaDB both know). Every
// index is tried; the result is RESULT_OK or the first failure's code.
DWORD PelkCreateSchemaIndexes(IQVDataManager* db, void* info);
