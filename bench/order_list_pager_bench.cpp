// The order list's last page over 200,000 stored orders (274 a day, five
// statuses in turn) on SQLite: the pager's two statements with the view's
// default filter (not hidden, committed today, waiting for payment, delivery
// or receipt; newest first, 20 rows) through the data layer, beside the same
// two statements prepared once and run through sqlite3 directly. Aim: the
// data layer within 2x of the raw statements.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <string>

#include "bench/raw_order_rows.h"
#include "data/data_manager.h"
#include "data/order_query_condition.h"
#include "data/records/order.h"
#include "database/bound_statement.h"
#include "database/date_time.h"
#include "database/smart_query.h"
#include "foundation/framework/config_manager.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

// Both benchmarks read one database, which PagerWorld creates through the data layer and fills
// over a separate sqlite3 connection. main builds that world before running them and reaches it
// through g_world. Each iteration counts the matching orders, works out the last page from the
// count, then reads that page's rows into a COrder. The filter exists twice, in SetDefaultFilter
// and as SQL text on the raw side, so a change to one must be made in the other.
constexpr int kOrders = 200000;
constexpr int kPerDay = 274;
constexpr int kPageSize = 20;
// Order i gets entry i % 5, and the filter takes the first three entries. Of today's 274 orders
// 164 match.
const wchar_t* const kStatuses[] = {L"WAIT_PAY", L"WAIT_DELIVERY", L"WAIT_RECEIVE", L"COMPLETE", L"CDELETE"};

// Today's local day, as the view's pickers give it.
void TodayRange(LONGLONG& from, LONGLONG& to) {
  const time_t now = time(nullptr);
  struct tm day;
  localtime_r(&now, &day);
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  // Lets mktime work out whether daylight saving holds at midnight, instead of keeping the value
  // that holds now.
  day.tm_isdst = -1;
  from = mktime(&day);
  // The last second of the day, as the upper bound is compared with <=.
  to = from + 86399;
}

class PagerWorld {
 public:
  // The order matters: the ini file is there before the configuration is initialized,
  // CheckDatabase comes before Fill, which inserts into pelkOrder without creating it, and from_
  // is set before Fill computes commit times from it.
  PagerWorld() {
    pelk::testing::WriteFile(folder_.NativePath("pelkdesk.ini"), "[database]\nmodule=sqlite\n");
    config_.Initialize();
    data_.Initialize();
    data_.CheckDatabase();
    TodayRange(from_, to_);
    Fill();
  }
  ~PagerWorld() { data_.Cleanup(); }

  CDataManager& Data() { return data_; }
  std::string DatabasePath() { return folder_.NativePath("pelkdesk.db"); }
  LONGLONG From() const { return from_; }
  LONGLONG To() const { return to_; }

 private:
  // Newest first: the last kPerDay orders fall on today.
  void Fill() {
    sqlite3* db = nullptr;
    sqlite3_open(DatabasePath().c_str(), &db);
    COrder order;
    // 86400 / 274 gives 315 seconds, so a day's last order falls at 60 + 273 * 315 = 86,055
    // seconds, still within the day.
    const LONGLONG spacing = 86400 / kPerDay;
    RawInsertRows(db, "pelkOrder", COrder::GetFieldDefine(), &order, kOrders, [&](int i) {
      order.oBusinessId = 1;
      order.oGuid.Format(L"G%07d", i);
      order.oNumber.Format(L"10240101%08d", i);
      order.oStatus = kStatuses[i % 5];
      order.oSubject = L"可乐";
      order.oPrice = 1000;
      const int daysBack = (kOrders - 1 - i) / kPerDay;
      // Order 199,999 is 0 days back at 00:01:00, and order 199,725 is 1 day back at the same
      // time. Within a day the time falls as i rises, so today's latest order is 199,726.
      order.oCommitAt = from_ - daysBack * 86400LL + 60 + ((kOrders - 1 - i) % kPerDay) * spacing;
    });
    sqlite3_close(db);
  }

  pelk::testing::TempProgramFolder folder_;
  CConfigManager config_;
  CDataManager data_;
  LONGLONG from_ = 0;
  LONGLONG to_ = 0;
};

PagerWorld* g_world = nullptr;

void SetDefaultFilter(COrder& filter, COrderQueryCondition1& condition) {
  filter.m_ullMask = OrderCol::kAll;
  filter.oHidden = 0;
  filter.m_ullWhere = OrderCol::oHidden;
  condition.startTime = g_world->From();
  condition.endTime = g_world->To();
  condition.flags = OQC1_FLAG_START_TIME | OQC1_FLAG_END_TIME | OQC1_FLAG_WAIT_PAY | OQC1_FLAG_WAIT_DELIVERY |
                    OQC1_FLAG_WAIT_RECEIVE;
}

