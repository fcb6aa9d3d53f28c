// The product list of a generated catalogue (2,000 products, or as many as
// PELK_BENCH_PRODUCTS says, with 3 attributes of 3 options each, pages of
// 100, images already on disk) synced into a SQLite file on disk, one
// transaction per product, beside inserting the same rows through raw
// prepared sqlite3 statements with one transaction per product.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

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

class Env {
 public:
  Env() : catalogue_(Shape(), cloud_.HttpBase()) {
    catalogue_.Serve(cloud_);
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
    user.m_ullMask = pelksync::kUserBusinessId | pelksync::kUserUsername | pelksync::kUserAccessToken;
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

  // One product list run on this thread; its result.
  DWORD RunList() {
    CListProductTask task(1, uid_, 0);
    return task.StartTransfer();
  }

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
};

Env* g_env = nullptr;

void BM_ProductListImagesPresent(benchmark::State& state) {
  // The first run stores the catalogue and fetches every image; the measured
  // runs find the products and their images in place.
  if (g_env->RunList() != 0) state.SkipWithError("first list failed");
  for (auto _ : state)
    if (g_env->RunList() != 0) state.SkipWithError("list failed");
  state.SetItemsProcessed(state.iterations() * Shape().products);
}

// The raw side: the catalogue's three tables, statements prepared once, every
// column of the records bound, one transaction per product.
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

  bool InsertCatalogue(int products, int attributes, int options) {
    bool ok = true;
    for (int i = 0; ok && i < products; ++i) {
      sqlite3_exec(db_, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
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
      if (!raw.InsertCatalogue(shape.products, shape.attributes, shape.options))
        state.SkipWithError("insert failed");
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * shape.products);
}

BENCHMARK(BM_ProductListImagesPresent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawPreparedInserts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_env = new Env;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Closing the database logs, which the exit handlers must not do.
  delete g_env;
  return 0;
}
