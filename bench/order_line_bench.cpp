// One scanned line added to an open order. The order view's save path (the
// line inserted, the order's sums updated and the product's salable stock
// lowered in one transaction, then the grid row and the sums shown) beside
// the same three statements through raw prepared sqlite3 statements in one
// transaction; both on a shop of 10,000 products, each line a different
// product. Every 50 lines the order is closed and a new one started (not
// timed), so that neither side works on an ever longer order.
//
//   BM_OrderViewInsertLine   CDlgOrderMain::InsertOrderProduct on a line built
//                            as a direct scan builds it
//   BM_OrderViewScanLine     CDlgOrderMain::PromptAddOrderProduct(pid, 1): the
//                            scan as a whole (product read, attribute count,
//                            merge search, then the save path)
//   BM_RawSqliteInsertLine   INSERT line, UPDATE order, UPDATE product stock
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_order_rows.h"
#include "bench/shop_products.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "data/data_manager.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/records/product.h"
#include "platform/win/codepage.h"
#include "testing/temp_program_folder.h"

namespace {

using cashier::tilltest::MainScript;
using cashier::tilltest::SaleEnv;

constexpr int kProducts = 10000;
constexpr int kLinesPerOrder = 50;

// The till with its 10,000 products, made once for the program.
struct Shop {
  Shop() {
    sale = std::make_unique<SaleEnv>();
    if (!sale->Ready()) return;
    CDataManager& data = sale->Data();
    data.Begin();
    for (int i = 0; i < kProducts; ++i) {
      CProduct p = BenchShopProduct(sale->Station().bid, i);
      if (data.AddProduct(p) != 0) break;
      products.push_back(p);
    }
    data.Commit();
  }
  bool Ready() const { return sale && sale->Ready() && products.size() == kProducts; }

  std::unique_ptr<SaleEnv> sale;
  std::vector<CProduct> products;
};

// Made on first use and ended by main: its managers' threads must stop before the exit handlers run.
std::unique_ptr<Shop>& ShopHolder() {
  static std::unique_ptr<Shop> shop;
  return shop;
}
Shop& TheShop() {
  if (!ShopHolder()) ShopHolder() = std::make_unique<Shop>();
  return *ShopHolder();
}

// Runs fn inside the logged-in main window's loop with the order view made.
void WithOrderView(benchmark::State& state, const std::function<void(CPelkCashierDlg&, CDlgOrderMain&)>& fn) {
  if (!TheShop().Ready()) {
    state.SkipWithError("the shop could not be made");
    return;
  }
  CPelkCashierDlg dlg;
  MainScript script;
  bool ran = false;
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn() != FALSE && dlg.GetView(VIEW_ORDER) != nullptr; })
      .Then([&] {
        if (auto* view = dynamic_cast<CDlgOrderMain*>(dlg.GetView(VIEW_ORDER))) {
          fn(dlg, *view);
          ran = true;
        }
        return true;
      })
      .End(dlg);
  script.Run(dlg);
  if (!ran) state.SkipWithError("the order view did not come up");
}

// A fresh order in the view, not yet stored (the first line stores it).
void FreshOrder(CDlgOrderMain& view) {
  if (view.IsOrderOpen()) view.CloseOrder();
  view.NewOrder();
}

// The line of a direct scan of the product (no attributes, count 1); the
// order book gives it its owners and state.
COrderProduct ScannedLine(const CProduct& p) {
  COrderProduct line = CDlgOrderMain::MakeDirectLine(p);
  line.MakeGuid();
  return line;
}

void BM_OrderViewInsertLine(benchmark::State& state) {
  WithOrderView(state, [&](CPelkCashierDlg&, CDlgOrderMain& view) {
    const std::vector<CProduct>& products = TheShop().products;
    size_t next = 0;
    int lines = 0;
    for (auto _ : state) {
      if (lines++ % kLinesPerOrder == 0) {
        state.PauseTiming();
        FreshOrder(view);
        state.ResumeTiming();
      }
      COrderProduct line = ScannedLine(products[next++ % products.size()]);
      if (view.InsertOrderProduct(line) != 0) {
        state.SkipWithError("the line was not added");
        break;
      }
    }
  });
  state.SetItemsProcessed(state.iterations());
}

void BM_OrderViewScanLine(benchmark::State& state) {
  WithOrderView(state, [&](CPelkCashierDlg&, CDlgOrderMain& view) {
    const std::vector<CProduct>& products = TheShop().products;
    size_t next = 0;
    int lines = 0;
    for (auto _ : state) {
      if (lines++ % kLinesPerOrder == 0) {
        state.PauseTiming();
        FreshOrder(view);
        state.ResumeTiming();
      }
      const int before = view.GetOrder().GetProductCount();
      view.PromptAddOrderProduct(products[next++ % products.size()].id, 1);
      if (view.GetOrder().GetProductCount() != before + 1) {
        state.SkipWithError("the scan added no line");
        break;
      }
    }
  });
  state.SetItemsProcessed(state.iterations());
}

