/*
 * Keeps the rows of running transfers alive and fails those whose program has stopped renewing
 * them. One thread repeats a round: it renews the rows this program holds, looks for other rows
 * left in "TRANSFER", and calls the after-round function. Programs that share the database
 * coordinate through updated_at and through updates that apply only while the status is still the
 * expected one. m_mutex guards the stop flag and the times, and m_beatMutex the last beat, which
 * Claim and the rounds share.
 */
#include "transfer/transfer_lease.h"

#include <algorithm>
#include <set>

#include "data/data_manager.h"
#include "data/records/record_time.h"
#include "data/records/transfer.h"
#include "foundation/framework/result_codes.h"
#include "transfer/transfer_log.h"

#define LEASE_LOG(level, function, ...) PELK_FT_LOG(level, L"CTransferLeaseKeeper", function, __VA_ARGS__)

namespace {

// The row's status must still be this for a change to apply.
constexpr LPCTSTR kWhileWaiting = L"ftStatus='WAIT'";
constexpr LPCTSTR kWhileTransferring = L"ftStatus='TRANSFER'";

}  // namespace

CTransferLeaseKeeper::CTransferLeaseKeeper(HeldRows held, std::function<void()> afterRound)
    : m_held(std::move(held)), m_afterRound(std::move(afterRound)) {}

CTransferLeaseKeeper::~CTransferLeaseKeeper() { Stop(); }

void CTransferLeaseKeeper::Start() {
  // A second call while the thread runs does nothing. After Stop the thread is no longer joinable,
  // so the keeper can be started again.
  if (m_thread.joinable()) return;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_stop = false;
  }
  m_rounds.store(0, std::memory_order_release);
  m_thread = std::thread(&CTransferLeaseKeeper::Loop, this);
}

void CTransferLeaseKeeper::Stop() {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    // Set under the mutex, so the loop cannot miss the wake-up between testing its condition and
    // going to sleep. The join then waits for a round that is still running.
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void CTransferLeaseKeeper::SetTimes(std::chrono::milliseconds beat, std::chrono::milliseconds lease) {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_beat = beat;
    m_lease = lease;
    // Without this flag the notified loop would find its condition false and sleep on for the rest
    // of the old beat.
    m_changed = true;
  }
  m_wake.notify_all();
}

void CTransferLeaseKeeper::Loop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (!m_stop) {
    // The round runs unlocked: FailAbandoned takes m_mutex itself, which would deadlock, and Stop
    // and SetTimes need not wait for the database to set their values.
    lock.unlock();
    Round();
    lock.lock();
    m_wake.wait_for(lock, m_beat, [this] { return m_stop || m_changed; });
    m_changed = false;
  }
}

void CTransferLeaseKeeper::Round() {
  if (CDataManager::GetInstance()) {
    const std::vector<UINT> held = m_held();
    Renew(held);
    FailAbandoned(held);
  }
  if (m_afterRound) m_afterRound();
  // Counted last, so whoever sees the new number knows that the round's work is finished.
  m_rounds.fetch_add(1, std::memory_order_acq_rel);
}

LONGLONG CTransferLeaseKeeper::NextBeat() {
  std::lock_guard<std::mutex> guard(m_beatMutex);
  // Each beat is larger than the one before, even if the clock stands still or goes back: after
  // 1000, a clock at 990 gives 1001. Watchers detect life by a changed value, so a repeated one
  // would look like silence.
  m_lastBeat = std::max<LONGLONG>(PelkRecordNow(), m_lastBeat + 1);
  return m_lastBeat;
}

DWORD CTransferLeaseKeeper::Claim(UINT id) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data || id == 0) return RESULT_INTERNAL_ERROR;
  CTransfer row;
  row.id = id;
  row.ftStatus = L"TRANSFER";
  row.updated_at = NextBeat();
  row.m_ullMask = TransferCol::ftStatus | TransferCol::updated_at;
  row.m_ullWhere = TransferCol::id;
  // The condition decides between competing claimers: the first update turns "WAIT" into
  // "TRANSFER", and a later one no longer matches the row.
  return data->SetTransfer(row, kWhileWaiting);
}

