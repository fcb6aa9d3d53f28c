/*
 * Sets up a user and a current business for a sync test, runs a task against the fake cloud and
 * reads back what it sent, stored and logged. The constructor fills uid and bid, which the tests
 * hand to their tasks and which the mark methods fall back on. Log lines are moved out of the base
 * environment into log, so they stay there for later questions.
 */
#include "sync/tests/master_env.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <memory>

#include "sync/calls/service_call.h"

namespace pelk::synctest {

MasterEnv::MasterEnv(pelk::datatest::Backend backend) : SyncEnv(backend) {
  // The cloud is told to accept the same token the user is given next, and the user comes before
  // the business because the business needs its uid.
  Auth().Accept("good");
  uid = AddUser(L"boss", L"pw", L"good", 0, 1);
  bid = AddCurrentBusiness(L"boss", uid);
}

DWORD MasterEnv::Run(CSyncTask& task, CString* error) {
  // The task writes into a local text, so a caller that doesn't want the error can pass null.
  CString text;
  DWORD ret = PelkRunSyncCall(task, 1, text, nullptr, L"test");
  if (error) *error = text;
  for (std::wstring& line : TakeLog()) log.push_back(std::move(line));
  return ret;
}

std::vector<pelk::testing::RecordedRequest> MasterEnv::RequestsTo(const std::string& path) {
  std::vector<pelk::testing::RecordedRequest> found;
  for (const auto& request : Cloud().Requests())
    if (request.path == path) found.push_back(request);
  return found;
}

Json::Value MasterEnv::Parse(const std::string& text) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value();
  return root;
}

Json::Value MasterEnv::Body(const pelk::testing::RecordedRequest& request) { return Parse(request.body); }

LONG MasterEnv::Mark(int row, UINT business) {
  // A business of 0 stands for the current one.
  const UINT id = business ? business : bid;
  return Data().GetSettingLong(&id, row);
}

void MasterEnv::SetMark(int row, LONG value, UINT business) {
  const UINT id = business ? business : bid;
  EXPECT_EQ(Data().SetSettingLong(&id, row, value), 0u);
}

void MasterEnv::RefuseWrites(const char* table, const char* column, const char* value) {
  // Trigger names must be unique within a database, so the count runs on across calls: the first
  // call makes refuse_1 and refuse_2, the next refuse_3 and refuse_4. Two are needed per call
  // because an SQLite trigger covers a single event.
  static int triggers = 0;
  for (const char* when : {"INSERT", "UPDATE"}) {
    CString sql;
    sql.Format(
        L"CREATE TRIGGER refuse_%d BEFORE %S ON %S WHEN NEW.%S='%S' BEGIN SELECT RAISE(ABORT,'refused'); END",
        ++triggers, when, table, column, value);
    EXPECT_EQ(Data().ExecSQL(sql), 0u) << sql.GetString();
  }
}

bool MasterEnv::Logged(const std::wstring& text) {
  // Lines written since the last Run are fetched first, or they would be missed.
  for (std::wstring& line : TakeLog()) log.push_back(std::move(line));
  for (const std::wstring& line : log)
    if (line.find(text) != std::wstring::npos) return true;
  return false;
}

std::string FieldValue(const pelk::testing::RecordedRequest& request, const char* name) {
  const auto* field = request.Field(name);
  return field ? field->value : "";
}

}  // namespace pelk::synctest
