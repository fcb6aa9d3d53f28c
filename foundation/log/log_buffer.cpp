#include "foundation/log/log_buffer.h"

#include <cstddef>
#include <vector>

namespace {

// Buffers a thread keeps between its log calls; more are freed on return.
constexpr std::size_t kKeptPerThread = 4;

template <typename Char>
struct Pool {
  using Chars = typename QVLogBuffer<Char>::Chars;
  std::vector<Chars*> free;
  Pool() { free.reserve(kKeptPerThread); }  // giving a buffer back never allocates
  ~Pool();
};

// Set when the thread's pool has been destroyed (a log call from a later
// thread-exit destructor): such a call allocates and frees its own buffer.
// Trivially destructible, so it stays readable after the pool is gone.
template <typename Char>
thread_local bool t_poolGone = false;

template <typename Char>
thread_local Pool<Char> t_pool;

template <typename Char>
Pool<Char>::~Pool() {
  t_poolGone<Char> = true;
  for (Chars* chars : free) delete[] chars;
}

}  // namespace

template <typename Char>
QVLogBuffer<Char>::QVLogBuffer() {
  if (!t_poolGone<Char>) {
    Pool<Char>& pool = t_pool<Char>;
    if (!pool.free.empty()) {
      m_pChars = pool.free.back();
      pool.free.pop_back();
      return;
    }
  }
  m_pChars = new Char[1][QVLOG_BUFFER_CHARS];
}

template <typename Char>
QVLogBuffer<Char>::~QVLogBuffer() {
  if (!t_poolGone<Char>) {
    Pool<Char>& pool = t_pool<Char>;
    if (pool.free.size() < kKeptPerThread) {
      pool.free.push_back(m_pChars);
      return;
    }
  }
  delete[] m_pChars;
}

template class QVLogBuffer<char>;
template class QVLogBuffer<wchar_t>;
