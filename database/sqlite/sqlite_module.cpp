/*
 * Creates SQLite connections; Activate sets the same escape function for ordinary and large
 * strings.
 */
#include "database/sqlite/sqlite_module.h"

#include "database/escape.h"

CDBConnection* CSqliteDBModule::CreateConnection() { return new CSqliteDBConnection(); }

DWORD CSqliteDBModule::Activate() {
  QVSetEscapeString(&QVEscapeDoubleQuotes);
  QVSetEscapeLargeString(&QVEscapeDoubleQuotes);
  return QVDB_OK;
}
