// Costs a user feels on a till's database as it grows: 1,000, 10,000 and
// 100,000 stored orders of 10 lines (a payment and an upload row each, 274 a
// day), on SQLite and, when the test services run one, on MariaDB.
//
// Figures: GetOrderEx of a 10-line order, the order by GUID and by number,
// the last day's order list; /order/add through the API until its kitchen
// bill reached the recording printer; and, in a sync world whose fake cloud
// answers as the cloud does (the order with its lines' and payments' ids),
// the order upload step sending the 10 newest orders (the others sent long
// ago). Aim: each within 1.5x between 1,000 and 100,000 orders.
//
// The look-ups and the upload step are measured side by side: the filled
// tables are kept for each size (on SQLite a database file a size, on
// MariaDB renamed tables) and rounds measure every size in a rotating order,
// so a ratio compares sizes measured at the same time (printed as "ratio:"
// lines, min and median of the rounds). /order/add is measured at each size
// as it is filled.
//
// Usage: order_scale_bench [max orders] [sqlite|mysql] (100000 and both when
// not given).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "api/tests/api_shop.h"
#include "api/tests/kitchen_bills.h"
#include "bench/pair_ratio.h"
#include "data/order_query_condition.h"
#include "data/records/all_records.h"
#include "database/smart_query.h"
#include "platform/win/codepage.h"
#include "sync/calls/service_call.h"
#include "sync/orders/order_tasks.h"
#include "sync/tests/order_fixture.h"

