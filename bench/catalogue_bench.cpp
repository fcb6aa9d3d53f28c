// The product list of a generated catalogue (2,000 products, or as many as
// PELK_BENCH_PRODUCTS says, with 3 attributes of 3 options each, pages of
// 100) synced into a SQLite file on disk against the fake cloud: the first
// sync into an empty catalogue (every image fetched and written), and the
// sync again with the products and their images in place; beside inserting
// the same rows through raw prepared sqlite3 statements with one transaction
// per page, as the sync commits them. Each sync also times the pages as the cloud is asked for them:
// the cost a product of the last 2,000 against that of the first 2,000 shows
// whether the cost grows with what is already stored.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/records/product.h"
#include "data/records/product_attribute.h"
#include "data/records/product_option.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "data/schema_statements.h"
#include "database/date_time.h"
#include "database/field_define.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/file_manager.h"
#include "pair_ratio.h"
#include "platform/win/codepage.h"
#include "sync/catalogue/product_tasks.h"
#include "sync/manager/sync_manager.h"
#include "sync/master/record_columns.h"
#include "testing/fake_cloud/catalogue_generator.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "transfer/transfer_manager.h"

namespace {

using win::ToUtf8;

// PELK_BENCH_PRODUCTS sets another catalogue size (20000: the big shop).
pelk::testing::CatalogueShape Shape() {
  pelk::testing::CatalogueShape shape;
  const char* products = std::getenv("PELK_BENCH_PRODUCTS");
  shape.products = products && atoi(products) > 0 ? atoi(products) : 2000;
  shape.attributes = 3;
  shape.options = 3;
  shape.categories = 20;
  shape.pageSize = 100;
  return shape;
}

using Clock = std::chrono::steady_clock;

class Env {
 public:
  Env() : catalogue_(Shape(), cloud_.HttpBase()) {
    catalogue_.Serve(cloud_);
    // The list as the generator serves it, each page's arrival noted.
    const pelk::testing::CatalogueGenerator pages = catalogue_;
    cloud_.SetHandler("POST", "/product/list", [this, pages](const pelk::testing::RecordedRequest& request) {
      const pelk::testing::FormField* field = request.Field("page");
      const int page = field ? std::max(1, atoi(field->value.c_str())) : 1;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        pageAsked_.push_back(Clock::now());
      }
      return pelk::testing::ScriptedReply::Ok(pages.ProductPage(page));
    });
    pelk::testing::WriteFile(folder_.NativePath("pelkdesk.ini"), "[database]\nmodule=sqlite\n");
    config_.Initialize();
    config_.SetStr(INI_PELKUN_SYNC_BASEURL, win::FromUtf8(cloud_.HttpBase()).c_str());
    data_.Initialize();
    data_.CheckDatabase();
    events_.Initialize();
    events_.Startup();
    transfers_.Initialize();
    transfers_.Startup();
    sync_.Initialize();
    sync_.Startup();
    CUser user;
    user.uBusinessId = 1;
    user.uUsername = L"boss";
    user.uAccessToken = L"token";
    user.m_ullMask = UserCol::uBusinessId | UserCol::uUsername | UserCol::uAccessToken;
    data_.AddUser(user);
    uid_ = user.id;
  }
  ~Env() {
    sync_.Shutdown();
    sync_.Cleanup();
    transfers_.Shutdown();
    transfers_.Cleanup();
    events_.Shutdown();
    data_.Cleanup();
  }

