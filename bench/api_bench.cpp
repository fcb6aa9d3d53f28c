// Requests per second of /station/get with a token on a small SQLite file,
// at 1, 10 and 50 concurrent libcurl clients, a new connection per request,
// beside a bare hello-world handler on the same embedded server with the same
// options and threads (a fixed 50-byte JSON). Aim at 10 and 50 clients: at
// least half the hello-world rate, that is within 2x its time a request.
#include <benchmark/benchmark.h>
#include <civetweb.h>
#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <string>

#include "api/webserver_manager.h"
#include "data/data_manager.h"
#include "data/records/all_records.h"
#include "foundation/framework/config_manager.h"
#include "pair_ratio.h"
#include "testing/file_helpers.h"
#include "testing/temp_program_folder.h"

namespace {

size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }

int FreePortFrom(int base) { return base + static_cast<int>(getpid() % 2000); }

bool Get(const std::string& url, std::string* body = nullptr) {
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  std::string sink;
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, body ? +[](char* d, size_t s, size_t n, void* o) {
    static_cast<std::string*>(o)->append(d, s * n);
    return s * n;
  } : &Discard);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, body ? body : &sink);
  const bool ok = curl_easy_perform(curl) == CURLE_OK;
  curl_easy_cleanup(curl);
  return ok;
}

int Hello(mg_connection* conn) {
  static const char kBody[] = "{\"errCode\":0,\"errMsg\":\"SUCCESS\",\"hello\":\"world!\"}\n";
  static_assert(sizeof(kBody) - 1 == 50);
  mg_printf(conn,
            "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: %d\r\n\r\n",
            static_cast<int>(sizeof(kBody) - 1));
  mg_write(conn, kBody, sizeof(kBody) - 1);
  return 200;
}

struct BenchServers {
  BenchServers() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    apiPort = FreePortFrom(21000);
    helloPort = apiPort + 3000;
    pelk::testing::WriteFile(
        folder.NativePath("pelkdesk.ini"),
        "[database]\nmodule=sqlite\n[pelkapi]\nip=127.0.0.1\nport=" + std::to_string(apiPort) + "\n");
    config.Initialize();
    data.Initialize();
    data.CheckDatabase();
    for (int i = 0; i < 5; ++i) {
      CStation station;
      station.InitStation(1);
      station.sName.Format(L"station%d", i);
      data.AddStation(station);
    }
    CUser user;
    user.uBusinessId = 1;
    user.uUsername = L"clerk";
    user.uFirstName = L"Clerk";
    user.CreateGuid();
    user.SetPassword(L"secret");
    user.m_ullMask = UserCol::kAll & ~UserCol::id;
    data.AddUser(user);
    manager.Initialize();
    manager.Startup();
    std::string reply;
    Get("http://127.0.0.1:" + std::to_string(apiPort) + "/auth?user=clerk&pwd=secret", &reply);
    const size_t at = reply.find("\"access_token\":\"");
    if (at != std::string::npos) token = reply.substr(at + 16, 32);
    if (token.empty()) fprintf(stderr, "log-in failed: %s\n", reply.c_str());
    stationUrl = "http://127.0.0.1:" + std::to_string(apiPort) + "/station/get?access_token=" + token;

    const std::string listen = "127.0.0.1:" + std::to_string(helloPort);
    const char* options[] = {"listening_ports",
                             listen.c_str(),
                             "num_threads",
                             "10",
                             "enable_keep_alive",
                             "no",
                             "max_request_size",
                             "1638400",
                             "decode_url",
                             "no",
                             nullptr};
    mg_callbacks callbacks;
    std::memset(&callbacks, 0, sizeof(callbacks));
    callbacks.begin_request = &Hello;
    mg_init_library(0);
    hello = mg_start(&callbacks, nullptr, options);
    helloUrl = "http://127.0.0.1:" + std::to_string(helloPort) + "/hello";
  }
  ~BenchServers() {
    if (hello) mg_stop(hello);
    mg_exit_library();
    manager.Cleanup();
    data.Cleanup();
  }

  pelk::testing::TempProgramFolder folder;
  CConfigManager config;
  CDataManager data;
  CWebserverManager manager;
  mg_context* hello = nullptr;
  int apiPort = 0, helloPort = 0;
  std::string token, stationUrl, helloUrl;
};

// Made by main before any benchmark runs (the first run may be one of many
// threads, which must not each start servers) and torn down at the end of
// main, not at exit: the data manager's cleanup logs, and the main thread's
// thread-local log buffers are gone by then.
std::unique_ptr<BenchServers> g_servers;

BenchServers& Servers() { return *g_servers; }

void Run(benchmark::State& state, const std::string& url) {
  int failures = 0;
  for (auto _ : state)
    if (!Get(url)) ++failures;
  state.SetItemsProcessed(state.iterations());
  if (failures) state.SkipWithError("request failed");
}

void BM_StationGet(benchmark::State& state) {
  if (Servers().token.empty()) return state.SkipWithError("no token");
  Run(state, Servers().stationUrl);
}

void BM_HelloWorld(benchmark::State& state) {
  if (!Servers().hello) return state.SkipWithError("hello server did not start");
  Run(state, Servers().helloUrl);
}

}  // namespace

BENCHMARK(BM_StationGet)->Threads(1)->Threads(10)->Threads(50)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_HelloWorld)->Threads(1)->Threads(10)->Threads(50)->UseRealTime()->MinTime(0.5);

int main(int argc, char** argv) {
  g_servers = std::make_unique<BenchServers>();
  const int ret = bench_ratio::RunPairs(argc, argv,
                                        {{"BM_StationGet/min_time:0.500/real_time/threads:10",
                                          "BM_HelloWorld/min_time:0.500/real_time/threads:10", 2},
                                         {"BM_StationGet/min_time:0.500/real_time/threads:50",
                                          "BM_HelloWorld/min_time:0.500/real_time/threads:50", 2}});
  g_servers.reset();
  return ret;
}
