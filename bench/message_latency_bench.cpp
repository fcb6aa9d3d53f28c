// Round trip of a thread message between two threads (PostThreadMessage /
// GetMessage both ways) beside the same ping-pong over a plain mutex and
// condition variable, so the cost of the message path reads as a ratio.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/win/message.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

constexpr UINT kPing = WM_USER + 1;

struct Echo {
  DWORD replyTo = 0;
  HANDLE ready = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
};

// Sends every message back to the thread that asked, until WM_QUIT.
DWORD WINAPI EchoThread(LPVOID p) {
  auto* e = static_cast<Echo*>(p);
  MSG m;
  PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
  SetEvent(e->ready);
  while (GetMessage(&m, nullptr, 0, 0) > 0) PostThreadMessage(e->replyTo, m.message, m.wParam + 1, 0);
  return 0;
}

void BM_ThreadMessageRoundTrip(benchmark::State& state) {
  MSG m;
  PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
  Echo echo;
  echo.replyTo = GetCurrentThreadId();
  DWORD tid = 0;
  HANDLE t = CreateThread(nullptr, 0, EchoThread, &echo, 0, &tid);
  WaitForSingleObject(echo.ready, INFINITE);
  WPARAM n = 0;
  for (auto _ : state) {
    PostThreadMessage(tid, kPing, n, 0);
    GetMessage(&m, nullptr, 0, 0);
    n = m.wParam;
  }
  benchmark::DoNotOptimize(n);
  PostThreadMessage(tid, WM_QUIT, 0, 0);
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
  CloseHandle(echo.ready);
}
BENCHMARK(BM_ThreadMessageRoundTrip)->UseRealTime();

// The baseline: one slot each way, guarded by a mutex, with a condition variable.
struct Mailbox {
  std::mutex m;
  std::condition_variable cv;
  bool full = false;
  uint64_t value = 0;
  bool quit = false;

  void Put(uint64_t v, bool q = false) {
    {
      std::lock_guard<std::mutex> lock(m);
      value = v;
      quit = q;
      full = true;
    }
    cv.notify_one();
  }
  uint64_t Take(bool* q) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [this] { return full; });
    full = false;
    *q = quit;
    return value;
  }
};

void BM_MutexCondvarRoundTrip(benchmark::State& state) {
  Mailbox toEcho, toMain;
  std::thread echo([&] {
    bool quit = false;
    for (;;) {
      uint64_t v = toEcho.Take(&quit);
      if (quit) break;
      toMain.Put(v + 1);
    }
  });
  uint64_t n = 0;
  bool quit = false;
  for (auto _ : state) {
    toEcho.Put(n);
    n = toMain.Take(&quit);
  }
  benchmark::DoNotOptimize(n);
  toEcho.Put(0, true);
  echo.join();
}
BENCHMARK(BM_MutexCondvarRoundTrip)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
