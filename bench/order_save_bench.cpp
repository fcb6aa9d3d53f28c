// Saving an order of 10 lines with AddOrderEx and loading it back with
// GetOrderEx, beside inserting and reading the same rows through raw
// prepared sqlite3 statements in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench/data_bench_env.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/schema_statements.h"
#include "database/date_time.h"
#include "database/field_define.h"
#include "foundation/helpers/time_helpers.h"
#include "platform/win/codepage.h"

namespace {

using win::FromUtf8;
using win::ToUtf8;

constexpr int kLines = 10;

void FillOrder(COrder& order) {
  order.Reset();
  order.oBusinessId = 1;
  order.oCashierId = 2;
  order.MakeGuid();
  order.MakeOrderNumber(1, 1);
  order.oStatus = L"WAIT_PAY";
  order.oRemark = L"table by the window, O'Brien";
  for (int i = 0; i < kLines; ++i) {
    COrderProduct line;
    line.MakeGuid();
    line.opBusinessId = 1;
    line.opProductId = 100 + i;
    line.opName.Format(L"product %d", i);
    line.opUnit = L"pc";
    line.opPrice = line.opProductPrice = 1200 + i;
    line.opCount = 1 + i % 3;
    line.opTotalPrice = line.opPrice * line.opCount;
    line.opPackageNumber = L"P1";
    order.AddOrderProduct(line);
  }
  UINT count = 0;
  order.RecalcProductPrice(count);
  order.MakeSubject();
}

// Every column but the row id, as a new order and new lines are saved.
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

void BM_AddOrderEx(benchmark::State& state) {
  DataBenchEnv env;
  COrder order;
  FillOrder(order);
  for (auto _ : state) {
    MarkNew(order);
    if (env.Data().AddOrderEx(order) != 0) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * (1 + kLines));
}

void BM_GetOrderEx(benchmark::State& state) {
  DataBenchEnv env;
  COrder saved;
  FillOrder(saved);
  MarkNew(saved);
  if (env.Data().AddOrderEx(saved) != 0) state.SkipWithError("save failed");
  COrder order;
  for (auto _ : state) {
    order.id = saved.id;
    order.m_ullMask = ORDER_COLUMN_ALL;
    order.m_ullWhere = ORDER_COLUMN_ID;
    if (env.Data().GetOrderEx(order) != 0 || order.GetProductCount() != kLines)
      state.SkipWithError("load failed");
  }
  state.SetItemsProcessed(state.iterations() * (1 + kLines));
}

// The raw side: the same tables, statements prepared once, values bound from
// the records through their column tables.
class RawTables {
 public:
  RawTables() {
    sqlite3_open(folder_.NativePath("raw.db").c_str(), &db_);
    const SCHEMA_TABLE* tables = PelkSchemaTables();
    for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
      const CString table(tables[i].table);
      if (table == L"pelkOrder" || table == L"pelkOrderProduct")
        sqlite3_exec(db_, ToUtf8(tables[i].create).c_str(), nullptr, nullptr, nullptr);
    }
    insertOrder_ = Prepare("INSERT INTO pelkOrder", COrder::GetFieldDefine(), true);
    insertLine_ = Prepare("INSERT INTO pelkOrderProduct", COrderProduct::GetFieldDefine(), true);
    selectOrder_ = Prepare("SELECT", COrder::GetFieldDefine(), false, " FROM pelkOrder WHERE id=?");
    selectLines_ =
        Prepare("SELECT", COrderProduct::GetFieldDefine(), false, " FROM pelkOrderProduct WHERE opOrderId=?");
  }
  ~RawTables() {
    for (sqlite3_stmt* s : {insertOrder_, insertLine_, selectOrder_, selectLines_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  bool Save(COrder& order) {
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
    sqlite3_exec(db_, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    return ok;
  }

  bool Load(COrder& order) {
    sqlite3_bind_int64(selectOrder_, 1, order.id);
    const bool found = sqlite3_step(selectOrder_) == SQLITE_ROW;
    if (found) Read(selectOrder_, &order, COrder::GetFieldDefine());
    sqlite3_reset(selectOrder_);
    if (!found) return false;
    order.ClearOrderProductList();
    sqlite3_bind_int64(selectLines_, 1, order.id);
    COrderProduct line;
    while (sqlite3_step(selectLines_) == SQLITE_ROW) {
      Read(selectLines_, &line, COrderProduct::GetFieldDefine());
      order.AddOrderProduct(line);
    }
    sqlite3_reset(selectLines_);
    return true;
  }

 private:
  sqlite3_stmt* Prepare(const char* verb, const tagFILED_DEFINE* table, bool insert, const char* tail = "") {
    std::string columns, marks;
    for (const tagFILED_DEFINE* e = table; e->name; ++e) {
      if (insert && e == table) continue;  // the row id comes from the database
      columns += (columns.empty() ? "" : ",") + ToUtf8(e->name);
      marks += marks.empty() ? "?" : ",?";
    }
    std::string sql =
        std::string(verb) + (insert ? " (" + columns + ") VALUES(" + marks + ")" : " " + columns + tail);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    return stmt;
  }

  template <typename T>
  static T& Field(void* record, const tagFILED_DEFINE* e) {
    return QVFieldAt<T>(record, e->place);
  }

  bool Insert(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* table) {
    int n = 1;
    char when[32];
    for (const tagFILED_DEFINE* e = table + 1; e->name; ++e, ++n) {
      switch (e->type) {
        case FIELD_TYPE_ID:
          if (UINT id = Field<UINT>(record, e))
            sqlite3_bind_int64(stmt, n, id);
          else
            sqlite3_bind_null(stmt, n);
          break;
        case FIELD_TYPE_UINT: sqlite3_bind_int64(stmt, n, Field<UINT>(record, e)); break;
        case FIELD_TYPE_DATETIME: {
          if (const LONGLONG t = Field<LONGLONG>(record, e))
            sqlite3_bind_text(stmt, n, QVGmDateTimeA(t, when), -1, SQLITE_TRANSIENT);
          else
            sqlite3_bind_null(stmt, n);
          break;
        }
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

  static void Read(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* table) {
    int n = 0;
    for (const tagFILED_DEFINE* e = table; e->name; ++e, ++n) {
      switch (e->type) {
        case FIELD_TYPE_DATETIME:
          Field<LONGLONG>(record, e) =
              PELKStrToTimeA(reinterpret_cast<const char*>(sqlite3_column_text(stmt, n)), TRUE);
          break;
        case FIELD_TYPE_STRING: {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, n));
          Field<CString>(record, e) = FromUtf8(text ? text : "").c_str();
          break;
        }
        default: Field<int>(record, e) = sqlite3_column_int(stmt, n); break;
      }
    }
  }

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
BENCHMARK_MAIN();
