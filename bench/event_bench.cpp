// Event round trip (PostEvent to the handler on the manager's event thread)
// beside a two-hop mutex/condition-variable hand-off between three threads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/framework/config_manager.h"
#include "foundation/framework/event_data.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/manager_registry.h"
#include "foundation/framework/matrix.h"
#include "platform/win/module.h"

namespace {

// Measures how long one item takes to pass through other threads and be reported back. The event
// side starts a small set of managers, posts an event and waits until CBenchManager's handler has
// raised g_handled; the comparison sends an item through two Hop queues and waits on its own
// counter. Each pass waits for its item before the next is sent, so no backlog builds up.
std::atomic<int> g_handled{0};

void WaitFor(std::atomic<int>& counter, int value) {
  int seen = counter.load(std::memory_order_acquire);
  // The wait returns once the value differs from the one seen, which may still be below the
  // target, so it is loaded and tested again. The acquire loads pair with the release increments
  // in the counting threads.
  while (seen < value) {
    counter.wait(seen, std::memory_order_acquire);
    seen = counter.load(std::memory_order_acquire);
  }
}

}  // namespace

class CBenchManager : public CManager {
  DECLARE_DYNCREATE(CBenchManager)

 public:
  class CBenchMatrix : public CMatrix {
   public:
    CBenchMatrix() : CMatrix(1, 1) { SetMatrixFunc(0, 0, static_cast<MATRIX_FUNC>(&CBenchMatrix::OnEvent)); }
    DWORD OnEvent(CEventData*) {
      g_handled.fetch_add(1, std::memory_order_release);
      g_handled.notify_one();
      return 0;
    }
  };
  DWORD Initialize() override {
    m_pMatrix = new CBenchMatrix;
    return CManager::Initialize();
  }
  DWORD Startup() override {
    DWORD ret = StartEventThread();
    return ret ? ret : CManager::Startup();
  }
  void Cleanup() override {
    // The base cleans up first, while GetMatrix() still returns a live matrix; only then is it
    // deleted.
    CManager::Cleanup();
    delete m_pMatrix;
    m_pMatrix = nullptr;
  }
  CMatrix* GetMatrix() override { return m_pMatrix; }
  CBenchMatrix* m_pMatrix = nullptr;
};
IMPLEMENT_DYNCREATE(CBenchManager, CManager)

namespace {

// withLog: the log manager is up at the default level, so the two information
// lines of every event (dispatch and event thread) go to the log file.
void RunEventRoundTrip(benchmark::State& state, bool withLog) {
  // mkdtemp overwrites the six X characters in place, so the string must be writable.
  std::string folder = "/tmp/pelk-event-bench-XXXXXX";
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  win::SetProgramFolder(std::wstring(folder.begin(), folder.end()));
  CManagerRegistry registry;
  registry.Register(L"config", RUNTIME_CLASS(CConfigManager));
  if (withLog) registry.Register(L"log", RUNTIME_CLASS(CLogManager));
  registry.Register(L"bench", RUNTIME_CLASS(CBenchManager));
  registry.Register(L"event", RUNTIME_CLASS(CEventManager));
  if (registry.CreateAll() || registry.InitializeAll() || registry.StartupAll()) {
    state.SkipWithError("start-up failed");
  } else {
    auto* events = static_cast<CEventManager*>(registry.GetManager(L"event"));
    CEventData event;
    event.SetKind(registry.GetManager(L"bench")->GetEventKind());
    event.SetEventId(0);
    event.AddParamInt(1);
    // The counter outlives a run while expected restarts at 0: a leftover 500 would let the wait
    // for 1 return at once.
    g_handled = 0;
    int expected = 0;
    for (auto _ : state) {
      // A refused event is never handled: waiting for it would not end.
      if (events->PostEvent(&event) != 0) {
        state.SkipWithError("event refused");
        break;
      }
      WaitFor(g_handled, ++expected);
    }
  }
  // Also reached after a failed start-up; the managers are deleted before their folder is removed.
  registry.ShutdownAll();
  registry.DeleteAll();
  win::SetProgramFolder(L"");
  std::filesystem::remove_all(folder);
}

void BM_EventRoundTrip(benchmark::State& state) { RunEventRoundTrip(state, false); }
// Wall time, because the main thread sleeps while other threads work and its CPU time would leave
// that out.
BENCHMARK(BM_EventRoundTrip)->UseRealTime();

void BM_EventRoundTripWithLogFile(benchmark::State& state) { RunEventRoundTrip(state, true); }
BENCHMARK(BM_EventRoundTripWithLogFile)->UseRealTime();

// One item through two queues guarded by a mutex and a condition variable
// each (main -> first thread -> second thread), then signalled back.
struct Hop {
  std::mutex mutex;
  std::condition_variable cv;
  int pending = 0;
  bool stop = false;

  void Push() {
    {
      std::lock_guard<std::mutex> guard(mutex);
      ++pending;
    }
    cv.notify_one();
  }
  bool Pop() {
    std::unique_lock<std::mutex> guard(mutex);
    cv.wait(guard, [this] { return pending > 0 || stop; });
    // Items left at a stop are still handed out: with pending at 2 and stop set, Pop gives true,
    // true, then false.
    if (pending == 0) return false;
    --pending;
    return true;
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> guard(mutex);
      stop = true;
    }
    cv.notify_one();
  }
};

void BM_TwoHopHandOff(benchmark::State& state) {
  Hop first, second;
  std::atomic<int> done{0};
  std::thread a([&] {
    while (first.Pop()) second.Push();
  });
  std::thread b([&] {
    while (second.Pop()) {
      done.fetch_add(1, std::memory_order_release);
      done.notify_one();
    }
  });
  int expected = 0;
  for (auto _ : state) {
    first.Push();
    WaitFor(done, ++expected);
  }
  // Each pushed item has been counted by now, so both queues are empty and the stop makes each
  // thread's Pop return false, which ends its loop before the joins.
  first.Stop();
  second.Stop();
  a.join();
  b.join();
}
BENCHMARK(BM_TwoHopHandOff)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