  // One product list run on this thread; its result. growth takes the time a
  // product of the last 2,000 over that of the first 2,000 (1 for a smaller list).
  DWORD RunList(double* growth = nullptr) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pageAsked_.clear();
    }
    CListProductTask task(1, uid_, 0);
    const DWORD ret = task.StartTransfer();
    const Clock::time_point end = Clock::now();
    cloud_.ClearRequests();
    std::lock_guard<std::mutex> lock(mutex_);
    const int perPage = Shape().pageSize;
    const size_t span = static_cast<size_t>(2000 / perPage);
    if (growth) *growth = 1;
    if (growth && pageAsked_.size() >= 2 * span) {
      // Page k's products are stored between the ask of page k and of k + 1.
      const double first = std::chrono::duration<double>(pageAsked_[span] - pageAsked_[0]).count();
      const double last = std::chrono::duration<double>(end - pageAsked_[pageAsked_.size() - span]).count();
      *growth = last / first;
    }
    synced_ = ret == 0;
    return ret;
  }

  // Drops the stored catalogue and its image files: the next list is a first sync.
  void Empty() {
    for (LPCWSTR table : {L"pelkProduct", L"pelkProductAttribute", L"pelkProductOption"}) {
      CString sql;
      sql.Format(L"DELETE FROM %s", table);
      data_.ExecSQL(sql);
    }
    CString images;
    files_.GetProductImageFolderPath(1, images);
    std::error_code ec;
    std::filesystem::remove_all(win::ToUtf8(images.GetString()), ec);
    synced_ = false;
  }
  bool Synced() const { return synced_; }

  const pelk::testing::TempProgramFolder& Folder() const { return folder_; }
  const pelk::testing::CatalogueGenerator& Catalogue() const { return catalogue_; }

 private:
  pelk::testing::TempProgramFolder folder_;
  pelk::testing::FakeCloud cloud_;
  pelk::testing::CatalogueGenerator catalogue_;
  CConfigManager config_;
  CDataManager data_;
  CFileManager files_;
  CEventManager events_;
  CTransferManager transfers_;
  CRuntimeManager runtime_;
  CSyncManager sync_;
  UINT uid_ = 0;
  bool synced_ = false;
  std::mutex mutex_;
  std::vector<Clock::time_point> pageAsked_;
};

Env* g_env = nullptr;
std::vector<double> g_firstGrowth, g_againGrowth;

void BM_FirstSync(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    g_env->Empty();
    state.ResumeTiming();
    double growth = 1;
    if (g_env->RunList(&growth) != 0) state.SkipWithError("list failed");
    g_firstGrowth.push_back(growth);
  }
  state.SetItemsProcessed(state.iterations() * Shape().products);
}

void BM_ProductListImagesPresent(benchmark::State& state) {
  // Runs after a first sync: the products and their images are in place.
  if (!g_env->Synced() && g_env->RunList() != 0) state.SkipWithError("first list failed");
  for (auto _ : state) {
    double growth = 1;
    if (g_env->RunList(&growth) != 0) state.SkipWithError("list failed");
    g_againGrowth.push_back(growth);
  }
  state.SetItemsProcessed(state.iterations() * Shape().products);
}

