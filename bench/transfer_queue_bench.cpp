// 500 small GETs queued through the transfer manager until every row is
// "DONE" (a row written when queued, when loaded and when finished), beside
// raw libcurl from 10 threads, a new easy handle per request, with the same
// three row writes per request through raw prepared sqlite3 statements.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/data_manager.h"
#include "data/schema_statements.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/file_manager.h"
#include "platform/win/codepage.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"
#include "transfer/transfer_manager.h"
#include "transfer/transfer_protocol.h"

namespace {

constexpr int kRequests = 500;
// Sizes the raw side alone; the manager's own thread count is not set from here.
constexpr int kThreads = 10;

// A GET whose reply stays in memory, as the cloud calls keep theirs.
class CBenchGetTask : public CTransferTask {
  // Lets a task be made from its runtime class, which is the form in which kInfo hands this type
  // to the manager.
  DECLARE_DYNCREATE(CBenchGetTask)

 protected:
  DWORD OnStartDownload(CTransferProtocol* p) override {
    // The reply goes into the task's own member, so no allocation is needed. The scripted body
    // {"errCode":0,"data":"ok"} takes 25 of the 512 bytes. m_reply has to stay an array, since
    // sizeof on a pointer would give the pointer's size.
    p->SetInBuf(m_reply, sizeof(m_reply));
    return 0;
  }
  void OnEndDownload(CTransferProtocol*, DWORD) override {}

 private:
  char m_reply[512];
};
IMPLEMENT_DYNCREATE(CBenchGetTask, CTransferTask)

// Counts the end notifications of the tasks.
class CEndCounter : public CManager {
 public:
  // Takes ownership of the event and deletes it on both paths, whether it counts as an end or is
  // passed over.
  DWORD ReceiveEvent(CEventData* pEvent) override {
    if (pEvent->GetParamLONG(0) == TRANSFER_TASK_EVENT_END) {
      // The count changes under the same mutex that WaitFor holds while testing it, so an end
      // cannot slip in between its test and its sleep.
      std::lock_guard<std::mutex> guard(m_mutex);
      ++m_ended;
      m_cv.notify_all();
    }
    delete pEvent;
    return 0;
  }
  // Returns at once when n ends have already been counted, so tasks that finish while others are
  // still being queued are not missed.
  void WaitFor(int n) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [&] { return m_ended >= n; });
  }
  // Must run before the first task of a round is queued: the 500 ends of the round before would
  // otherwise satisfy WaitFor immediately, and a later reset would drop ends already counted.
  void Reset() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_ended = 0;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  int m_ended = 0;
};

class Env {
 public:
  // The ini file is written before the configuration is initialized, because it selects the sqlite
  // module. The data layer, the events and the counter are brought up before the manager starts.
  Env() {
    cloud_.SetDefault("GET", "/small", pelk::testing::ScriptedReply::Ok("{\"errCode\":0,\"data\":\"ok\"}"));
    pelk::testing::WriteFile(folder_.NativePath("pelkdesk.ini"), "[database]\nmodule=sqlite\n");
    config_.Initialize();
    data_.Initialize();
    data_.CheckDatabase();
    events_.Initialize();
    events_.Startup();
    counter_.Initialize();
    manager_.Initialize();
    manager_.Startup();
    // Static, so the address given to the manager stays valid after the constructor returns. The
    // kind "bench-get" is the one the benchmark puts in ftKind.
    static const tagTRANSFER_TASK_INFO kInfo = {L"bench-get", L"bench GET", RUNTIME_CLASS(CBenchGetTask)};
    manager_.RegisterTransferTask(&kInfo);
    url_ = cloud_.HttpBase() + "/small";
  }
  ~Env() {
    // The manager stops first, while the event and data layers it was started on are still up; the
    // data layer is cleaned up last.
    manager_.Shutdown();
    manager_.Cleanup();
    events_.Shutdown();
    data_.Cleanup();
  }

  // Declared first, so it is destroyed last, after the members that were set up with files in it.
  pelk::testing::TempProgramFolder folder_;
  pelk::testing::FakeCloud cloud_;
  CConfigManager config_;
  CDataManager data_;
  CFileManager files_;
  CEventManager events_;
  CEndCounter counter_;
  CTransferManager manager_;
  std::string url_;
};

// Benchmark functions take nothing but their state, so they reach the environment through this
// pointer; main sets it just while its Env is alive.
Env* g_env = nullptr;