// Rounds up: 164 orders make 183 / 20 = 9 pages. A total of 0 gives 0 pages, and subtracting 1
// from that would wrap around, so both callers leave on a zero total first.
UINT Pages(LONG total) { return static_cast<UINT>((total + kPageSize - 1) / kPageSize); }

void BM_PagerLastPageDataLayer(benchmark::State& state) {
  CDataManager& data = g_world->Data();
  COrder filter;
  COrderQueryCondition1 condition;
  SetDefaultFilter(filter, condition);
  const CDBStatement extra;
  int rows = 0;
  for (auto _ : state) {
    LONG total = 0;
    if (data.GetOrderCount(filter, &condition, extra, total) != 0 || total == 0) {
      state.SkipWithError("count failed");
      break;
    }
    const UINT last = Pages(total) - 1;
    // For 164 orders the last page is index 8, so the offset is 160 and 4 rows remain.
    CDBSmartQuery* cursor = data.StartGetOrder(filter, kPageSize, static_cast<int>(last * kPageSize),
                                               &condition, extra, 0, OrderCol::oCommitAt, 0);
    COrder order;
    order.m_ullMask = filter.m_ullMask;
    CString package;
    // Set back in each iteration, so the counter shows the rows of one page and not a running sum.
    rows = 0;
    while (data.GetNextOrder(cursor, order, 0, package)) ++rows;
    data.EndQuery(cursor);
  }
  state.counters["rows"] = rows;
}

// The same two statements, as the data layer writes them, prepared once.
void BM_PagerLastPageRawSqlite(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(g_world->DatabasePath().c_str(), &db);
  // Shared by both statements, so its three parameters have the same positions in each and
  // bindWhere serves both. The page's LIMIT and OFFSET follow as 4 and 5.
  const char* where =
      " WHERE (oHidden=?) AND (oCommitAt >=?) AND (oCommitAt <=?) AND ((oStatus='WAIT_PAY') OR "
      "(oStatus='WAIT_DELIVERY') OR (oStatus='WAIT_RECEIVE'))";
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, (std::string("SELECT count(*) FROM pelkOrder") + where).c_str(), -1, &count,
                     nullptr);
  sqlite3_stmt* page = RawPrepareColumns(
      db, "pelkOrder", COrder::GetFieldDefine(), false,
      (std::string(" FROM pelkOrder") + where + " ORDER BY oCommitAt DESC, id DESC LIMIT ? OFFSET ?")
          .c_str());
  // Bound with SQLITE_STATIC, so SQLite keeps pointers to these buffers; they must stay unchanged
  // for as long as the statements are stepped.
  char from[24];
  char to[24];
  QVGmDateTimeA(g_world->From(), from);
  QVGmDateTimeA(g_world->To(), to);
  auto bindWhere = [&](sqlite3_stmt* s) {
    sqlite3_bind_int(s, 1, 0);
    sqlite3_bind_text(s, 2, from, -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 3, to, -1, SQLITE_STATIC);
  };
  int rows = 0;
  for (auto _ : state) {
    bindWhere(count);
    LONG total = sqlite3_step(count) == SQLITE_ROW ? static_cast<LONG>(sqlite3_column_int64(count, 0)) : 0;
    // A stepped statement must be reset before it can be bound again in the next iteration.
    sqlite3_reset(count);
    if (total == 0) {
      state.SkipWithError("count failed");
      break;
    }
    bindWhere(page);
    sqlite3_bind_int(page, 4, kPageSize);
    sqlite3_bind_int(page, 5, static_cast<int>((Pages(total) - 1) * kPageSize));
    COrder order;
    rows = 0;
    while (sqlite3_step(page) == SQLITE_ROW) {
      // Fills a COrder from each row, so that the raw side also pays for turning columns into
      // fields.
      RawReadRecord(page, &order, COrder::GetFieldDefine());
      ++rows;
    }
    sqlite3_reset(page);
  }
  state.counters["rows"] = rows;
  sqlite3_finalize(count);
  sqlite3_finalize(page);
  sqlite3_close(db);
}

// Registration runs before main, while g_world is still null; the functions use it only once main
// runs them.
BENCHMARK(BM_PagerLastPageDataLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PagerLastPageRawSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Made after the argument check, so a mistyped option does not cost the filling of 200,000 rows.
  g_world = new PagerWorld();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Closing the database logs: done here, not from the exit handlers.
  delete g_world;
  return 0;
}
