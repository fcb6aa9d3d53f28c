/*
 * Hands jobs from calling threads to a fixed set of runner threads. Run queues a pointer to an
 * entry on its own stack and sleeps until Loop marks that entry done; the queue and the entry have
 * separate mutexes.
 */
#include "api/request_runner.h"

// Needs at least one thread, since Run would otherwise wait forever.
CApiRequestRunner::CApiRequestRunner(int threads) {
  for (int i = 0; i < threads; ++i) m_threads.emplace_back([this] { Loop(); });
}

CApiRequestRunner::~CApiRequestRunner() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bStopping = true;
  }
  m_wake.notify_all();
  for (std::thread& t : m_threads) t.join();
}

void CApiRequestRunner::Run(const std::function<void()>& job) {
  Job entry;
  entry.job = &job;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(&entry);
  }
  m_wake.notify_one();
  std::unique_lock<std::mutex> lock(entry.mutex);
  entry.finished.wait(lock, [&entry] { return entry.done; });
}

void CApiRequestRunner::Loop() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_bStopping || !m_queue.empty(); });
    if (m_queue.empty()) return;  // stopping with nothing left
    Job* entry = m_queue.front();
    m_queue.pop_front();
    // Released while the job runs, so other runners can take entries and callers can add them.
    lock.unlock();
    try {
      (*entry->job)();
    } catch (...) {
      // The handler answers its own failures; a runner thread must not end on one.
    }
    {
      std::lock_guard<std::mutex> finished(entry->mutex);
      entry->done = true;
      entry->finished.notify_one();
    }
    lock.lock();
  }
}