// The raw side: the catalogue's three tables, statements prepared once, every
// column of the records bound, one transaction per page of products.
class RawCatalogue {
 public:
  explicit RawCatalogue(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    const SCHEMA_TABLE* tables = PelkSchemaTables();
    for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
      const CString table(tables[i].table);
      if (table == L"pelkProduct" || table == L"pelkProductAttribute" || table == L"pelkProductOption")
        sqlite3_exec(db_, ToUtf8(tables[i].create).c_str(), nullptr, nullptr, nullptr);
    }
    product_ = Prepare("pelkProduct", CProduct::GetFieldDefine());
    attribute_ = Prepare("pelkProductAttribute", CProductAttribute::GetFieldDefine());
    option_ = Prepare("pelkProductOption", CProductOption::GetFieldDefine());
  }
  ~RawCatalogue() {
    for (sqlite3_stmt* s : {product_, attribute_, option_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  bool InsertCatalogue(int products, int attributes, int options, int pageSize) {
    bool ok = true;
    for (int i = 0; ok && i < products; ++i) {
      if (i % pageSize == 0) sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
      CProduct product;
      product.pBusinessId = 1;
      product.rid = 1000 + i;
      product.pGuid.Format(L"PG-%d", i);
      product.pName.Format(L"商品%d", i);
      product.pLongName = product.pName + L" long";
      product.pPinyin.Format(L"shangpin%d", i);
      product.pCode.Format(L"C%d", i);
      product.pUnit = product.pStockUnit = L"份";
      product.pPrice = 100 + i;
      product.pStock = product.pSalableStock = i % 7;
      product.pImageUrl.Format(L"http://127.0.0.1/img/product.png?p=%d", i);
      product.pImage.Format(L"p%d.png", i);
      ok = Insert(product_, &product, CProduct::GetFieldDefine());
      const UINT pid = static_cast<UINT>(sqlite3_last_insert_rowid(db_));
      for (int a = 0; ok && a < attributes; ++a) {
        CProductAttribute attribute;
        attribute.paBusinessId = 1;
        attribute.paProductId = pid;
        attribute.paDisplay.Format(L"属性%d", a);
        attribute.paName.Format(L"attr%d", a);
        attribute.paSelectable = 1;
        attribute.paIndex = a;
        ok = Insert(attribute_, &attribute, CProductAttribute::GetFieldDefine());
        const UINT aid = static_cast<UINT>(sqlite3_last_insert_rowid(db_));
        for (int o = 0; ok && o < options; ++o) {
          CProductOption option;
          option.poBusinessId = 1;
          option.poProductId = pid;
          option.poAttributeId = aid;
          option.poName.Format(L"选项%d", o);
          option.poValue.Format(L"v%d", o);
          option.poPrice = o * 50;
          ok = Insert(option_, &option, CProductOption::GetFieldDefine());
        }
      }
      if (!ok || (i + 1) % pageSize == 0 || i + 1 == products)
        sqlite3_exec(db_, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
    }
    return ok;
  }

 private:
  sqlite3_stmt* Prepare(const char* table, const tagFILED_DEFINE* fields) {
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

  static bool Insert(sqlite3_stmt* stmt, void* record, const tagFILED_DEFINE* fields) {
    int n = 1;
    char when[32];
    for (const tagFILED_DEFINE* e = fields + 1; e->name; ++e, ++n) {
      switch (e->type) {
        case FIELD_TYPE_ID:
        case FIELD_TYPE_UINT: sqlite3_bind_int64(stmt, n, QVFieldAt<UINT>(record, e->place)); break;
        case FIELD_TYPE_DATETIME: {
          const LONGLONG t = QVFieldAt<LONGLONG>(record, e->place);
          sqlite3_bind_text(stmt, n, QVGmDateTimeA(t, when), -1, SQLITE_TRANSIENT);
          break;
        }
        case FIELD_TYPE_STRING: {
          const std::string text = ToUtf8(QVFieldAt<CString>(record, e->place).GetString());
          sqlite3_bind_text(stmt, n, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
          break;
        }
        default: sqlite3_bind_int(stmt, n, QVFieldAt<int>(record, e->place)); break;
      }
    }
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return ok;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* product_ = nullptr;
  sqlite3_stmt* attribute_ = nullptr;
  sqlite3_stmt* option_ = nullptr;
};

void BM_RawPreparedInserts(benchmark::State& state) {
  int run = 0;
  const pelk::testing::CatalogueShape shape = Shape();
  for (auto _ : state) {
    state.PauseTiming();
    {
      RawCatalogue raw(g_env->Folder().NativePath("raw-" + std::to_string(run++) + ".db"));
      state.ResumeTiming();
      if (!raw.InsertCatalogue(shape.products, shape.attributes, shape.options, shape.pageSize))
        state.SkipWithError("insert failed");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * shape.products);
}

BENCHMARK(BM_FirstSync)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ProductListImagesPresent)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void PrintGrowth(const char* what, std::vector<double> growth) {
  if (growth.empty()) return;
  std::sort(growth.begin(), growth.end());
  std::printf("%s, a product of the last 2,000 against one of the first 2,000: min %.2fx, median %.2fx\n",
              what, growth.front(), growth[growth.size() / 2]);
  std::printf("ratio: %.2f x (aim: within 1.5 x)\n", growth[growth.size() / 2]);
}

}  // namespace

int main(int argc, char** argv) {
  g_env = new Env;
  const int ret = bench_ratio::RunPairs(
      argc, argv,
      {{"BM_FirstSync/iterations:1/real_time", "BM_RawPreparedInserts/iterations:1/real_time", 3},
       {"BM_ProductListImagesPresent/iterations:1/real_time", "BM_RawPreparedInserts/iterations:1/real_time",
        3}},
      3);
  if (Shape().products >= 4000) {
    PrintGrowth("first sync", g_firstGrowth);
    PrintGrowth("sync again", g_againGrowth);
  }
  // Closing the database logs, which the exit handlers must not do.
  delete g_env;
  return ret;
}
