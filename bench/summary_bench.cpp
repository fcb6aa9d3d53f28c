// The payment summary's nine figures over 500,000 stored payments spread over
// 31 days (about 16,000 a day; eight pay kinds in turn, every 20th a refund)
// on SQLite: the data layer's summary calls as the summary page makes them
// (fifteen statements: the takings figures read income and expenses apart),
// beside the same statements prepared once and run through sqlite3 directly.
// The argument is the number of days summed, ending on the last day: 1 (the
// page's default) and 31. Aim: the data layer within 1.5x of the raw
// statements. Both sides go through the paid-time index: a day reads its own
// rows only; 31 days here are the whole table, read row by row through the
// index (slower than a plain scan would be, a case a till keeping a year of
// payments does not meet).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <string>

#include "bench/raw_order_rows.h"
#include "data/data_manager.h"
#include "data/records/payment.h"
#include "database/date_time.h"
#include "foundation/framework/config_manager.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

constexpr int kPayments = 500000;
constexpr int kDays = 31;
constexpr UINT kBusiness = 1;

const struct {
  const wchar_t* type;
  const wchar_t* method;
  int noEarning;
} kKinds[] = {
    {L"PAY", L"CASH", 0},   {L"PAY", L"POS", 0},         {L"PAY", L"TRANSFER", 0}, {L"PAY", L"WEIXIN", 0},
    {L"PAY", L"ALIPAY", 0}, {L"PAY", L"CUSTOMERPAY", 1}, {L"PAY", L"POINTPAY", 1}, {L"RECHARGE", L"CASH", 1},
};

const wchar_t* const kEarningMethods[] = {L"CASH", L"POS", L"TRANSFER", L"WEIXIN", L"ALIPAY"};

// The local midnight of the first day.
LONGLONG FirstMidnight() {
  const time_t now = time(nullptr);
  struct tm day;
  localtime_r(&now, &day);
  day.tm_hour = day.tm_min = day.tm_sec = 0;
  day.tm_mday -= kDays - 1;
  day.tm_isdst = -1;
  return mktime(&day);
}

class SummaryWorld {
 public:
  SummaryWorld() {
    pelk::testing::WriteFile(folder_.NativePath("pelkdesk.ini"), "[database]\nmodule=sqlite\n");
    config_.Initialize();
    data_.Initialize();
    data_.CheckDatabase();
    first_ = FirstMidnight();
    Fill();
  }
  ~SummaryWorld() { data_.Cleanup(); }

  CDataManager& Data() { return data_; }
  std::string DatabasePath() { return folder_.NativePath("pelkdesk.db"); }
  // The range of the last `days` days, as the page computes it.
  void Range(int days, LONGLONG& from, LONGLONG& to) const {
    to = first_ + kDays * 86400LL - 1;
    from = first_ + (kDays - days) * 86400LL;
  }

 private:
  void Fill() {
    sqlite3* db = nullptr;
    sqlite3_open(DatabasePath().c_str(), &db);
    CPayment payment;
    RawInsertRows(db, "pelkPayment", CPayment::GetFieldDefine(), &payment, kPayments, [&](int i) {
      const auto& kind = kKinds[i % 8];
      payment.pUserId = 1;
      payment.pBusinessId = kBusiness;
      payment.pOrderId = static_cast<UINT>(i + 1);
      payment.pType = kind.type;
      payment.pMethod = kind.method;
      payment.pNoReportEarning = kind.noEarning;
      payment.pIsExpenses = i % 20 == 19;
      payment.pTotalFee = 100 + i % 900;  // a month stays well inside 32 bits of fen
      payment.pPaidTime = first_ + i * (kDays * 86400LL) / kPayments;
    });
    sqlite3_close(db);
  }

  pelk::testing::TempProgramFolder folder_;
  CConfigManager config_;
  CDataManager data_;
  LONGLONG first_ = 0;
};

SummaryWorld* g_world = nullptr;

void BM_SummaryDataLayer(benchmark::State& state) {
  CDataManager& data = g_world->Data();
  LONGLONG from = 0, to = 0;
  g_world->Range(static_cast<int>(state.range(0)), from, to);
  LONG rows = 0;
  for (auto _ : state) {
    LONGLONG total = 0;
    LONG count = 0;
    DWORD ret = data.SummaryTotalEarning(kBusiness, from, to, total, count);
    rows = count;
    for (const wchar_t* method : kEarningMethods)
      ret |= data.SummaryTotalEarningOfMethod(kBusiness, method, from, to, total, count);
    ret |= data.SummaryTotalFeeOfMethod(kBusiness, L"PAY", L"CUSTOMERPAY", from, to, total, count);
    ret |= data.SummaryTotalFeeOfMethod(kBusiness, L"PAY", L"POINTPAY", from, to, total, count);
    ret |= data.SummaryTotalFeeOfRecharge(kBusiness, from, to, total, count);
    if (ret != 0) {
      state.SkipWithError("a summary query failed");
      break;
    }
  }
  state.counters["takings rows"] = rows;
}

