// The order manager's AddOrder of a 20-line order that lowers the salable
// stock, beside the same order insert, line inserts and stock updates through
// raw prepared sqlite3 statements in one transaction. Aim: within 2x of the
// raw statements, wall time of interleaved repetitions.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/data_bench_env.h"
#include "bench/pair_ratio.h"
#include "bench/raw_order_rows.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/records/product.h"
#include "data/schema_statements.h"
#include "database/date_time.h"
#include "database/field_define.h"
#include "operations/order_manager.h"
#include "platform/win/codepage.h"

namespace {

using win::ToUtf8;

// Both benchmarks time the same 20-line order, which FillOrder builds once before each timed loop.
// One side hands it to COrderManager over the bench environment's data. The other hands it to
// RawOrders, which owns its own database file and prepared statements. Each side first stores 20
// products and passes their ids to FillOrder, since the stock updates find the products by id.
// main then compares the two as a pair.
constexpr int kLines = 20;

void FillOrder(COrder& order, const std::vector<UINT>& products) {
  order.Reset();
  order.oBusinessId = 1;
  order.oCashierId = 2;
  order.cashierGuid = L"C-1";
  order.oStationId = 3;
  order.oStationGuid = L"S-1";
  order.MakeGuid();
  order.MakeOrderNumber(1, 1);
  order.oType = L"COMMON";
  order.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  for (int i = 0; i < kLines; ++i) {
    COrderProduct line;
    line.MakeGuid();
    line.opBusinessId = 1;
    line.opProductId = products[i];
    line.opName.Format(L"商品 %d", i);
    line.opUnit = L"份";
    line.opPrice = line.opProductPrice = 1200 + i;
    line.opCount = 1 + i % 3;
    line.opTotalPrice = line.opPrice * line.opCount;
    order.AddOrderProduct(line);
  }
  UINT count = 0;
  order.RecalcProductPrice(count);
}

void BM_OrderManagerAddOrder(benchmark::State& state) {
  DataBenchEnv env;
  COrderManager orders;
  std::vector<UINT> products;
  for (int i = 0; i < kLines; ++i) {
    CProduct product;
    product.pBusinessId = 1;
    product.pName.Format(L"商品 %d", i);
    // An order takes at most 3 of a product, so this stock lasts 333,333 adds before it reaches
    // zero.
    product.pSalableStock = product.pStock = 1000000;
    product.m_ullMask = ProductCol::kAll & ~ProductCol::id;
    if (env.Data().AddProduct(product) != 0) state.SkipWithError("product failed");
    // Pushed even after a failed add, because FillOrder indexes kLines entries whatever happened
    // here.
    products.push_back(product.id);
  }
  COrder order;
  FillOrder(order, products);
  for (auto _ : state) {
    // The same object is added in every iteration, so it has to be marked new again each time;
    // this is part of the measured time.
    MarkOrderNew(order);
    if (orders.AddOrder(order, 1) != 0) state.SkipWithError("add failed");
  }
  // Rows written per iteration: 1 order, 20 lines and 20 stock updates, 41 in all.
  state.SetItemsProcessed(state.iterations() * (1 + 2 * kLines));
}

// The raw side: the same tables and columns, statements prepared once.
class RawOrders {
 public:
  RawOrders() {
    sqlite3_open(folder_.NativePath("raw.db").c_str(), &db_);
    // The tables must exist before the statements below are prepared, as SQLite resolves table and
    // column names while preparing.
    RawCreateTables(db_, {L"pelkOrder", L"pelkOrderProduct", L"pelkProduct"});
    insertOrder_ = RawPrepareColumns(db_, "pelkOrder", COrder::GetFieldDefine(), true);
    insertLine_ = RawPrepareColumns(db_, "pelkOrderProduct", COrderProduct::GetFieldDefine(), true);
    sqlite3_prepare_v2(db_, "UPDATE pelkProduct SET pSalableStock=pSalableStock+? WHERE id=?", -1, &offset_,
                       nullptr);
    for (int i = 0; i < kLines; ++i) {
      sqlite3_exec(db_,
                   "INSERT INTO pelkProduct (pBusinessId,pSalableStock,pStock) VALUES(1,1000000,1000000)",
                   nullptr, nullptr, nullptr);
      products.push_back(static_cast<UINT>(sqlite3_last_insert_rowid(db_)));
    }
  }
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
  // folder_ is destroyed only after this body, so the file is closed by then.
  ~RawOrders() {
    for (sqlite3_stmt* s : {insertOrder_, insertLine_, offset_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  bool Add(COrder& order) {
    sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    bool ok = RawInsertOrderRows(db_, insertOrder_, insertLine_, order);
    const COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); ok && pos;) {
      const COrderProduct* line = lines.GetNext(pos);
      // The statement adds its first parameter, so a count of 3 is bound as -3.
      sqlite3_bind_int64(offset_, 1, -static_cast<LONGLONG>(line->opCount));
      sqlite3_bind_int64(offset_, 2, line->opProductId);
      // An UPDATE that matches no row still ends in SQLITE_DONE; only the change count shows a
      // missing product. A failure ends the loop and rolls back the order and its lines too.
      ok = sqlite3_step(offset_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
      sqlite3_reset(offset_);
    }
    sqlite3_exec(db_, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    return ok;
  }

  std::vector<UINT> products;

 private:
  pelk::testing::TempProgramFolder folder_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertOrder_ = nullptr;
  sqlite3_stmt* insertLine_ = nullptr;
  sqlite3_stmt* offset_ = nullptr;
};

void BM_RawSqliteAddOrder(benchmark::State& state) {
  RawOrders raw;
  COrder order;
  FillOrder(order, raw.products);
  for (auto _ : state)
    if (!raw.Add(order)) state.SkipWithError("add failed");
  state.SetItemsProcessed(state.iterations() * (1 + 2 * kLines));
}

}  // namespace

BENCHMARK(BM_OrderManagerAddOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteAddOrder)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
  // The names must match the registered functions' names.
  return bench_ratio::RunPairs(argc, argv, {{"BM_OrderManagerAddOrder", "BM_RawSqliteAddOrder", 2}});
}
