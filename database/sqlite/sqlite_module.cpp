#include "database/sqlite/sqlite_module.h"

#include "database/escape.h"

CDBConnection* CSqliteDBModule::CreateConnection() { return new CSqliteDBConnection(); }

void CSqliteDBModule::FreeConnection(CDBConnection** connection) {
  if (!connection || !*connection) return;
  delete *connection;
  *connection = nullptr;
}

DWORD CSqliteDBModule::Activate() {
  QVSetEscapeString(&QVEscapeDoubleQuotes);
  QVSetEscapeLargeString(&QVEscapeDoubleQuotes);
  return QVDB_OK;
}
