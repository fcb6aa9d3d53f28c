// A 200 MB file fetched through the file-transfer library's wqHttpDownloadFile
// (task, control thread, transfer thread, callback per chunk, temporary file
// and move), beside raw libcurl writing the same file from the same fake server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdio.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/fake_cloud/temp_folder.h"
#include "transfer/qvft/qvft.h"

namespace {

// 200 × 1024 × 1024 is 209,715,200 bytes, and it fits size_t even where that is 32 bits wide.
constexpr size_t kFileSize = 200u * 1024 * 1024;

// Lives in main's scope and is reached by the benchmarks through g_env. Members are destroyed in
// reverse order, so the server goes before the folders.
struct Env {
  pelk::testing::TempFolder program{"qvft-bench-program-"};
  pelk::testing::TempFolder work{"qvft-bench-work-"};
  pelk::testing::FakeCloud cloud;
  std::string url;
  std::map<std::string, double> seconds;  // mean per benchmark

  Env() {
    win::SetProgramFolder(win::FromUtf8(program.Path()));
    std::string body(kFileSize, '\0');
    // One byte in every 4096 gets its block number, cut to a char: offset 4096 holds 1, offset
    // 8192 holds 2, and the values repeat after 256 blocks.
    for (size_t i = 0; i < body.size(); i += 4096) body[i] = static_cast<char>(i >> 12);
    cloud.SetDefault("GET", "/big.bin", pelk::testing::ScriptedReply::Ok(std::move(body)));
    url = cloud.HttpBase() + "/big.bin";
  }
};
Env* g_env = nullptr;

// Hands the end of one download from the callback to the waiting benchmark thread; the mutex
// guards ended and result.
struct Waiter {
  std::mutex mutex;
  std::condition_variable done;
  bool ended = false;
  uint32_t result = 0;
};

int32_t OnEvent(WQEVENT* event) {
  if (event->event == WQ_EVENT_END_DOWNLOAD) {
    auto* waiter = static_cast<Waiter*>(event->userData);
    // Held through notify_all: the Waiter is on the waiting thread's stack, and that thread could
    // otherwise see ended, leave the iteration and destroy the condition variable while it is
    // still being notified.
    std::lock_guard<std::mutex> guard(waiter->mutex);
    waiter->ended = true;
    waiter->result = event->u.end.result;
    waiter->done.notify_all();
  }
  return 0;  // data go to the file
}

void Record(benchmark::State& state, const char* name, double total) {
  if (state.iterations() > 0) g_env->seconds[name] = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}

void BM_QvftDownloadFile(benchmark::State& state) {
  wqSetDefaultMaxRetry(1);
  wqInitialize(g_env->work.Path().c_str());
  const std::string target = g_env->work.Path() + "/qvft.bin";
  double total = 0;
  for (auto _ : state) {
    // A new Waiter for each download, so ended starts out false again.
    Waiter waiter;
    char id[129];
    wqCreateId(id);
    const auto start = std::chrono::steady_clock::now();
    wqHttpDownloadFile(id, g_env->url.c_str(), target.c_str(), 0, OnEvent, &waiter);
    std::unique_lock<std::mutex> lock(waiter.mutex);
    // The predicate covers an end event that came before this wait as well as spurious wakeups.
    waiter.done.wait(lock, [&] { return waiter.ended; });
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waiter.result != 0) state.SkipWithError("download failed");
  }
  wqCleanup();
  Record(state, "qvft", total);
}

size_t WriteFile(char* data, size_t size, size_t count, void* file) {
  // fwrite counts items, libcurl expects bytes, hence the product. A short write gives a smaller
  // number, which makes libcurl abort the transfer.
  return fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

void BM_RawCurlToFile(benchmark::State& state) {
  const std::string target = g_env->work.Path() + "/raw.bin";
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FILE* file = fopen(target.c_str(), "wb");
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, g_env->url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Closing inside the timed part counts the flush of stdio's buffer too.
    fclose(file);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code != CURLE_OK) state.SkipWithError("download failed");
  }
  Record(state, "raw", total);
}

// Real time, because the transfer runs on other threads whose work this thread's CPU time would
// miss.
BENCHMARK(BM_QvftDownloadFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RawCurlToFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  curl_global_init(CURL_GLOBAL_ALL);
  {
    Env env;
    g_env = &env;
    benchmark::RunSpecifiedBenchmarks();
    // Both means are needed, so a filter that leaves out one benchmark prints no ratio. Means of
    // 0.5 s and 0.4 s would print 1.250.
    if (env.seconds.count("qvft") && env.seconds.count("raw") && env.seconds["raw"] > 0)
      printf("qvft / raw libcurl: %.3f (aim: 1.25 at most)\n", env.seconds["qvft"] / env.seconds["raw"]);
    // The pointer and the program folder are reset while Env still exists, since its destructor
    // ends the folder they refer to.
    g_env = nullptr;
    win::SetProgramFolder(L"");
  }
  curl_global_cleanup();
  benchmark::Shutdown();
  return 0;
}
