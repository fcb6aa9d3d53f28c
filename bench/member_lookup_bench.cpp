// A member found as the cashier types a key (CCustomerSyncManager::FindCustomer)
// on a till of 1,000 and of 100,000 members, each with one member card, in one
// database made for the run: SQLite (a file on disk) and, when the test
// services run one, MariaDB (each back end in a process of its own).
//
//   BM_MemberByNumber/<members>  the member number
//   BM_MemberByMobile/<members>  no member has that number, then the mobile
//   BM_MemberByCard/<members>    no member has that number, then the card's holder
//
// The keys are spread over the whole table, the same picks at each size. The
// sizes run interleaved (the members grow or shrink to the size asked), and
// each look-up's ratio of 100,000 against 1,000 members is printed with the
// aim: flat, within 1.5x.
//
// Usage: member_lookup_bench [sqlite|mysql] [benchmark flags] (both when not given).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/records/customer.h"
#include "data/tests/data_test_env.h"
#include "pair_ratio.h"
#include "platform/win/codepage.h"
#include "sync/members/customer_sync_manager.h"

namespace {

using pelk::datatest::Backend;

constexpr int kRowsPerStatement = 500;

// Member i (from 1) has id i, its number, its mobile and one member card of its code.
CString Key(LPCWSTR format, int i) {
  CString text;
  text.Format(format, i);
  return text;
}
constexpr wchar_t kNumber[] = L"M%07d";
constexpr wchar_t kMobile[] = L"139%08d";  // 11 digits: taken for a mobile
constexpr wchar_t kCard[] = L"K%07d";

// The members of the run's database, grown or shrunk to the size asked.
class Members {
 public:
  explicit Members(Backend backend) {
    if (backend == pelk::datatest::kMysql) pelk::datatest::ClearMysqlDatabase();
    ready_ = env_.Open(backend) == 0 && env_.Data().CheckDatabase() == 0;
  }

  bool Resize(int size) {
    if (!ready_) return false;
    if (size == size_) return true;
    CDataManager& data = env_.Data();
    if (data.Begin() != 0) return false;
    bool ok = true;
    if (size < size_) {
      for (LPCWSTR table : {L"pelkCustomerCard", L"pelkCustomer"}) {
        CString sql;
        sql.Format(L"DELETE FROM %s WHERE id>%d", table, size);
        ok = ok && Exec(sql);
      }
    }
    for (int from = size_ + 1; ok && from <= size; from += kRowsPerStatement) {
      const int to = std::min(size, from + kRowsPerStatement - 1);
      CString members(
          L"INSERT INTO pelkCustomer (id,bcBusinessId,bcGuid,bcNumber,bcUsername,bcDisplay,bcMobile,bcClass,"
          L"bcTemp,created_at,updated_at) VALUES ");
      CString cards(
          L"INSERT INTO pelkCustomerCard "
          L"(id,ccBusinessId,ccCardId,ccCustomerId,ccGuid,ccType,ccCode,ccStatus,"
          L"ccUsable,ccIsDelete,created_at,updated_at) VALUES ");
      for (int i = from; i <= to; ++i) {
        const LPCWSTR comma = i == from ? L"" : L",";
        members.AppendFormat(
            L"%s(%d,1,'G%010d','%s','user%d','member %d','%s','NORMAL',0,'2026-01-01 00:00:00',"
            L"'2026-01-01 00:00:00')",
            comma, i, i, Key(kNumber, i).GetString(), i, i, Key(kMobile, i).GetString());
        cards.AppendFormat(
            L"%s(%d,1,1,%d,'CG%010d','MEMBER_CARD','%s','GET',1,0,'2026-01-01 00:00:00','2026-01-01 "
            L"00:00:00')",
            comma, i, i, i, Key(kCard, i).GetString());
      }
      ok = Exec(members) && Exec(cards);
    }
    if (!ok) {
      data.Rollback();
      ready_ = false;
      return false;
    }
    ready_ = data.Commit() == 0;
    size_ = size;
    return ready_;
  }

  // The member of key format for pick n, as the cashier's search finds it.
  bool Find(LPCWSTR format, int n) {
    const int i = static_cast<int>(static_cast<long long>(n) * 7919 % size_) + 1;
    CCustomer member;
    return CCustomerSyncManager::FindCustomer(Key(format, i), member) == 0 &&
           member.id == static_cast<UINT>(i);
  }

 private:
  bool Exec(const CString& sql) {
    if (env_.Data().ExecSQL(sql) == 0) return true;
    CString error;
    env_.Data().GetLastErrorInfo(error);
    fprintf(stderr, "%s\n", win::ToUtf8(error.GetString()).c_str());
    return false;
  }

  pelk::datatest::DataEnv env_;
  bool ready_ = false;
  int size_ = 0;
};

Backend g_backend = pelk::datatest::kSqlite;
std::unique_ptr<Members> g_members;

void Lookup(benchmark::State& state, LPCWSTR format) {
  if (!g_members) g_members = std::make_unique<Members>(g_backend);
  if (!g_members->Resize(static_cast<int>(state.range(0)))) {
    state.SkipWithError("the members could not be stored");
    return;
  }
  // One look-up an iteration, timed by the clock on the wall: on MariaDB the
  // work is the server's, not this process's.
  int n = 0;
  for (auto _ : state) {
    if (!g_members->Find(format, n++)) {
      state.SkipWithError("a member was not found");
      break;
    }
  }
}

void BM_MemberByNumber(benchmark::State& state) { Lookup(state, kNumber); }
void BM_MemberByMobile(benchmark::State& state) { Lookup(state, kMobile); }
void BM_MemberByCard(benchmark::State& state) { Lookup(state, kCard); }

}  // namespace

BENCHMARK(BM_MemberByNumber)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MemberByMobile)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MemberByCard)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

namespace {

int RunOn(Backend backend, int argc, char** argv) {
  printf("== %s\n", backend == pelk::datatest::kSqlite ? "SQLite (file on disk)" : "MariaDB");
  fflush(stdout);
  g_backend = backend;
  std::vector<bench_ratio::Pair> pairs;
  for (const char* name : {"BM_MemberByNumber", "BM_MemberByMobile", "BM_MemberByCard"})
    pairs.push_back({std::string(name) + "/100000/real_time", std::string(name) + "/1000/real_time", 1.5});
  const int ret = bench_ratio::RunPairs(argc, argv, pairs);
  g_members.reset();  // closing the database logs: still inside main
  fflush(stdout);
  return ret;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Backend> backends{pelk::datatest::kSqlite};
  if (pelk::datatest::HaveMysql()) backends.push_back(pelk::datatest::kMysql);
  if (argc > 1 && (strcmp(argv[1], "sqlite") == 0 || strcmp(argv[1], "mysql") == 0)) {
    backends = {strcmp(argv[1], "sqlite") == 0 ? pelk::datatest::kSqlite : pelk::datatest::kMysql};
    argv[1] = argv[0];
    return RunOn(backends[0], argc - 1, argv + 1);
  }
  if (backends.size() == 1) return RunOn(backends[0], argc, argv);
  // Each back end in a child of its own: one data manager per process.
  int status = 0;
  for (Backend backend : backends) {
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) _exit(RunOn(backend, argc, argv));
    int exited = 0;
    if (child < 0 || waitpid(child, &exited, 0) != child || !WIFEXITED(exited) || WEXITSTATUS(exited) != 0)
      status = 1;
  }
  return status;
}