// The data layer's statements with their values bound.
class RawSummary {
 public:
  explicit RawSummary(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    const std::string head =
        "SELECT sum(pTotalFee),count(*) as count FROM pelkPayment p WHERE (p.pBusinessId=?)";
    const std::string range = " AND p.pPaidTime>=? AND p.pPaidTime<=?";
    earning_ = Prepare(head + " AND (p.pIsExpenses=?) AND (p.pNoReportEarning=?)" + range);
    earningOfMethod_ =
        Prepare(head + " AND (p.pIsExpenses=?) AND (p.pMethod=?) AND (p.pNoReportEarning=?)" + range);
    feeOfMethod_ = Prepare(head + " AND (p.pType=?) AND (p.pMethod=?)" + range);
    feeOfType_ = Prepare(head + " AND (p.pType=?)" + range);
  }
  ~RawSummary() {
    for (sqlite3_stmt* s : {earning_, earningOfMethod_, feeOfMethod_, feeOfType_}) sqlite3_finalize(s);
    sqlite3_close(db_);
  }
  bool Ready() const { return earning_ && earningOfMethod_ && feeOfMethod_ && feeOfType_; }

  void SetRange(LONGLONG from, LONGLONG to) {
    QVGmDateTimeA(from, from_);
    QVGmDateTimeA(to, to_);
  }
  // Income less expenses, and the income rows.
  bool Earning(const char* method, LONG& total, LONG& count) {
    LONG income = 0, expenses = 0, expenseRows = 0;
    return EarningPart(method, 0, income, count) && EarningPart(method, 1, expenses, expenseRows) &&
           ((total = income - expenses), true);
  }
  bool Fee(const char* type, const char* method, LONG& total, LONG& count) {
    sqlite3_stmt* s = method != nullptr ? feeOfMethod_ : feeOfType_;
    int n = 1;
    sqlite3_bind_int(s, n++, kBusiness);
    sqlite3_bind_text(s, n++, type, -1, SQLITE_STATIC);
    if (method != nullptr) sqlite3_bind_text(s, n++, method, -1, SQLITE_STATIC);
    return Run(s, n, total, count);
  }

 private:
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
    return s;
  }
  bool EarningPart(const char* method, int expenses, LONG& total, LONG& count) {
    sqlite3_stmt* s = method != nullptr ? earningOfMethod_ : earning_;
    int n = 1;
    sqlite3_bind_int(s, n++, kBusiness);
    sqlite3_bind_int(s, n++, expenses);
    if (method != nullptr) sqlite3_bind_text(s, n++, method, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, n++, 0);
    return Run(s, n, total, count);
  }
  bool Run(sqlite3_stmt* s, int n, LONG& total, LONG& count) {
    sqlite3_bind_text(s, n++, from_, -1, SQLITE_STATIC);
    sqlite3_bind_text(s, n, to_, -1, SQLITE_STATIC);
    const bool ok = sqlite3_step(s) == SQLITE_ROW;
    if (ok) {
      total = static_cast<LONG>(sqlite3_column_int64(s, 0));
      count = static_cast<LONG>(sqlite3_column_int64(s, 1));
    }
    sqlite3_reset(s);
    return ok;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* earning_ = nullptr;
  sqlite3_stmt* earningOfMethod_ = nullptr;
  sqlite3_stmt* feeOfMethod_ = nullptr;
  sqlite3_stmt* feeOfType_ = nullptr;
  char from_[24] = {};
  char to_[24] = {};
};

void BM_SummaryRawSqlite(benchmark::State& state) {
  RawSummary raw(g_world->DatabasePath());
  if (!raw.Ready()) {
    state.SkipWithError("prepare failed");
    return;
  }
  LONGLONG from = 0, to = 0;
  g_world->Range(static_cast<int>(state.range(0)), from, to);
  raw.SetRange(from, to);
  const char* const methods[] = {"CASH", "POS", "TRANSFER", "WEIXIN", "ALIPAY"};
  LONG rows = 0;
  for (auto _ : state) {
    LONG total = 0, count = 0;
    bool ok = raw.Earning(nullptr, total, count);
    rows = count;
    for (const char* method : methods) ok = raw.Earning(method, total, count) && ok;
    ok = raw.Fee("PAY", "CUSTOMERPAY", total, count) && ok;
    ok = raw.Fee("PAY", "POINTPAY", total, count) && ok;
    ok = raw.Fee("RECHARGE", nullptr, total, count) && ok;
    if (!ok) {
      state.SkipWithError("a raw query failed");
      break;
    }
  }
  state.counters["takings rows"] = rows;
}

BENCHMARK(BM_SummaryDataLayer)->Arg(1)->Arg(31)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryRawSqlite)->Arg(1)->Arg(31)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  g_world = new SummaryWorld();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Closing the database logs: done here, not from the exit handlers.
  delete g_world;
  return 0;
}