void CTransferLeaseKeeper::Renew(const std::vector<UINT>& held) {
  CDataManager* data = CDataManager::GetInstance();
  const LONGLONG beat = NextBeat();
  for (UINT id : held) {
    CTransfer row;
    row.id = id;
    row.updated_at = beat;
    row.m_ullMask = TransferCol::updated_at;
    row.m_ullWhere = TransferCol::id;
    // A row that ended meanwhile ("DONE", "FAIL") changes no more.
    const DWORD ret = data->SetTransfer(row, kWhileTransferring);
    if (ret != RESULT_OK && ret != RESULT_NOT_EXIST)
      LEASE_LOG('e', "CTransferLeaseKeeper::Renew", L"renew transfer fail:ret=%d,id=%u", ret, id);
  }
}

// A row is failed only after its updated_at has stayed the same for a whole lease as watched from
// here. With a lease of 30 seconds, a row seen at 0 with the value 500 is failed at 30 if it still
// says 500; if it says 501 at 20, the watch starts again there. The stored time is never compared
// with the local clock, so the clocks of two programs need not agree.
void CTransferLeaseKeeper::FailAbandoned(const std::vector<UINT>& held) {
  CDataManager* data = CDataManager::GetInstance();
  std::vector<CTransfer> rows;
  CTransfer filter;
  filter.ftStatus = L"TRANSFER";
  filter.m_ullMask = TransferCol::id | TransferCol::ftGuid | TransferCol::ftKind | TransferCol::updated_at;
  filter.m_ullWhere = TransferCol::ftStatus;
  CDBSmartQuery* query = data->StartGetTransfer(filter);
  if (!query) {  // no row, or the query failed: watching starts again
    m_seen.clear();
    return;
  }
  CTransfer row;
  row.m_ullMask = filter.m_ullMask;
  while (data->GetNextTransfer(query, row)) rows.push_back(row);
  data->EndQuery(query);

  const std::set<UINT> mine(held.begin(), held.end());
  Clock::duration lease;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    lease = m_lease;
  }
  const Clock::time_point now = Clock::now();
  std::map<UINT, Seen> seen;
  for (const CTransfer& stored : rows) {
    // Rows held here are left alone even when their renewal has just failed.
    if (mine.count(stored.id)) continue;
    auto it = m_seen.find(stored.id);
    if (it == m_seen.end() || it->second.updatedAt != stored.updated_at) {
      seen[stored.id] = Seen{stored.updated_at, now};
      continue;
    }
    if (now - it->second.since < lease) {
      seen[stored.id] = it->second;
      continue;
    }
    // Unchanged for a whole lease: its program is gone. The row's last beat is
    // part of the condition, so an owner that comes back in time keeps it.
    CTransfer fail;
    fail.id = stored.id;
    fail.updated_at = stored.updated_at;
    fail.ftStatus = L"FAIL";
    fail.ftError = L"interrupted";
    fail.m_ullMask = TransferCol::ftStatus | TransferCol::ftError;
    // Between the query and this update the owner may have renewed the row or ended it. Then
    // nothing matches and the result is RESULT_NOT_EXIST, which is not logged as an error.
    fail.m_ullWhere = TransferCol::id | TransferCol::updated_at;
    const DWORD ret = data->SetTransfer(fail, kWhileTransferring);
    if (ret == RESULT_OK)
      LEASE_LOG('w', "CTransferLeaseKeeper::FailAbandoned",
                L"abandoned transfer failed:id=%u,guid=%s,kind=%s", stored.id,
                static_cast<LPCWSTR>(stored.ftGuid), static_cast<LPCWSTR>(stored.ftKind));
    else if (ret != RESULT_NOT_EXIST)
      LEASE_LOG('e', "CTransferLeaseKeeper::FailAbandoned", L"fail abandoned transfer fail:ret=%d,id=%u", ret,
                stored.id);
  }
  // Only rows met in this round stay watched; those that ended drop out. A row just handled above
  // is not carried over either, so if its update failed, a new full lease begins.
  m_seen.swap(seen);
}
