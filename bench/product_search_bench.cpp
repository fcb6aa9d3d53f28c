// A product search as the cashier types two letters: the search panel's
// query (posted to its worker, the bound LIKE over name, long name, bar code
// and code, at most 100 rows, the list filled on the GUI thread) beside the
// same bound query through a raw prepared sqlite3 statement; on shops of
// 10,000 and 100,000 products. The text matches no product, so both sides
// read the whole table, the worst case of a search.
//
//   BM_SearchPanel/<products>     CWndSearchProduct::PostSearch until its list shows the answer
//   BM_RawSqliteSearch/<products> the statement stepped to its end
//
// The GUI thread waits for the answer as the till's own does, woken by the
// message the search posts (no sleep of the driver's between looks). The
// pairs are interleaved and their ratios printed with the aim, within 2x.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_order_rows.h"
#include "bench/shop_products.h"
#include "cashier/order/wnd_search_product.h"
#include "cashier/tests/support/sale_env.h"
#include "data/data_manager.h"
#include "data/like_pattern.h"
#include "data/records/product.h"
#include "pair_ratio.h"
#include "platform/win/codepage.h"
#include "platform/win/message.h"
#include "testing/temp_program_folder.h"
#include "testing/ui/ui_testing.h"

namespace {

using cashier::tilltest::SaleEnv;

constexpr wchar_t kTyped[] = L"xq";

// The till with its panel; the shop grows or shrinks to the size asked (the
// runs of both sizes are interleaved).
struct Till {
  Till() {
    sale = std::make_unique<SaleEnv>();
    if (sale->Ready() && panel.Create()) panel.Show(POINT{20, 20}, FALSE);
  }
  bool Resize(int size) {
    if (!sale->Ready() || panel.GetSafeHwnd() == nullptr) return false;
    CDataManager& data = sale->Data();
    if (static_cast<int>(ids.size()) > size) {
      CString sql;
      sql.Format(L"DELETE FROM pelkProduct WHERE id>%u", ids[static_cast<size_t>(size) - 1]);
      if (data.ExecSQL(sql) != 0) return false;
      ids.resize(static_cast<size_t>(size));
    }
    data.Begin();
    for (int i = static_cast<int>(ids.size()); i < size; ++i) {
      CProduct p = BenchShopProduct(sale->Station().bid, i);
      if (data.AddProduct(p) != 0) break;
      ids.push_back(p.id);
    }
    data.Commit();
    return static_cast<int>(ids.size()) == size;
  }
  // Pumps the GUI thread until the panel shows its answer, sleeping only
  // until a message arrives.
  bool WaitAnswered() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      pelk::testing::Pump();
      if (panel.IsSearchAnswered()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2, QS_ALLINPUT);
    }
  }
  std::unique_ptr<SaleEnv> sale;
  CWndSearchProduct panel;
  std::vector<UINT> ids;  // the shop's products in the order made
};

std::unique_ptr<Till>& TillHolder() {
  static std::unique_ptr<Till> till;
  return till;
}

void BM_SearchPanel(benchmark::State& state) {
  if (!TillHolder()) TillHolder() = std::make_unique<Till>();
  Till& till = *TillHolder();
  if (!till.Resize(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the shop could not be made");
    return;
  }
  for (auto _ : state) {
    // The empty text empties the tip at once; the search's answer writes it again.
    till.panel.PostSearch(L"");
    till.panel.PostSearch(kTyped);
    if (!till.WaitAnswered()) {
      state.SkipWithError("the search did not answer");
      break;
    }
  }
}

// The raw side: the same columns, rows and statement, prepared once.
class RawShop {
 public:
  explicit RawShop(int size) {
    sqlite3_open(folder_.NativePath("raw.db").c_str(), &db_);
    RawCreateTables(db_, {L"pelkProduct"});
    CProduct p;
    rows = RawInsertRows(db_, "pelkProduct", CProduct::GetFieldDefine(), &p, size,
                         [&](int i) { p = BenchShopProduct(1, i); });
    sqlite3_prepare_v2(
        db_,
        "SELECT id,pName FROM pelkProduct WHERE pDelete=? AND (pName LIKE ? ESCAPE '!' OR "
        "pLongName LIKE ? ESCAPE '!' OR pBarcode LIKE ? ESCAPE '!' OR pCode LIKE ? ESCAPE '!') "
        "LIMIT 100",
        -1, &search_, nullptr);
  }
  ~RawShop() {
    sqlite3_finalize(search_);
    sqlite3_close(db_);
  }
  // The rows found.
  int Search(const wchar_t* text) {
    const std::string pattern = win::ToUtf8(PelkLikeContains(text).c_str());
    sqlite3_bind_int(search_, 1, 0);
    for (int i = 2; i <= 5; ++i) sqlite3_bind_text(search_, i, pattern.c_str(), -1, SQLITE_TRANSIENT);
    int found = 0;
    while (sqlite3_step(search_) == SQLITE_ROW) ++found;
    sqlite3_reset(search_);
    return found;
  }
  int rows = 0;

 private:
  pelk::testing::TempProgramFolder folder_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* search_ = nullptr;
};

void BM_RawSqliteSearch(benchmark::State& state) {
  RawShop raw(static_cast<int>(state.range(0)));
  if (raw.rows != state.range(0)) {
    state.SkipWithError("the shop could not be made");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(raw.Search(kTyped));
}

}  // namespace

BENCHMARK(BM_SearchPanel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const int ret = bench_ratio::RunPairs(argc, argv,
                                        {{"BM_SearchPanel/10000", "BM_RawSqliteSearch/10000", 2},
                                         {"BM_SearchPanel/100000", "BM_RawSqliteSearch/100000", 2}});
  TillHolder().reset();
  return ret;
}
