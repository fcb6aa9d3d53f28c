// The sync-run tests' world: the master-data world with a current station and
// cashier on request, a listener that records what it is told, a cloud call
// held until the test lets it go, and the sync clock set for the test.
#pragma once

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "sync/manager/sync_listeners.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {

// Records "start r/m", "wait res r/m" and "end res".
class RecordingListener : public CSyncEventListener {
 public:
  // Unregisters before its members go: the base's destructor runs after them,
  // while the sync thread may still be inside Add.
  ~RecordingListener() override { UnregisterSyncEventListener(); }
  void OnStartSync(int retries, int maxRetries) override;
  void OnWaitRetry(DWORD result, int retries, int maxRetries) override;
  void OnEndSync(DWORD result) override;
  std::vector<std::string> Events();
  // Waits until n events have arrived.
  bool WaitEvents(size_t n, int ms);

 private:
  void Add(std::string event);
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// Sets the sync clock for its lifetime.
class ClockGuard {
 public:
  explicit ClockGuard(__int64 now);
  ~ClockGuard();
};

// Answers a route only once the test releases it (at the latest when it goes).
class HeldRoute {
 public:
  HeldRoute(pelk::testing::FakeCloud& cloud, const char* method, const char* path, std::string body);
  ~HeldRoute() { Release(); }
  void Release();
  bool WaitArrived(int ms);

 private:
  std::promise<void> release_;
  std::shared_future<void> released_;
  std::promise<void> arrivedPromise_;
  std::shared_future<void> arrived_;
  std::once_flag releaseOnce_, arriveOnce_;
};

class RunEnv : public MasterEnv {
 public:
  using MasterEnv::MasterEnv;

  // The station the configuration names, with that GUID; returns its id.
  UINT AddCurrentStation(const wchar_t* name, const wchar_t* guid);
  // The cashier the configuration names; returns its id.
  UINT AddCurrentCashier(const wchar_t* guid, UINT sid, int mainStock);
  // The log lines (with the ones already taken) that contain text.
  int CountLogged(const std::wstring& text);
};

// Local time (Asia/Shanghai in the tests) to seconds.
__int64 LocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace pelk::synctest