namespace {

using pelk::apitest::ApiShop;
using pelk::datatest::Backend;
using Clock = std::chrono::steady_clock;

constexpr int kLines = 10;
constexpr int kPerDay = 274;
constexpr time_t kSpacing = 86400 / kPerDay;
constexpr int kRowsPerStatement = 200;

std::string Utf8(const CString& text) { return win::ToUtf8(text.GetString()); }

std::wstring SqlTime(time_t t) {
  struct tm tm;
  gmtime_r(&t, &tm);
  wchar_t buf[32];
  wcsftime(buf, 32, L"%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Whose orders are filled: the business, the user of the payments and the
// products of the lines (into the data manager open at the time).
struct FillShop {
  UINT businessId;
  UINT userId;
  std::vector<UINT> products;
};

// Appends orders, sent to the cloud already, with their lines, payments and
// upload rows in one transaction, a few hundred rows per statement.
class Filler {
 public:
  Filler(FillShop shop, time_t first) : shop_(std::move(shop)), first_(first) {}

  bool FillTo(int count) {
    CDataManager& data = *CDataManager::GetInstance();
    if (data.Begin() != 0) return false;
    {
      // The orders of the API runs take ids between the fills.
      CDBSmartQuery query(L"bench", QUERY_QUIET, QUERY_NOT_NESTED);
      LONG max = 0;
      if (query.SelectCount(L"SELECT coalesce(max(id),0) FROM pelkOrder", max) != 0) return false;
      nextId_ = static_cast<UINT>(max) + 1;
    }
    bool ok = true;
    while (ok && filled_ < count) {
      const int n = std::min(count - filled_, kRowsPerStatement / kLines);
      std::wstring orders =
          L"INSERT INTO pelkOrder (id,oBusinessId,oGuid,oNumber,oType,oStatus,oIsComplete,"
          L"oIsOnline,oIsTemp,oModify,oPrice,oCommitAt,created_at,updated_at) VALUES ";
      std::wstring lines =
          L"INSERT INTO pelkOrderProduct (opBusinessId,opGuid,opOrderId,opProductId,opProductGuid,opName,"
          L"opCount,opPrice,opTotalPrice,created_at) VALUES ";
      std::wstring pays =
          L"INSERT INTO pelkPayment (pUserId,pBusinessId,pOrderId,pNum,pType,pTotalFee,created_at) "
          L"VALUES ";
      std::wstring uploads =
          L"INSERT INTO pelkTransfer (ftBusinessId,ftUserId,ftKind,ftStatus,ftTaskData,"
          L"created_at) VALUES ";
      for (int i = 0; i < n; ++i, ++filled_) {
        const UINT id = nextId_++;
        ids_.push_back(id);
        const std::wstring at = SqlTime(first_ + static_cast<time_t>(filled_) * kSpacing);
        wchar_t row[512];
        swprintf(
            row, 512, L"%s(%u,%u,'BENCH%010u','B%010u','COMMON','COMPLETE',1,0,0,0,%d,'%ls','%ls','%ls')",
            i ? L"," : L"", id, shop_.businessId, id, id, 1000 * kLines, at.c_str(), at.c_str(), at.c_str());
        orders += row;
        for (int l = 0; l < kLines; ++l) {
          swprintf(row, 512, L"%s(%u,'BL%010u-%d',%u,%u,'BP%u','line %d',1,1000,1000,'%ls')",
                   (i || l) ? L"," : L"", shop_.businessId, id, l, id,
                   shop_.products[l % shop_.products.size()], shop_.products[l % shop_.products.size()], l,
                   at.c_str());
          lines += row;
        }
        swprintf(row, 512, L"%s(%u,%u,%u,'BPAY%010u','CASH',%d,'%ls')", i ? L"," : L"", shop_.userId,
                 shop_.businessId, id, id, 1000 * kLines, at.c_str());
        pays += row;
        swprintf(row, 512, L"%s(%u,%u,'ORDER_ADD','SUCCESS','{\"oid\":%u}','%ls')", i ? L"," : L"",
                 shop_.businessId, shop_.userId, id, at.c_str());
        uploads += row;
      }
      for (const std::wstring* sql : {&orders, &lines, &pays, &uploads}) {
        if (!ok || data.ExecSQL(sql->c_str()) == 0) continue;
        CString error;
        data.GetLastErrorInfo(error);
        fprintf(stderr, "%s\n", Utf8(error).c_str());
        ok = false;
      }
    }
    if (!ok) {
      data.Rollback();
      return false;
    }
    return data.Commit() == 0;
  }

  // Ids of the filled orders spread over the whole table, the same picks at each size.
  UINT Pick(int i) const { return ids_[static_cast<size_t>(i * 7919L) % ids_.size()]; }
  // The commit time of the newest order filled.
  time_t Last() const { return first_ + static_cast<time_t>(filled_ - 1) * kSpacing; }
  // The ids of the n newest orders filled.
  std::vector<UINT> Newest(size_t n) const {
    return std::vector<UINT>(ids_.end() - static_cast<long>(std::min(n, ids_.size())), ids_.end());
  }

 private:
  FillShop shop_;
  time_t first_;
  UINT nextId_ = 1;
  int filled_ = 0;
  std::vector<UINT> ids_;
};

// The median of `runs` timings of `work`, in milliseconds, `after` running
// untimed after each; negative when a run failed.
double Median(
    int runs, const std::function<bool(int)>& work,
    const std::function<bool()>& after = [] { return true; }) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    if (!work(i)) return -1;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!after()) return -1;
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// Frees table A1 for the next order.
bool FreeTable(ApiShop& shop) {
  CString sql;
  sql.Format(
      L"UPDATE pelkRoom SET rStatusCode=0,rOrderId=0,rOrderNumber=NULL,rIsOpen=0,rInService=0 WHERE id=%u",
      shop.tableA1);
  return shop.Data().ExecSQL(sql) == 0;
}

using Figures = std::map<std::string, double>;

// The look-ups of stored orders.
Figures MeasureLookups(CDataManager& data, const Filler& filler) {
  Figures f;
  auto pick = [&](int i) { return filler.Pick(i); };
  f["GetOrderEx"] = Median(31, [&](int i) {
    COrder order;
    order.id = pick(i);
    order.m_ullMask = OrderCol::kAll;
    order.m_ullWhere = OrderCol::id;
    return data.GetOrderEx(order, nullptr) == 0 && order.GetOrderProductList().GetCount() == kLines;
  });
  // One order found by a column of its own: the GUID or the number.
  auto byColumn = [&](ULONGLONG column, CString COrder::*field, const wchar_t* format) {
    return Median(31, [&, column, field, format](int i) {
      COrder order;
      (order.*field).Format(format, pick(i));
      order.m_ullMask = OrderCol::kAll;
      order.m_ullWhere = column;
      return data.GetOrder(order, nullptr) == 0;
    });
  };
  f["order by GUID"] = byColumn(OrderCol::oGuid, &COrder::oGuid, L"BENCH%010u");
  f["order by number"] = byColumn(OrderCol::oNumber, &COrder::oNumber, L"B%010u");
  f["day's order list"] = Median(11, [&](int) {
    COrderQueryCondition1 day;
    day.flags = OQC1_FLAG_START_TIME | OQC1_FLAG_END_TIME | OQC1_FLAG_COMPLETE;
    day.startTime = filler.Last() - 86400;
    day.endTime = filler.Last();
    COrder filter;
    filter.m_ullMask = OrderCol::kAll;
    CDBSmartQuery* cursor = data.StartGetOrder(filter, 0, 0, &day, nullptr, 0, OrderCol::oCommitAt, 0);
    int rows = 0;
    CString package;
    COrder row;
    row.m_ullMask = OrderCol::kAll;
    while (cursor && data.GetNextOrder(cursor, row, 0, package)) ++rows;
    if (cursor) data.EndQuery(cursor);
    return rows >= kPerDay - 2;
  });
  return f;
}

// An order taken through the API until its kitchen bill reached the printer.
Figures MeasureOrderAdd(ApiShop& shop) {
  Figures f;
  f["/order/add + kitchen bill"] = Median(
      9,
      [&](int) {
        Json::Value body(Json::objectValue);
        body["guid"] = "";
        body["salerGuid"] = Utf8(shop.clerkGuid);
        body["rooms"].append(Json::Value(Json::objectValue))["name"] = "A1";
        for (int i = 0; i < 3; ++i) {
          Json::Value line(Json::objectValue);
          static int serial = 0;
          line["guid"] = "BA" + std::to_string(++serial);
          line["pguid"] = Utf8(shop.colaGuid);
          line["count"] = 1;
          body["products"].append(line);
        }
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        const pelk::apitest::Reply reply = shop.PostJson("/order/add", Json::writeString(writer, body));
        if (reply.ErrCode() != 0) {
          fprintf(stderr, "/order/add: %s\n", reply.body.c_str());
          return false;
        }
        // The bar's bill, handed to the printer program.
        return !pelk::apitest::TakeBills(shop, 1).empty();
      },
      [&] { return FreeTable(shop); });
  return f;
}

constexpr size_t kUnsent = 10;

// The cloud's answer to an uploaded order, as the cloud gives it: the order
// with its cloud id, its lines with theirs and its payments by number.
std::string AddedOrderReply(const std::string& body, unsigned rid) {
  const Json::Value sent = pelk::synctest::ParseJson(body);
  Json::Value order(Json::objectValue);
  order["id"] = rid;
  for (const char* key : {"guid", "number", "isOnline"}) order[key] = sent[key];
  const Json::Value& lines = sent["products"];
  order["productCount"] = lines.size();
  for (Json::ArrayIndex i = 0; i < lines.size(); ++i) {
    Json::Value line(Json::objectValue);
    line["id"] = rid * 100 + i + 1;
    line["guid"] = lines[i]["guid"];
    order["products"].append(line);
  }
  const Json::Value& pays = sent["payments"];
  order["paymentCount"] = pays.size();
  for (Json::ArrayIndex i = 0; i < pays.size(); ++i) {
    Json::Value pay(Json::objectValue);
    pay["id"] = rid * 100 + i + 1;
    pay["number"] = pays[i]["number"];
    order["payments"].append(pay);
  }
  Json::Value reply(Json::objectValue);
  reply["errCode"] = 0;
  reply["errMsg"] = "ok";
  reply["order"] = order;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, reply);
}

// The upload step over the newest orders, made unsent again after each run.
Figures MeasureUpload(pelk::synctest::OrderFixture& shop, const Filler& filler, int runs) {
  auto unsend = [&] {
    CString sql(L"UPDATE pelkOrder SET oModify=1,oRid=0 WHERE id IN (0");
    for (UINT id : filler.Newest(kUnsent)) sql.AppendFormat(L",%u", id);
    sql += L")";
    return shop.env.Data().ExecSQL(sql) == 0;
  };
  auto step = [&](int) {
    const size_t before = shop.env.Cloud().RequestCount();
    CUploadOrdersTask task(shop.bid, shop.uid);
    CString error;
    const DWORD ret = PelkRunSyncCall(task, 1, error, nullptr, L"upload orders");
    const size_t sent = shop.env.Cloud().RequestCount() - before;
    if (ret == 0 && sent == kUnsent) return true;
    fprintf(stderr, "upload step: %u, %zu orders sent: %s\n", static_cast<unsigned>(ret), sent,
            Utf8(error).c_str());
    return false;
  };
  Figures f;
  f["upload step (10 orders)"] = unsend() ? Median(runs, step, unsend) : -1;
  step(0);  // the next size starts with every order sent
  return f;
}

// Fills to 1,000, 10,000, ... orders and measures at each size.
std::vector<std::pair<int, Figures>> Grow(const char* name, Filler& filler, int max,
                                          const std::function<Figures()>& measure) {
  std::vector<std::pair<int, Figures>> results;
  for (int size = 1000; size <= max; size *= 10) {
    const auto start = Clock::now();
    if (!filler.FillTo(size)) {
      fprintf(stderr, "%s: fill to %d failed\n", name, size);
      return {};
    }
    fprintf(stderr, "%s: %d orders filled in %.1f s\n", name, size,
            std::chrono::duration<double>(Clock::now() - start).count());
    results.emplace_back(size, measure());
  }
  return results;
}

void Print(const char* name, const std::vector<std::pair<int, Figures>>& results) {
  if (results.empty()) return;
  printf("\n%s, median ms\n%-28s", name, "");
  for (const auto& r : results) printf("%12d", r.first);
  printf("%10s\n", "ratio");
  for (const auto& entry : results.front().second) {
    printf("%-28s", entry.first.c_str());
    for (const auto& r : results) printf("%12.3f", r.second.at(entry.first));
    const double ratio = results.back().second.at(entry.first) / entry.second;
    printf("%9.2fx %s\n", ratio, ratio <= 1.5 ? "" : "(aim 1.5x)");
  }
  fflush(stdout);
}

time_t FirstCommit(int max) { return time(nullptr) - static_cast<time_t>(max + 10) * kSpacing; }

constexpr int kRounds = 7;

// The filled tables of each size under a data environment, kept as each
// size is filled and then switched in: on SQLite one database file a size
// (the data manager's connections closed and opened again: the manager
// itself stays, as the other threads know it), on MariaDB the tables
// renamed.
class SizeStore {
 public:
  SizeStore(pelk::datatest::DataEnv& env, Backend backend)
      : env_(env), backend_(backend), current_(env.Folder().NativePath("pelkdesk.db")) {}

