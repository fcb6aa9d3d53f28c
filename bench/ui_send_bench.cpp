// A SendMessageW round trip to another thread's window, beside a plain
// request and reply through a mutex and a condition variable.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ui/windows_ui.h"

namespace {

constexpr UINT kAdd = WM_APP + 1;
constexpr UINT kStop = WM_APP + 2;

LRESULT CALLBACK AddProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == kAdd) return static_cast<LRESULT>(w + 1);
  if (m == kStop) {
    // The procedure runs on the thread that owns the window, the one thread allowed to destroy it.
    // The quit message then ends that thread's GetMessageW loop.
    DestroyWindow(h);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

struct Server {
  HWND hwnd = nullptr;
  // Manual reset and initially unsignalled, so the wait succeeds even if the server signals before
  // it begins.
  HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

DWORD WINAPI ServerMain(LPVOID p) {
  auto* s = static_cast<Server*>(p);
  s->hwnd = CreateWindowExW(0, L"BenchAdd", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // Signalled after hwnd is stored, so the benchmark thread reads a finished handle.
  SetEvent(s->ready);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}

void BM_SendMessageAcrossThreads(benchmark::State& state) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = AddProc;
  wc.lpszClassName = L"BenchAdd";
  RegisterClassExW(&wc);
  Server s;
  HANDLE t = CreateThread(nullptr, 0, ServerMain, &s, 0, nullptr);
  WaitForSingleObject(s.ready, INFINITE);
  WPARAM v = 0;
  for (auto _ : state) {
    // Each reply is the next request's argument, so the round trips form a chain: 0 returns 1, 1
    // returns 2.
    v = static_cast<WPARAM>(SendMessageW(s.hwnd, kAdd, v, 0));
    benchmark::DoNotOptimize(v);
  }
  // The stop request makes the server leave its loop; the thread is joined before `s`, which it
  // points to, and the class go away.
  SendMessageW(s.hwnd, kStop, 0, 0);
  WaitForSingleObject(t, INFINITE);
  CloseHandle(t);
  CloseHandle(s.ready);
  UnregisterClassW(L"BenchAdd", nullptr);
}
BENCHMARK(BM_SendMessageAcrossThreads)->UseRealTime();

void BM_MutexRequestReply(benchmark::State& state) {
  std::mutex m;
  std::condition_variable cv;
  bool pending = false;
  bool answered = false;
  bool stop = false;
  uint64_t value = 0;
  std::thread server([&] {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      // Waiting releases the mutex, which lets the client post a request. Clearing `pending`
      // afterwards keeps one request from being served twice.
      cv.wait(lock, [&] { return pending || stop; });
      if (stop) return;
      pending = false;
      value += 1;
      answered = true;
      cv.notify_all();
    }
  });
  for (auto _ : state) {
    std::unique_lock<std::mutex> lock(m);
    pending = true;
    cv.notify_all();
    // Both sides share one condition variable, so either may be woken by its own notification; the
    // flags decide whose turn it is.
    cv.wait(lock, [&] { return answered; });
    answered = false;
    benchmark::DoNotOptimize(value);
  }
  {
    std::lock_guard<std::mutex> lock(m);
    // Set under the mutex so the server cannot miss it between testing its condition and going to
    // sleep; join would then never return.
    stop = true;
  }
  cv.notify_all();
  server.join();
}
BENCHMARK(BM_MutexRequestReply)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
