// The master-data tests' world: the current business with its account user
// holding a token the fake cloud takes, a task run in the wait mode, and the
// requests and rows a run leaves behind.
#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "sync/calls/sync_task.h"
#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {

class MasterEnv : public SyncEnv {
 public:
  explicit MasterEnv(pelk::datatest::Backend backend = pelk::datatest::kSqlite);

  // Runs the task as a waited call: its result, its error text in error.
  DWORD Run(CSyncTask& task, CString* error = nullptr);
  std::vector<pelk::testing::RecordedRequest> RequestsTo(const std::string& path);
  // The JSON body of a request (null when it is none).
  static Json::Value Body(const pelk::testing::RecordedRequest& request);
  static Json::Value Parse(const std::string& text);
  LONG Mark(int row, UINT bid = 0);
  void SetMark(int row, LONG value, UINT bid = 0);
  // Makes the local database refuse to insert or update a row of table whose
  // column holds value, as a full disk or a broken file would.
  void RefuseWrites(const char* table, const char* column, const char* value);
  bool Logged(const std::wstring& text);

  UINT bid = 0;  // the current business
  UINT uid = 0;  // its account user
  std::vector<std::wstring> log;
};

// The form field's value ("" when absent).
std::string FieldValue(const pelk::testing::RecordedRequest& request, const char* name);

}  // namespace pelk::synctest