  // The MariaDB copies go with the store (the test database is cleared of
  // the shop's tables only).
  ~SizeStore() {
    if (backend_ != pelk::datatest::kSqlite)
      for (int size : kept_) DropCopies(size);
  }

  bool Keep(int size) {
    open_ = size;
    kept_.push_back(size);
    if (backend_ != pelk::datatest::kSqlite) {
      for (const wchar_t* table : kTables) {
        const CString copy = Stored(size, table);
        CString sql;
        sql.Format(L"CREATE TABLE %s LIKE %s", copy.GetString(), table);
        if (!Exec(sql)) return false;
        sql.Format(L"INSERT INTO %s SELECT * FROM %s", copy.GetString(), table);
        if (!Exec(sql)) return false;
      }
      return true;
    }
    env_.Data().Cleanup();
    std::error_code error;
    std::filesystem::copy_file(current_, StoredFile(size), std::filesystem::copy_options::overwrite_existing,
                               error);
    return !error && env_.Data().Initialize() == 0;
  }
  bool SwitchTo(int size) {
    if (size == open_) return true;
    const int was = open_;
    open_ = size;
    if (backend_ != pelk::datatest::kSqlite) {
      // The open size's tables are its own: their copy is out of date. One
      // statement: the tables change together.
      if (!DropCopies(was)) return false;
      CString sql(L"RENAME TABLE ");
      for (const wchar_t* table : kTables)
        sql.AppendFormat(L"%s TO %s, %s TO %s,", table, Stored(was, table).GetString(),
                         Stored(size, table).GetString(), table);
      sql.TrimRight(L',');
      return Exec(sql);
    }
    env_.Data().Cleanup();
    std::error_code error;
    std::filesystem::rename(current_, StoredFile(was), error);
    if (!error) std::filesystem::rename(StoredFile(size), current_, error);
    return !error && env_.Data().Initialize() == 0;
  }