// The raw side: the till's tables, the same 10,000 products, statements prepared once.
class RawShop {
 public:
  RawShop() {
    sqlite3_open(folder_.NativePath("raw.db").c_str(), &db_);
    RawCreateTables(db_, {L"pelkOrder", L"pelkOrderProduct", L"pelkProduct"});
    insertOrder_ = RawPrepareColumns(db_, "pelkOrder", COrder::GetFieldDefine(), true);
    insertLine_ = RawPrepareColumns(db_, "pelkOrderProduct", COrderProduct::GetFieldDefine(), true);
    sqlite3_stmt* insertProduct = RawPrepareColumns(db_, "pelkProduct", CProduct::GetFieldDefine(), true);
    sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    for (int i = 0; i < kProducts; ++i) {
      CProduct p = BenchShopProduct(1, i);
      if (!RawInsertRecord(insertProduct, &p, CProduct::GetFieldDefine())) break;
      p.id = static_cast<UINT>(sqlite3_last_insert_rowid(db_));
      products.push_back(p);
    }
    sqlite3_exec(db_, "COMMIT TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_finalize(insertProduct);
    // The columns the view's save of an added line writes.
    sqlite3_prepare_v2(db_,
                       "UPDATE pelkOrder SET oIsComplete=?,oSubject=?,oStatus=?,oProductPrice=?,oPrice=?,"
                       "oIsPaid=?,oIsDelivery=?,oIsReceived=?,oModify=? WHERE id=?",
                       -1, &updateOrder_, nullptr);
    sqlite3_prepare_v2(db_, "UPDATE pelkProduct SET pSalableStock=pSalableStock+? WHERE id=?", -1, &offset_,
                       nullptr);
  }
  ~RawShop() {
    for (sqlite3_stmt* s : {insertOrder_, insertLine_, updateOrder_, offset_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  bool Ready() const { return products.size() == kProducts && updateOrder_ && offset_; }

  // A new order row, as the view's first line stores it.
  bool NewOrder() {
    order_.Reset();
    order_.oBusinessId = 1;
    order_.MakeGuid();
    order_.MakeOrderNumber(1, 1);
    order_.oType = L"COMMON";
    order_.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
    MarkOrderNew(order_);
    return RawInsertOrderRows(db_, insertOrder_, insertLine_, order_);
  }

  bool AddLine(const CProduct& p) {
    COrderProduct line;
    line.MakeGuid();
    line.opBusinessId = 1;
    line.opOrderId = order_.id;
    line.opProductId = p.id;
    line.opProductGuid = p.pGuid;
    line.opName = p.pName;
    line.opUnit = p.pUnit;
    line.opProductPrice = line.opPrice = line.opTotalPrice = p.pPrice;
    line.opCount = 1;
    line.opWeights = 100;
    line.opStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
    line.opIsConfirm = 1;
    line.created_at = line.updated_at = std::time(nullptr);
    order_.oProductPrice += line.opTotalPrice;
    order_.oPrice = order_.oProductPrice;
    order_.oSubject = p.pName;
    const std::string subject = win::ToUtf8(order_.oSubject.GetString());

    sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    bool ok = RawInsertRecord(insertLine_, &line, COrderProduct::GetFieldDefine());
    if (ok) {
      int n = 1;
      sqlite3_bind_int(updateOrder_, n++, 0);
      sqlite3_bind_text(updateOrder_, n++, subject.c_str(), static_cast<int>(subject.size()),
                        SQLITE_TRANSIENT);
      sqlite3_bind_text(updateOrder_, n++, "WAIT_PAY", -1, SQLITE_STATIC);
      sqlite3_bind_int64(updateOrder_, n++, order_.oProductPrice);
      sqlite3_bind_int64(updateOrder_, n++, order_.oPrice);
      for (int i = 0; i < 3; ++i) sqlite3_bind_int(updateOrder_, n++, 0);
      sqlite3_bind_int(updateOrder_, n++, 1);
      sqlite3_bind_int64(updateOrder_, n++, order_.id);
      ok = sqlite3_step(updateOrder_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
      sqlite3_reset(updateOrder_);
    }
    if (ok) {
      sqlite3_bind_int64(offset_, 1, -1);
      sqlite3_bind_int64(offset_, 2, p.id);
      ok = sqlite3_step(offset_) == SQLITE_DONE && sqlite3_changes(db_) == 1;
      sqlite3_reset(offset_);
    }
    sqlite3_exec(db_, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    return ok;
  }

  std::vector<CProduct> products;

 private:
  pelk::testing::TempProgramFolder folder_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertOrder_ = nullptr;
  sqlite3_stmt* insertLine_ = nullptr;
  sqlite3_stmt* updateOrder_ = nullptr;
  sqlite3_stmt* offset_ = nullptr;
  COrder order_;
};

void BM_RawSqliteInsertLine(benchmark::State& state) {
  RawShop raw;
  if (!raw.Ready()) {
    state.SkipWithError("the raw shop could not be made");
    return;
  }
  size_t next = 0;
  int lines = 0;
  for (auto _ : state) {
    if (lines++ % kLinesPerOrder == 0) {
      state.PauseTiming();
      const bool made = raw.NewOrder();
      state.ResumeTiming();
      if (!made) {
        state.SkipWithError("the order was not stored");
        break;
      }
    }
    if (!raw.AddLine(raw.products[next++ % raw.products.size()])) {
      state.SkipWithError("the line was not stored");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_OrderViewInsertLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderViewScanLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteInsertLine)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ShopHolder().reset();
  return 0;
}
