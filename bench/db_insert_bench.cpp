// Inserting 10,000 rows in one transaction through the database layer (bound
// statements built from the column table, run by query objects) beside the
// same rows through raw prepared sqlite3 statements. Aim: within 2x of the
// raw statements, wall time of interleaved repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/pair_ratio.h"
#include "database/bound_statement.h"
#include "database/connection_manager.h"
#include "database/field_define.h"
#include "database/query_filter.h"
#include "database/smart_query.h"
#include "database/statement_builder.h"
#include "platform/win/cstring.h"

namespace {

// Fills the same item table in two ways, through CDBSmartQuery with bound statements and through
// plain sqlite3 calls, and reports the two as a pair. Each side sets up its own temporary file
// before timing and removes it afterwards. The table is kept between passes, so both sides grow by
// 10,000 rows a pass, each pass in one transaction.
constexpr int kRows = 10000;
const char kDdl[] =
    "CREATE TABLE item (id INTEGER PRIMARY KEY AUTOINCREMENT, iCount INTEGER, iBalance BIGINT, iName "
    "VARCHAR(64), "
    "created_at DATETIME, iPrice REAL)";

struct Row : CQueryFilter {
  UINT id = 0;
  int count = 0;
  LONGLONG balance = 0;
  CString name;
  LONGLONG created = 0;
  float price = 0;
};

// Ties each column to a Row member and a mask bit; a mask of 2 | 8 stands for iCount and iName.
const tagFILED_DEFINE kTable[] = {
    {1, L"id", FIELD_TYPE_ID, QVDB_FIELD_PLACE(Row, id), 0},
    {2, L"iCount", FIELD_TYPE_INT, QVDB_FIELD_PLACE(Row, count), 0},
    {4, L"iBalance", FIELD_TYPE_INT64, QVDB_FIELD_PLACE(Row, balance), 0},
    {8, L"iName", FIELD_TYPE_STRING, QVDB_FIELD_PLACE(Row, name), 0},
    {16, L"created_at", FIELD_TYPE_DATETIME, QVDB_FIELD_PLACE(Row, created), 0},
    {32, L"iPrice", FIELD_TYPE_FLOAT, QVDB_FIELD_PLACE(Row, price), 0},
    {0, nullptr, 0, 0, 0},
};

std::string TempFile(const char* name) {
  // An empty TMPDIR counts as unset, and the process id keeps concurrent runs apart: process 42
  // without TMPDIR gets /tmp/pelk-bench-raw-42.db for the raw side.
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".db";
}

void BM_LayerInsert(benchmark::State& state) {
  const std::string path = TempFile("pelk-bench-layer");
  IQVDataManager* manager = IQVDataManager::GetInstance();
  manager->Initialize(L"sqlite");
  std::wstring wide(path.begin(), path.end());
  manager->SetConnectString(L"sqlite", wide.c_str());
  // sizeof counts the terminating null, so the 1 taken off keeps it out of the wide string.
  manager->Execute(std::wstring(kDdl, kDdl + sizeof(kDdl) - 1).c_str());
  Row row;
  row.name = L"product O'Brien";
  CDBStatement st;
  for (auto _ : state) {
    CDBSmartQuery q(L"bench::Insert", TRUE);
    q.Begin();
    for (int i = 0; i < kRows; ++i) {
      row.count = i;
      row.balance = -i * 100LL;
      row.created = 1700000000 + i;
      row.price = i * 0.5f;
      // The text below is appended with +=, so without the Clear each row's statement would pile
      // onto the last one.
      st.Clear();
      st += L"INSERT INTO item";
      // The mask leaves out bit 1, the id, so SQLite assigns the key itself.
      QVBindInsertMask(st, &row, 2 | 4 | 8 | 16 | 32, kTable);
      if (q.Execute(st) != 0) state.SkipWithError("insert failed");
    }
    q.Commit();
  }
  manager->Cleanup();
  unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RawSqliteInsert(benchmark::State& state) {
  const std::string path = TempFile("pelk-bench-raw");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, kDdl, nullptr, nullptr, nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Prepared once a pass, inside the timing, then run 10,000 times with new values.
    sqlite3_prepare_v2(db, "INSERT INTO item (iCount,iBalance,iName,created_at,iPrice) VALUES(?,?,?,?,?)", -1,
                       &stmt, nullptr);
    char when[32];
    for (int i = 0; i < kRows; ++i) {
      time_t t = 1700000000 + i;
      struct tm tm;
      gmtime_r(&t, &tm);
      strftime(when, sizeof(when), "%Y-%m-%d %H:%M:%S", &tm);
      sqlite3_bind_int(stmt, 1, i);
      sqlite3_bind_int64(stmt, 2, -i * 100LL);
      sqlite3_bind_text(stmt, 3, "product O'Brien", -1, SQLITE_STATIC);
      // SQLITE_STATIC makes SQLite keep the pointer and not copy the text, so the buffer must stay
      // unchanged until the step is done; the next row rewrites it only after the reset.
      sqlite3_bind_text(stmt, 4, when, -1, SQLITE_STATIC);
      sqlite3_bind_double(stmt, 5, i * 0.5);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("insert failed");
      // A stepped statement must be reset before its parameters can be bound again.
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  unlink(path.c_str());
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_LayerInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteInsert)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
  return bench_ratio::RunPairs(argc, argv, {{"BM_LayerInsert", "BM_RawSqliteInsert", 2}});
}
