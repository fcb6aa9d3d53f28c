// Saving an order of 10 lines with AddOrderEx and loading it back with
// GetOrderEx, beside inserting and reading the same rows through raw
// prepared sqlite3 statements in one transaction. Aim: each within 2x of the
// raw statements, wall time of interleaved repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench/data_bench_env.h"
#include "bench/pair_ratio.h"
#include "bench/raw_order_rows.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/schema_statements.h"
#include "database/date_time.h"
#include "database/field_define.h"
#include "foundation/helpers/time_helpers.h"
#include "platform/win/codepage.h"

namespace {

using win::FromUtf8;
using win::ToUtf8;

constexpr int kLines = 10;

// Builds the order in memory only, before any timing. The API and raw benchmarks both take their
// input from here, so the two sides store the same shape of data: one order row and kLines line
// rows.
void FillOrder(COrder& order) {
  order.Reset();
  order.oBusinessId = 1;
  order.oCashierId = 2;
  order.MakeGuid();
  order.MakeOrderNumber(1, 1);
  order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  order.oRemark = L"table by the window, O'Brien";
  for (int i = 0; i < kLines; ++i) {
    COrderProduct line;
    line.MakeGuid();
    line.opBusinessId = 1;
    line.opProductId = 100 + i;
    line.opName.Format(L"product %d", i);
    line.opUnit = L"pc";
    line.opPrice = line.opProductPrice = 1200 + i;
    // Counts cycle through 1, 2, 3, so totals differ between lines: for i = 4 the price is 1204,
    // the count 2 and the total 2408.
    line.opCount = 1 + i % 3;
    line.opTotalPrice = line.opPrice * line.opCount;
    line.opPackageNumber = L"P1";
    order.AddOrderProduct(line);
  }
  UINT count = 0;
  order.RecalcProductPrice(count);
  order.MakeSubject();
}

// One order object is saved again on each pass. MarkOrderNew runs inside the timed loop, so its
// cost counts towards the save.
void BM_AddOrderEx(benchmark::State& state) {
  DataBenchEnv env;
  COrder order;
  FillOrder(order);
  for (auto _ : state) {
    MarkOrderNew(order);
    if (env.Data().AddOrderEx(order) != 0) state.SkipWithError("save failed");
  }
  // An item is a stored row: the order plus its 10 lines, 11 for each pass.
  state.SetItemsProcessed(state.iterations() * (1 + kLines));
}

// The save happens once, outside the timed loop; each pass then loads that same order by its id.
void BM_GetOrderEx(benchmark::State& state) {
  DataBenchEnv env;
  COrder saved;
  FillOrder(saved);
  MarkOrderNew(saved);
  if (env.Data().AddOrderEx(saved) != 0) state.SkipWithError("save failed");
  COrder order;
  for (auto _ : state) {
    // The record that carries the key and masks also receives the result, so all three are set
    // afresh on each pass.
    order.id = saved.id;
    order.m_ullMask = OrderCol::kAll;
    order.m_ullWhere = OrderCol::id;
    if (env.Data().GetOrderEx(order) != 0 || order.GetProductCount() != kLines)
      state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * (1 + kLines));
}

// The raw side: the same tables, statements prepared once, values bound from
// the records through their column tables.
class RawTables {
 public:
  // The tables have to exist before the statements are prepared, since SQLite compiles a statement
  // against the current schema. The flag is true for the two inserts and false for the selects,
  // whose tail supplies FROM and WHERE.
  RawTables() {
    sqlite3_open(folder_.NativePath("raw.db").c_str(), &db_);
    RawCreateTables(db_, {L"pelkOrder", L"pelkOrderProduct"});
    insertOrder_ = RawPrepareColumns(db_, "pelkOrder", COrder::GetFieldDefine(), true);
    insertLine_ = RawPrepareColumns(db_, "pelkOrderProduct", COrderProduct::GetFieldDefine(), true);
    selectOrder_ =
        RawPrepareColumns(db_, "pelkOrder", COrder::GetFieldDefine(), false, " FROM pelkOrder WHERE id=?");
    selectLines_ = RawPrepareColumns(db_, "pelkOrderProduct", COrderProduct::GetFieldDefine(), false,
                                     " FROM pelkOrderProduct WHERE opOrderId=?");
  }
  ~RawTables() {
    // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is
    // still open. Finalizing a null statement does nothing.
    for (sqlite3_stmt* s : {insertOrder_, insertLine_, selectOrder_, selectLines_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  // One transaction covers all 11 inserts, so they share a single commit instead of paying for one
  // each; a failed insert rolls back the whole order.
  bool Save(COrder& order) {
    sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    const bool ok = RawInsertOrderRows(db_, insertOrder_, insertLine_, order);
    sqlite3_exec(db_, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    return ok;
  }

  // Returns false when no order row has this id, before the line list is touched.
  bool Load(COrder& order) {
    sqlite3_bind_int64(selectOrder_, 1, order.id);
    const bool found = sqlite3_step(selectOrder_) == SQLITE_ROW;
    if (found) RawReadRecord(selectOrder_, &order, COrder::GetFieldDefine());
    // Resetting ends the read and lets the next call bind again. It comes after RawReadRecord
    // because column text pointers do not outlive the reset, and before the early return so that
    // both paths do it.
    sqlite3_reset(selectOrder_);
    if (!found) return false;
    // The caller reuses one record; without this a second pass would hold 20 lines and fail the
    // count check.
    order.ClearOrderProductList();
    sqlite3_bind_int64(selectLines_, 1, order.id);
    COrderProduct line;
    while (sqlite3_step(selectLines_) == SQLITE_ROW) {
      RawReadRecord(selectLines_, &line, COrderProduct::GetFieldDefine());
      order.AddOrderProduct(line);
    }
    sqlite3_reset(selectLines_);
    return true;
  }

 private:
  // Destroyed only after the destructor body has closed the database file inside it.
  pelk::testing::TempProgramFolder folder_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertOrder_ = nullptr;
  sqlite3_stmt* insertLine_ = nullptr;
  sqlite3_stmt* selectOrder_ = nullptr;
  sqlite3_stmt* selectLines_ = nullptr;
};

void BM_RawSqliteSave(benchmark::State& state) {
  RawTables raw;
  COrder order;
  FillOrder(order);
  for (auto _ : state)
    if (!raw.Save(order)) state.SkipWithError("save failed");
  state.SetItemsProcessed(state.iterations() * (1 + kLines));
}

void BM_RawSqliteLoad(benchmark::State& state) {
  RawTables raw;
  COrder saved;
  FillOrder(saved);
  // Gives saved the row id that each pass looks up.
  raw.Save(saved);
  COrder order;
  for (auto _ : state) {
    order.id = saved.id;
    if (!raw.Load(order) || order.GetProductCount() != kLines) state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * (1 + kLines));
}

}  // namespace

BENCHMARK(BM_AddOrderEx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetOrderEx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteLoad)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
  // The strings repeat the registered function names, so renaming a benchmark means changing them
  // here too.
  return bench_ratio::RunPairs(
      argc, argv, {{"BM_AddOrderEx", "BM_RawSqliteSave", 2}, {"BM_GetOrderEx", "BM_RawSqliteLoad", 2}});
}
