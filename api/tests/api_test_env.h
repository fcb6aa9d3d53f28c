// The API server on loopback for tests: a program folder with a database
// (SQLite or the test MariaDB), the manager started at a free port, and
// small HTTP clients (libcurl and a raw socket).
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "api/webserver_manager.h"
#include "data/tests/data_test_env.h"

namespace pelk::apitest {

struct Reply {
  int curlCode = -1;  // CURLE_OK (0) when a reply came
  long status = 0;
  std::string head;
  std::string body;
  Json::Value json;  // parsed body (null when it is no JSON)
  int ErrCode() const { return json.isObject() ? json["errCode"].asInt() : -1; }
  std::string ErrMsg() const { return json.isObject() ? json["errMsg"].asString() : std::string(); }
};

struct Request {
  std::string method = "GET";
  std::string body;
  bool sendBody = false;
  std::vector<std::string> headers;
};

// A port nobody listens on at the moment.
int FreePort();
// Sends raw bytes to 127.0.0.1:port and returns all that comes back until the peer closes.
std::string RawExchange(int port, const std::string& bytes);

class ApiEnv {
 public:
  ApiEnv() = default;
  ~ApiEnv();

  // Opens the database, sets pelkapi.port to a free port and, unless routes is
  // given as a test table, serves the library's routes; returns Initialize's result.
  DWORD Start(pelk::datatest::Backend backend = pelk::datatest::kSqlite, const API_ROUTE* routes = nullptr);
  // Limits of the next Start. Tests serve few clients at once, so by default
  // the server gets a few dozen threads (hundreds take seconds to start and
  // stop on a loaded machine); tests of the limits set the server's defaults.
  void SetServerLimits(const ApiServerLimits& limits) { limits_ = limits; }
  void Stop();

  Reply Call(const std::string& pathAndQuery, const Request& request = Request());
  // Logs in and returns the API's token ("" on failure).
  std::string Login(const std::string& user, const std::string& pwd);

  // Seeds a user with a password and a stored cloud token.
  void AddUser(LPCWSTR username, LPCWSTR number, LPCWSTR password, LPCWSTR firstName, LPCWSTR cloudToken);

  int Port() const { return port_; }
  CWebserverManager& Manager() { return *manager_; }
  pelk::datatest::DataEnv& Data() { return data_; }
  std::string ReadFolderFile(const std::string& name) const;

 private:
  pelk::datatest::DataEnv data_;
  std::unique_ptr<CWebserverManager> manager_;
  ApiServerLimits limits_{.connections = 32};
  int port_ = 0;
};

}  // namespace pelk::apitest

namespace pelk::apitest {

constexpr char kClerkPassword[] = "hunter2";
constexpr char kCloudToken[] = "CLOUDTOKEN0123456789";

// Rows of the shared database: 12 stations, 3 cashiers, 2 businesses, the
// users clerk (number E001) and cook, and 2 members (one with point and amount -1).
void SeedRecords(ApiEnv& env);

// One server for a whole suite (a stop of the embedded server takes about
// two seconds), on SQLite, serving the library's and the test routes, with a
// clock the tests move forward.
class ApiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static void AdvanceClock(std::chrono::seconds by) { s_offset += by.count(); }

  static ApiEnv* env_;
  static std::atomic<long long> s_offset;
};

}  // namespace pelk::apitest
