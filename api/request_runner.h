// Runs request handlers on threads of our own. The embedded server's worker
// threads have small stacks (about 100 KB), too small for the log writer and
// the database back ends; each worker hands its request to one of these
// threads (full-size stacks) and waits for it, so no more requests run at
// once than there are runner threads, however many connections the server holds.
// A finished job wakes only the worker that handed it over.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CApiRequestRunner {
 public:
  explicit CApiRequestRunner(int threads);
  // Lets the queued jobs finish, then joins the threads.
  ~CApiRequestRunner();
  CApiRequestRunner(const CApiRequestRunner&) = delete;
  CApiRequestRunner& operator=(const CApiRequestRunner&) = delete;

  // Runs job on a runner thread and returns when it has returned.
  void Run(const std::function<void()>& job);

 private:
  // Lives on the waiting worker's stack; the runner touches it last under its
  // own mutex, so the worker cannot leave (and free it) before that ends.
  struct Job {
    const std::function<void()>* job;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
  };
  void Loop();

  // Guards the queue and the stopping flag only.
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Job*> m_queue;
  bool m_bStopping = false;
  std::vector<std::thread> m_threads;
};
