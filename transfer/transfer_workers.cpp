#include "transfer/transfer_workers.h"

#include <system_error>

CTransferWorkers::~CTransferWorkers() { Stop(); }

bool CTransferWorkers::Run(std::function<void()> job) {
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_stop) return false;
  m_jobs.push_back(std::move(job));
  // Every idle thread may already be promised to a job queued before.
  if (m_idle < m_jobs.size()) {
    try {
      m_threads.emplace_back(&CTransferWorkers::Loop, this);
      ++m_idle;
    } catch (const std::system_error&) {
      if (m_threads.empty()) {
        m_jobs.pop_back();
        return false;
      }
      // The threads there are take the job in turn.
    }
  }
  m_wake.notify_one();
  return true;
}

void CTransferWorkers::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_stop = true;
    threads.swap(m_threads);
  }
  m_wake.notify_all();
  for (std::thread& thread : threads) thread.join();
  std::lock_guard<std::mutex> guard(m_mutex);
  m_stop = false;
  m_idle = 0;
}

void CTransferWorkers::Loop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
    if (m_jobs.empty()) {  // stopping, nothing left to run
      --m_idle;
      return;
    }
    std::function<void()> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    --m_idle;
    lock.unlock();
    job();
    lock.lock();
    ++m_idle;
  }
}
