// Where the back-end tests find their databases: an SQLite file in the test's
// program folder, the private MariaDB of tools/test-services, and the SQLite
// ODBC driver.
#pragma once

#include <atomic>
#include <string>

#include "database/connection_manager.h"

namespace dbtest {

// The JSON connect string of the test server from PELK_MYSQL_*; adds a
// gtest failure naming the missing variables when they are not set.
std::wstring MysqlConnectString(bool admin = false);
// An ODBC connect string for an SQLite file through the SQLite3 driver.
std::wstring OdbcSqliteConnectString(const std::wstring& file);
// An ODBC connect string for the test server through the MariaDB driver.
std::wstring OdbcMariadbConnectString();

// Counts the connection events per kind.
class CountingListener : public IQVDataEvent {
 public:
  DWORD OnCreate(void*) override {
    ++created;
    return failCreate.load() ? 1 : 0;
  }
  DWORD OnOpen(void*) override {
    ++opened;
    return 0;
  }
  DWORD OnAfterOpen(void*, int) override {
    ++afterOpen;
    return 0;
  }
  DWORD OnClose(void*) override {
    ++closed;
    return 0;
  }
  std::atomic<int> created{0}, opened{0}, afterOpen{0}, closed{0};
  std::atomic<bool> failCreate{false};
};

}  // namespace dbtest