void BM_ManagerQueuedGets(benchmark::State& state) {
  Env& env = *g_env;
  CString url(win::FromUtf8(env.url_).c_str());
  for (auto _ : state) {
    env.counter_.Reset();
    for (int i = 0; i < kRequests; ++i) {
      CBenchGetTask task;
      task.ftBusinessId = task.ftUserId = 1;
      task.ftKind = L"bench-get";
      task.ftProtocol = L"HTTP";
      task.ftUrl = url;
      task.SetNotifyEvent(env.counter_.GetEventKind(), 1, i, 0);
      if (env.manager_.NewTask(&task) != 0) state.SkipWithError("NewTask failed");
    }
    // Ends the timed pass: an iteration runs from the first NewTask to the 500th end notification,
    // not just to the last row queued.
    env.counter_.WaitFor(kRequests);
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}

// Write callback for libcurl. A body may arrive in several pieces, hence the append; returning
// anything other than the byte count received would make curl fail the transfer.
size_t Keep(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// One worker of the raw peer: its own connection and statements, as a worker
// thread of the manager has its own connection.
// The database layer's lock wait: 50 ms steps, up to 600 of them.
int FixedStepBusy(void*, int count) {
  // SQLite passes the number of earlier calls for the same lock. Counts 0 to 599 sleep, 600 x 50
  // ms = 30 s in all; then 0 tells SQLite to give up with a busy error, while 1 means try again.
  if (count >= 600) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return 1;
}

// Runs on its own thread with its own connection and statements; the request counter `next` is
// what the workers share.
void RawWorker(const std::string& dbPath, const std::string& url, std::atomic<int>& next, bool fixedSteps) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // Both choices give up after about 30 s. They differ in how soon a waiting writer notices that
  // the lock is free.
  if (fixedSteps)
    sqlite3_busy_handler(db, &FixedStepBusy, nullptr);
  else
    sqlite3_busy_timeout(db, 30000);
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* status = nullptr;
  sqlite3_stmt* outcome = nullptr;
  sqlite3_prepare_v2(
      db,
      "INSERT INTO pelkTransfer (ftBusinessId,ftUserId,ftRetry,ftIsSend,ftKind,ftGuid,ftStatus,"
      "ftError,ftPriority,ftProtocol,ftUrl,ftUser,ftPwd,ftMime,ftFileName,ftLocalFileName,"
      "ftLocalFolder,ftFileSize,ftCurrentSize,ftTaskData,ftReqKind,ftNotifyEvent,ftNotifyData1,"
      "ftNotifyData2,created_at,updated_at) VALUES(1,1,0,0,'bench-get',?,'WAIT','',0,'HTTP',?,'','','',"
      "'','','',0,0,'',0,0,0,0,datetime('now'),datetime('now'))",
      -1, &insert, nullptr);
  sqlite3_prepare_v2(db, "UPDATE pelkTransfer SET ftStatus='TRANSFER' WHERE id=?", -1, &status, nullptr);
  sqlite3_prepare_v2(
      db,
      "UPDATE pelkTransfer SET ftRetry=0,ftIsSend=0,ftStatus=?,ftError=?,ftUrl=?,ftMime='',"
      "ftFileName='',ftLocalFileName='',ftLocalFolder='',ftFileSize=0,ftCurrentSize=?,ftTaskData='' "
      "WHERE id=?",
      -1, &outcome, nullptr);
  std::string reply;
  // Each fetch hands out a different index, so no request is done twice. Every worker stops on its
  // first index of 500 or more, so with 10 workers the counter ends at 510.
  for (int i = next++; i < kRequests; i = next++) {
    std::string guid =
        "raw-guid-" + std::to_string(i) + "-" + std::to_string(reinterpret_cast<uintptr_t>(&reply));
    // SQLite copies the guid, because the string dies at the end of this pass while the binding
    // stays. The url outlives the statement and is bound without a copy.
    sqlite3_bind_text(insert, 1, guid.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, url.c_str(), -1, SQLITE_STATIC);
    sqlite3_step(insert);
    // A stepped statement must be reset before new values can be bound to it on the next pass.
    sqlite3_reset(insert);
    // The last row id is kept per connection, so inserts by other workers cannot change it. Both
    // updates below find their row by it.
    sqlite3_int64 id = sqlite3_last_insert_rowid(db);
    sqlite3_bind_int64(status, 1, id);
    sqlite3_step(status);
    sqlite3_reset(status);

    reply.clear();
    // A new handle starts with no cached connection, so each request pays for its own connect.
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);

    sqlite3_bind_text(outcome, 1, code == CURLE_OK ? "DONE" : "FAIL", -1, SQLITE_STATIC);
    sqlite3_bind_text(outcome, 2, "", -1, SQLITE_STATIC);
    sqlite3_bind_text(outcome, 3, url.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int64(outcome, 4, 0);
    sqlite3_bind_int64(outcome, 5, id);
    sqlite3_step(outcome);
    sqlite3_reset(outcome);
  }
  // Statements go before the connection, as sqlite3_close refuses to close while any is
  // unfinalized.
  for (sqlite3_stmt* s : {insert, status, outcome}) sqlite3_finalize(s);
  sqlite3_close(db);
}

void BM_RawCurlThreads(benchmark::State& state) {
  Env& env = *g_env;
  std::string dbPath = env.folder_.NativePath("raw.db");
  sqlite3* db = nullptr;
  sqlite3_open(dbPath.c_str(), &db);
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  // Takes the table's definition from the program's schema, so the raw rows have the same columns.
  // They live in raw.db, apart from the manager's database.
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i)
    if (std::wstring(tables[i].table) == L"pelkTransfer")
      sqlite3_exec(db, win::ToUtf8(tables[i].create).c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  for (auto _ : state) {
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
      workers.emplace_back(RawWorker, dbPath, env.url_, std::ref(next), state.range(0) != 0);
    // The workers hold a reference to `next`, so they must all be joined before it goes out of
    // scope.
    for (auto& worker : workers) worker.join();
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}

// Wall time is measured because the work happens on other threads while this one mostly waits.
BENCHMARK(BM_ManagerQueuedGets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// Arg 0: SQLite's own short lock waits; 1: the database layer's 50 ms steps.
BENCHMARK(BM_RawCurlThreads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    // The inner block destroys the environment, and so stops its managers, before the library
    // shuts down and main returns.
    Env env;
    g_env = &env;
    benchmark::RunSpecifiedBenchmarks();
    g_env = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
