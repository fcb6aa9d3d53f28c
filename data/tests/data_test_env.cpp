/*
 * Gives the data tests a program folder with its own ini, the managers opened on it and a record
 * of their log lines. A test environment first sets up configuration and log capture; opening it
 * writes the ini, loads it and only then creates the data manager. The free functions read the
 * server's details from environment variables and clear its tables through the shared connection
 * layer, before a data manager is opened.
 */
#include "data/tests/data_test_env.h"

#include "data/pay_follow_ups.h"

#include <cstdlib>

#include "data/schema_statements.h"
#include "database/connection_manager.h"
#include "database/smart_query.h"
#include "testing/file_helpers.h"

namespace pelk::datatest {

std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

bool HaveMysql() { return !Env("PELK_MYSQL_PORT").empty(); }

std::set<std::wstring> FirstColumnTexts(LPCTSTR sql) {
  std::set<std::wstring> texts;
  // A failed select gives an empty set, and the set also drops duplicates and row order.
  CDBSmartQuery query(L"test", QUERY_QUIET, QUERY_NOT_NESTED);
  if (query.Select(sql) != 0) return texts;
  for (; query.HasData(); query.MoveNext()) {
    CString text;
    query.GetString(0, text);
    texts.insert(text.GetString());
  }
  return texts;
}

void ClearMysqlDatabase() {
  IQVDataManager* db = IQVDataManager::GetInstance();
  db->SetDataEvent(nullptr);
  db->Initialize(L"mysql");
  const std::string connect = "{\"host\":\"" + Env("PELK_MYSQL_HOST") +
                              "\",\"port\":" + Env("PELK_MYSQL_PORT") + ",\"db\":\"" +
                              Env("PELK_MYSQL_DATABASE") + "\",\"user\":\"" + Env("PELK_MYSQL_USER") +
                              "\",\"pwd\":\"" + Env("PELK_MYSQL_PASSWORD") + "\"}";
  db->SetConnectString(L"mysql", CString(connect.c_str()));
  // With the checks off, tables that refer to each other can be dropped in any order.
  db->Execute(L"SET FOREIGN_KEY_CHECKS=0");
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
    CString sql;
    sql.Format(L"DROP TABLE IF EXISTS %s", tables[i].table);
    db->Execute(sql);
  }
  // These two tables are not in the schema list, so they are dropped by name.
  for (const wchar_t* table : {kPayFollowUpTable, kPayFollowUpBookedTable}) {
    CString sql;
    sql.Format(L"DROP TABLE IF EXISTS %s", table);
    db->Execute(sql);
  }
  db->Cleanup();
}

DataEnv::DataEnv() {
  config_ = std::make_unique<CConfigManager>();
  log_ = std::make_unique<CLogManager>();
  logCallback_ = log_->AddLogCallback(&DataEnv::OnLog, this);
}

DataEnv::~DataEnv() {
  // The data manager closes first, while its log lines can still be captured. The callback goes
  // before the log manager, as it holds a pointer to this object.
  if (data_) data_->Cleanup();
  data_.reset();
  log_->RemoveLogCallback(logCallback_);
  log_.reset();
  config_.reset();
}

int DataEnv::OnLog(void* self, char, LPCWSTR, const void*, LPCWSTR function, int, LPCWSTR text) {
  auto* env = static_cast<DataEnv*>(self);
  // The lock lets lines arrive from several threads while a test reads them. Each is stored as the
  // function name, a blank and the text, with a null part taken as empty.
  std::lock_guard<std::mutex> lock(env->logMutex_);
  env->lines_.push_back(std::wstring(function ? function : L"") + L" " + (text ? text : L""));
  return 0;
}

std::vector<std::wstring> DataEnv::TakeLog() {
  std::lock_guard<std::mutex> lock(logMutex_);
  return std::move(lines_);
}

// Searches only the lines that TakeLog has not yet taken away.
bool DataEnv::LogContains(const std::wstring& text) {
  std::lock_guard<std::mutex> lock(logMutex_);
  for (const auto& line : lines_)
    if (line.find(text) != std::wstring::npos) return true;
  return false;
}

DWORD DataEnv::Open(Backend backend, const std::string& extraIni) {
  std::string ini;
  if (backend == kMysql) {
    ini = "[database]\nmodule=mysql\n[mysql]\nhost=" + Env("PELK_MYSQL_HOST") + ":" + Env("PELK_MYSQL_PORT") +
          "\ndb=" + Env("PELK_MYSQL_DATABASE") + "\nuser=" + Env("PELK_MYSQL_USER") +
          "\npwd=" + Env("PELK_MYSQL_PASSWORD") + "\n";
  } else {
    ini = "[database]\nmodule=sqlite\n";
  }
  // The extra lines follow the last section, so a key without a header of its own lands in [mysql]
  // or [database].
  return OpenRaw(ini + extraIni);
}

DWORD DataEnv::OpenRaw(const std::string& ini) {
  pelk::testing::WriteFile(folder_.NativePath("pelkdesk.ini"), ini);
  // The ini has to be on disk before the configuration is initialised, and that before the data
  // manager.
  config_->Initialize();
  data_ = std::make_unique<CDataManager>();
  return data_->Initialize();
}

void DataEnv::Close() {
  if (data_) data_->Cleanup();
}

DWORD DataEnv::Reopen() {
  // Cleanup is called explicitly because the assignment below builds the new manager before
  // destroying the old one. An earlier Open is required, as the pointer is used unchecked.
  data_->Cleanup();
  data_ = std::make_unique<CDataManager>();
  return data_->Initialize();
}

}  // namespace pelk::datatest
