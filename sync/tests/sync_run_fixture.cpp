/*
 * Lets a test thread observe and steer a sync that runs on other threads. Listener events are
 * appended under a mutex and announced through a condition variable. A held route reports through
 * one future that its request has come and blocks on another until it is released, which gives a
 * test a fixed point in the middle of a call. The station and cashier helpers insert a row first
 * and then point the configuration at it.
 */
#include "sync/tests/sync_run_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "data/records/cashier.h"
#include "data/records/station.h"
#include "foundation/framework/config_manager.h"
#include "sync/calls/sync_clock.h"

namespace pelk::synctest {

void RecordingListener::Add(std::string event) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    events_.push_back(std::move(event));
  }
  // Notified after the lock is dropped, so a woken waiter does not run straight into a held mutex.
  changed_.notify_all();
}

void RecordingListener::OnStartSync(int retries, int maxRetries) {
  Add("start " + std::to_string(retries) + "/" + std::to_string(maxRetries));
}

void RecordingListener::OnWaitRetry(DWORD result, int retries, int maxRetries) {
  Add("wait " + std::to_string(result) + " " + std::to_string(retries) + "/" + std::to_string(maxRetries));
}

void RecordingListener::OnEndSync(DWORD result) { Add("end " + std::to_string(result)); }

std::vector<std::string> RecordingListener::Events() {
  std::lock_guard<std::mutex> guard(mutex_);
  return events_;
}

bool RecordingListener::WaitEvents(size_t n, int ms) {
  std::unique_lock<std::mutex> guard(mutex_);
  // The predicate is tested before waiting, so events that came earlier count, and more than n
  // will do. Returns false on timeout.
  return changed_.wait_for(guard, std::chrono::milliseconds(ms), [&] { return events_.size() >= n; });
}

ClockGuard::ClockGuard(__int64 now) { PelkSetSyncNow(now); }
// Sets 0, not the value found at construction, so guards must not be nested.
ClockGuard::~ClockGuard() { PelkSetSyncNow(0); }

HeldRoute::HeldRoute(pelk::testing::FakeCloud& cloud, const char* method, const char* path, std::string body)
    : released_(release_.get_future().share()), arrived_(arrivedPromise_.get_future().share()) {
  // The handler keeps a pointer to this object, so no request may reach the route once it is gone.
  cloud.SetHandler(method, path, [this, body](const pelk::testing::RecordedRequest&) {
    // A promise accepts one value only; a repeated request would throw here without the flag.
    std::call_once(arriveOnce_, [this] { arrivedPromise_.set_value(); });
    released_.wait();
    return pelk::testing::ScriptedReply::Ok(body);
  });
}

void HeldRoute::Release() {
  // Both the test and the destructor may call this; the second call does nothing.
  std::call_once(releaseOnce_, [this] { release_.set_value(); });
}

bool HeldRoute::WaitArrived(int ms) {
  return arrived_.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
}

UINT RunEnv::AddCurrentStation(const wchar_t* name, const wchar_t* guid) {
  CStation station;
  station.sBusinessId = bid;
  station.sGuid = guid;
  station.sName = name;
  station.m_ullMask = 0x4 | 0x8 | 0x20;  // business, GUID, name
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(Data().AddStation(station), 0u);
  EXPECT_EQ(Transfer().DataEnv().Config().SetStr(INI_STATION_NAME, name), 0u);
  return station.id;
}

UINT RunEnv::AddCurrentCashier(const wchar_t* guid, UINT sid, int mainStock) {
  CCashier cashier;
  cashier.cBusinessId = bid;
  cashier.cStationId = sid;
  cashier.cGuid = guid;
  cashier.cName = L"一号机";
  cashier.cMainStock = mainStock;
  cashier.m_ullMask =
      0x4 | 0x8 | 0x10 | 0x20 | 0x10000000000ULL;  // business, station, GUID, name, main stock
  EXPECT_EQ(Data().AddCashier(cashier), 0u);
  // The current cashier is found by GUID, the current station by name.
  EXPECT_EQ(Transfer().DataEnv().Config().SetStr(INI_CASHIER_GUID, guid), 0u);
  return cashier.id;
}

int RunEnv::CountLogged(const std::wstring& text) {
  Logged(L"");  // gathers the new lines
  int count = 0;
  for (const std::wstring& line : log) count += line.find(text) != std::wstring::npos ? 1 : 0;
  return count;
}

__int64 LocalTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm local {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Leaves it to mktime to decide whether daylight saving applies.
  local.tm_isdst = -1;
  return static_cast<__int64>(mktime(&local));
}

}  // namespace pelk::synctest