 private:
  static constexpr const wchar_t* kTables[] = {L"pelkOrder", L"pelkOrderProduct", L"pelkPayment",
                                               L"pelkTransfer"};
  static CString Stored(int size, const wchar_t* table) {
    CString name;
    name.Format(L"size%d_%s", size, table);
    return name;
  }
  bool DropCopies(int size) {
    CString sql(L"DROP TABLE IF EXISTS ");
    for (const wchar_t* table : kTables) sql.AppendFormat(L"%s,", Stored(size, table).GetString());
    sql.TrimRight(L',');
    return Exec(sql);
  }
  bool Exec(const CString& sql) {
    if (env_.Data().ExecSQL(sql) == 0) return true;
    CString error;
    env_.Data().GetLastErrorInfo(error);
    fprintf(stderr, "%s: %s\n", Utf8(sql).c_str(), Utf8(error).c_str());
    return false;
  }
  std::string StoredFile(int size) const {
    return env_.Folder().NativePath("size" + std::to_string(size) + ".db");
  }

  pelk::datatest::DataEnv& env_;
  Backend backend_;
  std::string current_;
  int open_ = 0;
  std::vector<int> kept_;
};

// Figures of each size over the rounds: figure -> size index -> rounds.
using Rounds = std::map<std::string, std::vector<std::vector<double>>>;

// Fills to 1,000, 10,000, ... orders keeping a file a size; the fillers of
// each size (their picks), empty when a fill failed.
std::vector<Filler> FillSizes(SizeStore& files, Filler filler, int max) {
  std::vector<Filler> sizes;
  for (int size = 1000; size <= max; size *= 10) {
    if (!filler.FillTo(size) || !files.Keep(size)) return {};
    sizes.push_back(filler);
  }
  return sizes;
}

// Rounds that each measure every size, in a rotating order.
bool MeasureRounds(SizeStore& files, const std::vector<int>& sizes, Rounds& rounds,
                   const std::function<Figures(size_t)>& measure) {
  for (int r = 0; r < kRounds; ++r)
    for (size_t k = 0; k < sizes.size(); ++k) {
      const size_t i = (static_cast<size_t>(r) + k) % sizes.size();
      if (!files.SwitchTo(sizes[i])) return false;
      for (const auto& [figure, ms] : measure(i)) {
        if (ms < 0) return false;
        auto& bySize = rounds[figure];
        bySize.resize(sizes.size());
        bySize[i].push_back(ms);
      }
    }
  return true;
}

// Per figure: the median of each size over the rounds into `results`, and
// the largest size against the smallest, round by round, as min and median.
void PrintRounds(const char* name, const std::vector<int>& sizes, const Rounds& rounds,
                 std::vector<std::pair<int, Figures>>& results) {
  printf("\n%s, %d against %d orders in %d interleaved rounds\n", name, sizes.back(), sizes.front(), kRounds);
  for (const auto& [figure, bySize] : rounds)
    bench_ratio::PrintPairRatios(figure + " at " + std::to_string(sizes.back()),
                                 std::to_string(sizes.front()), bySize.back(), bySize.front(), 1.5);
  results.resize(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    results[i].first = sizes[i];
    for (const auto& [figure, bySize] : rounds) results[i].second[figure] = bench_ratio::Median(bySize[i]);
  }
  fflush(stdout);
}

std::vector<int> SizesOf(const std::vector<Filler>& fillers) {
  std::vector<int> sizes;
  for (int size = 1000; sizes.size() < fillers.size(); size *= 10) sizes.push_back(size);
  return sizes;
}

// SQLite's look-ups at every size side by side; each round's figures after
// an untimed pass that warms the page cache.
bool InterleavedLookups(const char* name, Backend backend, int max,
                        std::vector<std::pair<int, Figures>>& results) {
  if (backend == pelk::datatest::kMysql) pelk::datatest::ClearMysqlDatabase();
  pelk::datatest::DataEnv env;
  if (env.Open(backend) != 0) return false;
  SizeStore files(env, backend);
  const std::vector<Filler> fillers = FillSizes(files, Filler({1, 1, {1, 2, 3, 4}}, FirstCommit(max)), max);
  if (fillers.empty()) return false;
  const std::vector<int> sizes = SizesOf(fillers);
  Rounds rounds;
  if (!MeasureRounds(files, sizes, rounds, [&](size_t i) {
        MeasureLookups(env.Data(), fillers[i]);
        return MeasureLookups(env.Data(), fillers[i]);
      }))
    return false;
  PrintRounds((std::string(name) + " look-ups").c_str(), sizes, rounds, results);
  return true;
}

void Run(Backend backend, int max) {
  const char* name = backend == pelk::datatest::kSqlite ? "SQLite (file on disk)" : "MariaDB";
  std::vector<std::pair<int, Figures>> results;
  {
    ApiShop shop;
    if (shop.Open(backend) != 0) {
      fprintf(stderr, "%s: shop failed at %s\n", name, shop.FailedStep().c_str());
      return;
    }
    shop.SetSalable(shop.cola, 100000000);
    Filler filler({shop.businessId, shop.clerkId, {shop.cola, shop.steak, shop.tofu, shop.lastItem}},
                  FirstCommit(max));
    results = Grow(name, filler, max, [&] { return MeasureOrderAdd(shop); });
  }
  {
    pelk::synctest::SyncEnv env(backend);
    pelk::synctest::OrderFixture shop(env);
    env.Cloud().SetHandler("POST", "/order/add", [](const pelk::testing::RecordedRequest& r) {
      static unsigned rid = 100;
      return pelk::testing::ScriptedReply::Ok(AddedOrderReply(r.body, ++rid));
    });
    LONG product = 0;
    {
      CDBSmartQuery query(L"bench", QUERY_QUIET, QUERY_NOT_NESTED);
      query.SelectCount(L"SELECT coalesce(min(id),0) FROM pelkProduct", product);
    }
    Filler filler({shop.bid, shop.uid, {static_cast<UINT>(product)}}, FirstCommit(max));
    // The fixture's own unsent order goes first, unmeasured.
    CUploadOrdersTask first(shop.bid, shop.uid);
    CString error;
    PelkRunSyncCall(first, 1, error, nullptr, L"upload orders");
    // Side by side, as the look-ups; the sizes are switched only once the
    // transfer manager is done with the finished tasks (their deletion is
    // posted).
    std::vector<std::pair<int, Figures>> upload;
    {
      constexpr int kIdleMs = 60000;
      SizeStore files(env.Transfer().DataEnv(), backend);
      const std::vector<Filler> fillers =
          env.WaitNoTasks(kIdleMs) ? FillSizes(files, filler, max) : std::vector<Filler>{};
      Rounds rounds;
      if (fillers.empty() || !MeasureRounds(files, SizesOf(fillers), rounds, [&](size_t i) {
            Figures f = MeasureUpload(shop, fillers[i], 3);
            if (!env.WaitNoTasks(kIdleMs)) f.begin()->second = -1;
            return f;
          }))
        fprintf(stderr, "%s: the interleaved upload steps failed\n", name);
      else
        PrintRounds((std::string(name) + " upload").c_str(), SizesOf(fillers), rounds, upload);
    }
    for (size_t i = 0; i < results.size() && i < upload.size(); ++i)
      results[i].second.insert(upload[i].second.begin(), upload[i].second.end());
  }
  std::vector<std::pair<int, Figures>> lookups;
  if (!InterleavedLookups(name, backend, max, lookups))
    fprintf(stderr, "%s: the interleaved look-ups failed\n", name);
  for (size_t i = 0; i < results.size() && i < lookups.size(); ++i)
    results[i].second.merge(lookups[i].second);
  Print(name, results);
}

}  // namespace

int main(int argc, char** argv) {
  const int max = argc > 1 ? atoi(argv[1]) : 100000;
  const std::string only = argc > 2 ? argv[2] : "";
  if (only != "mysql") Run(pelk::datatest::kSqlite, max);
  if (only != "sqlite" && pelk::datatest::HaveMysql()) Run(pelk::datatest::kMysql, max);
  return 0;
}
