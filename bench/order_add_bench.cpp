// The order manager's AddOrder of a 20-line order that lowers the salable
// stock, beside the same order insert, line inserts and stock updates through
// raw prepared sqlite3 statements in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench/data_bench_env.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/product.h"
#include "data/schema_statements.h"
#include "database/date_time.h"
#include "database/field_define.h"
#include "operations/order_manager.h"
#include "platform/win/codepage.h"

namespace {

using win::ToUtf8;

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
  order.oStatus = L"WAIT_PAY";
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

void MarkNew(COrder& order) {
  order.id = 0;
  order.m_ullMask = ORDER_COLUMN_ALL & ~ORDER_COLUMN_ID;
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    line->id = 0;
    line->m_ullMask = ORDER_PRODUCT_COLUMN_ALL & ~ORDER_PRODUCT_COLUMN_ID;
  }
}

void BM_OrderManagerAddOrder(benchmark::State& state) {
  DataBenchEnv env;
  COrderManager orders;
  std::vector<UINT> products;
  for (int i = 0; i < kLines; ++i) {
    CProduct product;
    product.pBusinessId = 1;
    product.pName.Format(L"商品 %d", i);
    product.pSalableStock = product.pStock = 1000000;
    product.m_ullMask = PRODUCT_COLUMN_ALL & ~PRODUCT_COLUMN_ID;
    if (env.Data().AddProduct(product) != 0) state.SkipWithError("product failed");
    products.push_back(product.id);
  }
  COrder order;
  FillOrder(order, products);
  for (auto _ : state) {
    MarkNew(order);
    if (orders.AddOrder(order, 1) != 0) state.SkipWithError("add failed");
  }
  state.SetItemsProcessed(state.iterations() * (1 + 2 * kLines));
}

// The raw side: the same tables and columns, statements prepared once.
class RawOrders {
 public:
  RawOrders() {
    sqlite3_open(folder_.NativePath("raw.db").c_str(), &db_);
    const SCHEMA_TABLE* tables = PelkSchemaTables();
    for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
      const CString table(tables[i].table);
      if (table == L"pelkOrder" || table == L"pelkOrderProduct" || table == L"pelkProduct")
        sqlite3_exec(db_, ToUtf8(tables[i].create).c_str(), nullptr, nullptr, nullptr);
    }
    insertOrder_ = PrepareInsert("pelkOrder", COrder::GetFieldDefine());
    insertLine_ = PrepareInsert("pelkOrderProduct", COrderProduct::GetFieldDefine());
    sqlite3_prepare_v2(db_, "UPDATE pelkProduct SET pSalableStock=pSalableStock+? WHERE id=?", -1, &offset_,
                       nullptr);
    for (int i = 0; i < kLines; ++i) {
      sqlite3_exec(db_,
                   "INSERT INTO pelkProduct (pBusinessId,pSalableStock,pStock) VALUES(1,1000000,1000000)",
                   nullptr, nullptr, nullptr);
      products.push_back(static_cast<UINT>(sqlite3_last_insert_rowid(db_)));
    }
  }
  ~RawOrders() {
    for (sqlite3_stmt* s : {insertOrder_, insertLine_, offset_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  bool Add(COrder& order) {
    sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    bool ok = Insert(insertOrder_, &order, COrder::GetFieldDefine());
    order.id = static_cast<UINT>(sqlite3_last_insert_rowid(db_));
    COrderProductList& lines = order.GetOrderProductList();
    for (POSITION pos = lines.GetHeadPosition(); ok && pos;) {
      COrderProduct* line = lines.GetNext(pos);
      line->opOrderId = order.id;
      ok = Insert(insertLine_, line, COrderProduct::GetFieldDefine());
      line->id = static_cast<UINT>(sqlite3_last_insert_rowid(db_));
    }
    for (POSITION pos = lines.GetHeadPosition(); ok && pos;) {
      const COrderProduct* line = lines.GetNext(pos);
      sqlite3_bind_int64(offset_, 1, -static_cast<LONGLONG>(line->opCount));
      sqlite3_bind_int64(offset_, 2, line->opProductId);
      ok = sqlite3_step(offset_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
      sqlite3_reset(offset_);
    }
    sqlite3_exec(db_, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    return ok;
  }

  std::vector<UINT> products;

 private:
  sqlite3_stmt* PrepareInsert(const char* table, const tagFILED_DEFINE* fields) {
    std::string columns, marks;
    for (const tagFILED_DEFINE* e = fields + 1; e->name; ++e) {  // the row id comes from the database
      columns += (columns.empty() ? "" : ",") + ToUtf8(e->name);
      marks += marks.empty() ? "?" : ",?";
    }
    const std::string sql = std::string("INSERT INTO ") + table + " (" + columns + ") VALUES(" + marks + ")";
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    return stmt;
  }

  template <typename T>
  static T& Field(void* record, const tagFILED_DEFINE* e) {
    return QVFieldAt<T>(record, e->place);
  }

  static bool Insert(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* fields) {
    int n = 1;
    char when[32];
    for (const tagFILED_DEFINE* e = fields + 1; e->name; ++e, ++n) {
      switch (e->type) {
        case FIELD_TYPE_ID:
          if (UINT id = Field<UINT>(record, e))
            sqlite3_bind_int64(stmt, n, id);
          else
            sqlite3_bind_null(stmt, n);
          break;
        case FIELD_TYPE_UINT: sqlite3_bind_int64(stmt, n, Field<UINT>(record, e)); break;
        case FIELD_TYPE_DATETIME:
          if (const LONGLONG t = Field<LONGLONG>(record, e))
            sqlite3_bind_text(stmt, n, QVGmDateTimeA(t, when), -1, SQLITE_TRANSIENT);
          else
            sqlite3_bind_null(stmt, n);
          break;
        case FIELD_TYPE_STRING: {
          const std::string text = ToUtf8(Field<CString>(record, e).GetString());
          sqlite3_bind_text(stmt, n, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          break;
        }
        default: sqlite3_bind_int(stmt, n, Field<int>(record, e)); break;
      }
    }
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return ok;
  }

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
BENCHMARK_MAIN();
