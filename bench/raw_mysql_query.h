// The raw side of the order benchmarks on MariaDB: one statement prepared
// through the client library on the test services' server (PELK_MYSQL_*), its
// parameters bound, its rows fetched as texts and read into records through
// their column tables, as raw_order_rows does on sqlite3.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "database/field_define.h"

struct st_mysql;
struct st_mysql_stmt;

class RawMysqlQuery {
 public:
  using Param = std::variant<long long, std::string>;

  explicit RawMysqlQuery(const std::string& sql);
  ~RawMysqlQuery();
  RawMysqlQuery(const RawMysqlQuery&) = delete;
  RawMysqlQuery& operator=(const RawMysqlQuery&) = delete;

  bool Ready() const { return stmt_ != nullptr; }
  // Runs the statement with the parameters, each row read into the record;
  // the rows read, or -1 when the statement failed.
  int Run(const std::vector<Param>& params, void* record, const tagFILED_DEFINE* fields);

 private:
  struct Results;  // the result's columns, bound once

  st_mysql* db_ = nullptr;
  st_mysql_stmt* stmt_ = nullptr;
  std::unique_ptr<Results> results_;
};
