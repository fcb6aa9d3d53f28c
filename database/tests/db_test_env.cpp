/*
 * Builds the connect strings that the back-end tests open their databases with. The MariaDB
 * settings are read from the environment into one JSON string, and the ODBC string for the same
 * server is made by parsing that JSON again, so both point at the same server and account. If a
 * setting is missing, the JSON string is empty and the ODBC string is empty too. Both ODBC strings
 * also need a driver name, which is looked up in the system's driver list and then on disk.
 */
#include "database/tests/db_test_env.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win/codepage.h"

namespace dbtest {

std::wstring MysqlConnectString(bool admin) {
  const char* names[] = {"PELK_MYSQL_HOST", "PELK_MYSQL_PORT", "PELK_MYSQL_DATABASE",
                         admin ? "PELK_MYSQL_ADMIN_USER" : "PELK_MYSQL_USER",
                         admin ? "PELK_MYSQL_ADMIN_PASSWORD" : "PELK_MYSQL_PASSWORD"};
  std::string missing;
  // Unset names are gathered first, so one failure lists them all. The function must return before
  // the values are read below, since atoi does not accept null.
  for (const char* name : names)
    if (!getenv(name)) missing += std::string(missing.empty() ? "" : ", ") + name;
  if (!missing.empty()) {
    ADD_FAILURE() << "MariaDB test server not configured (" << missing
                  << " not set): run the tests through tools/test-services run -- <test program>";
    return std::wstring();
  }
  Json::Value root;
  root["host"] = getenv(names[0]);
  root["port"] = atoi(getenv(names[1]));
  root["db"] = getenv(names[2]);
  root["user"] = getenv(names[3]);
  root["pwd"] = getenv(names[4]);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return win::FromUtf8(Json::writeString(writer, root));
}

namespace {

// The ODBC name of a driver: its registered name, or (when the package
// registered none) the path of its library, found where this system keeps it.
std::string OdbcDriver(const std::string& registered, const char* library) {
  std::ifstream ini("/etc/odbcinst.ini");
  std::string line, all;
  while (std::getline(ini, line)) all += line + "\n";
  if (all.find("[" + registered + "]") != std::string::npos) return registered;
  for (const char* root : {"/usr/lib", "/usr/local/lib"}) {
    std::error_code ec;
    // With an error code a missing root folder does not throw; it ends this loop and the search
    // goes on with the next root.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == library) return it->path().string();
    }
  }
  return registered;
}

}  // namespace

std::wstring OdbcMariadbConnectString() {
  const std::wstring json = MysqlConnectString();
  if (json.empty()) return std::wstring();
  Json::Value root;
  Json::Reader().parse(win::ToUtf8(json), root);
  // The braces around the password keep a semicolon in it from ending the value.
  const std::string text =
      "DRIVER={" + OdbcDriver("MariaDB Unicode", "libmaodbc.so") + "};SERVER=" + root["host"].asString() +
      ";PORT=" + std::to_string(root["port"].asInt()) + ";DATABASE=" + root["db"].asString() +
      ";UID=" + root["user"].asString() + ";PWD={" + root["pwd"].asString() + "}";
  return win::FromUtf8(text);
}

std::wstring OdbcSqliteConnectString(const std::wstring& file) {
  return L"DRIVER={" + win::FromUtf8(OdbcDriver("SQLite3", "libsqlite3odbc.so")) + L"};Database=" + file +
         L";Timeout=30000";
}

}  // namespace dbtest
