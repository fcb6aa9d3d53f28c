// The migration steps of the local database: step n takes a database of
// schema version n to version n + 1.
#pragma once

#include "platform/win/types.h"

enum MIGRATION_KIND { ADD_COLUMN, CREATE_TABLE, RUN_SQL };

struct MIGRATION_ITEM {
  int step;
  MIGRATION_KIND kind;
  LPCTSTR table;  // the table altered or created (null for RUN_SQL)
  LPCTSTR text;   // the column definition, or the statement to run
};

// Every statement of every step, in order.
const MIGRATION_ITEM* PelkMigrationSteps(int* count);
