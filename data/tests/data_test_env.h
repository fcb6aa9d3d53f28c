// A program folder with "pelkdesk.ini", the configuration and data managers
// opened on it, and a capture of the log lines.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "testing/temp_program_folder.h"

namespace pelk::datatest {

enum Backend { kSqlite, kMysql };

// A variable of the environment ("" when unset).
std::string Env(const char* name);
// True when the test services exported a MariaDB server.
bool HaveMysql();
// The first column of every row `sql` gives on the calling thread's
// connection (empty when the statement fails).
std::set<std::wstring> FirstColumnTexts(LPCTSTR sql);
// Drops every table of the test database.
void ClearMysqlDatabase();

class DataEnv {
 public:
  DataEnv();
  ~DataEnv();

  // Writes the ini for the back end (extra lines appended) and initialises
  // the data manager; returns its Initialize result.
  DWORD Open(Backend backend, const std::string& extraIni = "");
  DWORD OpenRaw(const std::string& ini);
  // Closes every connection; Open again reconnects with the same ini.
  void Close();
  DWORD Reopen();

  CDataManager& Data() { return *data_; }
  CConfigManager& Config() { return *config_; }
  const pelk::testing::TempProgramFolder& Folder() const { return folder_; }

  // Log lines captured since the last call (all levels).
  std::vector<std::wstring> TakeLog();
  bool LogContains(const std::wstring& text);

 private:
  static int OnLog(void* self, char level, LPCWSTR cls, const void* object, LPCWSTR function, int line,
                   LPCWSTR text);

  pelk::testing::TempProgramFolder folder_;
  std::unique_ptr<CConfigManager> config_;
  std::unique_ptr<CLogManager> log_;
  std::unique_ptr<CDataManager> data_;
  DWORD logCallback_ = 0;
  std::mutex logMutex_;
  std::vector<std::wstring> lines_;
};

}  // namespace pelk::datatest
