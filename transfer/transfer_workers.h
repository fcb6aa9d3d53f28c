// The threads that run the manager's tasks. A thread stays for the pool's life
// once made, so it keeps its database connection from run to run instead of
// opening one per task; a run finds a free thread, or a new one is made.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CTransferWorkers {
 public:
  CTransferWorkers() = default;
  ~CTransferWorkers();  // Stop
  CTransferWorkers(const CTransferWorkers&) = delete;
  CTransferWorkers& operator=(const CTransferWorkers&) = delete;

  // Runs the job on a pool thread; false once stopping (the job is dropped).
  bool Run(std::function<void()> job);
  // Waits for the queued and running jobs, then ends every thread. Run may
  // be called again afterwards.
  void Stop();

 private:
  void Loop();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  std::vector<std::thread> m_threads;
  size_t m_idle = 0;
  bool m_stop = false;
};
