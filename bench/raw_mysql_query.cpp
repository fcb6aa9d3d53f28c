/*
 * Prepares one statement and binds its result columns in the constructor, so that Run can be
 * repeated with only parameters, execution and fetching left to do. Each column is fetched as text
 * into a buffer kept in Results, and RawReadTexts turns those texts into the record's fields. A
 * setup that fails leaves stmt_ null, which Ready reports and Run answers with -1.
 */
#include "bench/raw_mysql_query.h"

#include <algorithm>
#include <cstdlib>

#include "bench/raw_order_rows.h"
#include "data/tests/data_test_env.h"

// After the column tables: the client's header names their field types as macros.
#include <mysql.h>

namespace {

// Room for any column of the order tables as text.
constexpr unsigned long kColumnRoom = 1024;

}  // namespace

// Parallel vectors with one entry per column. The binds point into the other three, so none of
// them may be resized once bound.
struct RawMysqlQuery::Results {
  std::vector<MYSQL_BIND> binds;
  std::vector<std::string> buffers;
  std::vector<unsigned long> lengths;
  std::vector<my_bool> nulls;
};

RawMysqlQuery::RawMysqlQuery(const std::string& sql) {
  using pelk::datatest::Env;
  db_ = mysql_init(nullptr);
  if (db_ == nullptr) return;
  // Has to come between mysql_init and the connect to take effect on this connection.
  mysql_options(db_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  if (!mysql_real_connect(db_, Env("PELK_MYSQL_HOST").c_str(), Env("PELK_MYSQL_USER").c_str(),
                          Env("PELK_MYSQL_PASSWORD").c_str(), Env("PELK_MYSQL_DATABASE").c_str(),
                          static_cast<unsigned>(atoi(Env("PELK_MYSQL_PORT").c_str())), nullptr, 0))
    return;
  stmt_ = mysql_stmt_init(db_);
  if (stmt_ == nullptr) return;
  const unsigned columns =
      mysql_stmt_prepare(stmt_, sql.data(), sql.size()) == 0 ? mysql_stmt_field_count(stmt_) : 0;
  results_ = std::make_unique<Results>();
  Results& r = *results_;
  r.binds.assign(columns, MYSQL_BIND{});
  r.buffers.assign(columns, std::string(kColumnRoom, '\0'));
  r.lengths.assign(columns, 0);
  r.nulls.assign(columns, 0);
  for (unsigned i = 0; i < columns; ++i) {
    MYSQL_BIND& b = r.binds[i];
    // Asking for strings makes the client library convert numbers and times to text, so all
    // columns take the same path.
    b.buffer_type = MYSQL_TYPE_STRING;
    b.buffer = r.buffers[i].data();
    b.buffer_length = kColumnRoom - 1;  // a byte left for the end of the text
    b.length = &r.lengths[i];
    b.is_null = &r.nulls[i];
  }
  // A failed prepare and a statement without result columns both arrive here as 0 columns and
  // leave the object not ready.
  if (columns == 0 || mysql_stmt_bind_result(stmt_, r.binds.data()) != 0) {
    mysql_stmt_close(stmt_);
    stmt_ = nullptr;
  }
}

RawMysqlQuery::~RawMysqlQuery() {
  // The statement goes before the connection it belongs to.
  if (stmt_ != nullptr) mysql_stmt_close(stmt_);
  if (db_ != nullptr) mysql_close(db_);
}

// All rows go into the same record, so afterwards it holds the last one.
int RawMysqlQuery::Run(const std::vector<Param>& params, void* record, const tagFILED_DEFINE* fields) {
  if (stmt_ == nullptr) return -1;
  std::vector<MYSQL_BIND> binds(params.size(), MYSQL_BIND{});
  // Sized in full beforehand: the binds keep pointers to its elements until the statement has
  // executed.
  std::vector<long long> numbers(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    MYSQL_BIND& b = binds[i];
    if (const auto* number = std::get_if<long long>(&params[i])) {
      numbers[i] = *number;
      b.buffer_type = MYSQL_TYPE_LONGLONG;
      b.buffer = &numbers[i];
    } else {
      const std::string& text = std::get<std::string>(params[i]);
      b.buffer_type = MYSQL_TYPE_STRING;
      b.buffer = const_cast<char*>(text.data());
      b.buffer_length = text.size();
    }
  }
  if (mysql_stmt_bind_param(stmt_, binds.data()) != 0 || mysql_stmt_execute(stmt_) != 0 ||
      mysql_stmt_store_result(stmt_) != 0)
    return -1;
  Results& r = *results_;
  int rows = 0;
  // A truncated row still counts; its long columns are cut to 1023 bytes.
  for (int rc = mysql_stmt_fetch(stmt_); rc == 0 || rc == MYSQL_DATA_TRUNCATED;
       rc = mysql_stmt_fetch(stmt_)) {
    RawReadTexts(record, fields, [&](int n) -> const char* {
      const size_t i = static_cast<size_t>(n);
      if (r.nulls[i]) return nullptr;
      // The length is that of the whole column value and can exceed the buffer: 5000 puts the
      // terminator at index 1023, 3 puts it at index 3, cutting off what a longer earlier row left
      // behind.
      r.buffers[i][std::min<unsigned long>(r.lengths[i], kColumnRoom - 1)] = '\0';
      return r.buffers[i].c_str();
    });
    ++rows;
  }
  mysql_stmt_free_result(stmt_);
  return rows;
}
