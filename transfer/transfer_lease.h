// Who runs a stored task when several programs (the cashier, the printer
// program, other tills on one server) share the transfer table.
//
// A manager takes a "WAIT" row only by turning it "TRANSFER" with a statement
// that changes it only while it still waits, so one manager alone gets it. While
// it holds a "TRANSFER" row it keeps writing the row's updated_at (a beat). A
// "TRANSFER" row that nobody holds here and whose updated_at stays the same for a
// whole lease belongs to a program that is gone: it becomes "FAIL"
// ("interrupted"), never run again, as it may have been sent already. Only the
// value's change is watched, never its distance to this machine's clock, so
// tills whose clocks differ never fail each other's rows.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/types.h"

class CTransferLeaseKeeper {
 public:
  using Clock = std::chrono::steady_clock;
  // The row ids the manager holds in memory; called on the keeper's thread.
  using HeldRows = std::function<std::vector<UINT>()>;

  CTransferLeaseKeeper(HeldRows held, std::function<void()> afterRound);
  ~CTransferLeaseKeeper();
  CTransferLeaseKeeper(const CTransferLeaseKeeper&) = delete;
  CTransferLeaseKeeper& operator=(const CTransferLeaseKeeper&) = delete;

  // A thread that runs a round at once, then one every beat.
  void Start();
  void Stop();
  // Takes effect at once (a round follows).
  void SetTimes(std::chrono::milliseconds beat, std::chrono::milliseconds lease);
  // Rounds finished since Start.
  UINT Rounds() const { return m_rounds.load(std::memory_order_acquire); }

  // Takes a waiting row for this program: RESULT_OK, RESULT_NOT_EXIST when it
  // no longer waits (another manager took it), or the data layer's failure.
  DWORD Claim(UINT id);

 private:
  void Loop();
  void Round();
  // Marks the rows held here alive.
  void Renew(const std::vector<UINT>& held);
  // Fails the rows of programs that are gone.
  void FailAbandoned(const std::vector<UINT>& held);
  // A new updated_at: now, or one more than the last beat so that every beat changes it.
  LONGLONG NextBeat();

  struct Seen {
    LONGLONG updatedAt;
    Clock::time_point since;
  };

  HeldRows m_held;
  std::function<void()> m_afterRound;
  std::thread m_thread;
  std::mutex m_mutex;  // guards the times and the stop and wake flags
  std::condition_variable m_wake;
  bool m_stop = false;
  bool m_changed = false;
  std::chrono::milliseconds m_beat{std::chrono::seconds(20)};
  std::chrono::milliseconds m_lease{std::chrono::minutes(2)};
  std::mutex m_beatMutex;
  LONGLONG m_lastBeat = 0;
  std::map<UINT, Seen> m_seen;  // keeper thread only
  std::atomic<UINT> m_rounds{0};
};
