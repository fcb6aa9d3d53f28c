#include "foundation/log/log_buffer.h"

#include <cstddef>
#include <vector>

namespace {

// Buffers a thread keeps between its log calls; more are freed on return.
constexpr std::size_t kKeptPerThread = 4;

template <typename Char>
struct Pool {
  using Chars = typename QVLogBuffer<Char>::Chars;
  explicit Pool(bool* gone) : gone(gone) { free.reserve(kKeptPerThread); }  // giving back never allocates
  ~Pool() {
    *gone = true;
    for (Chars* chars : free) delete[] chars;
  }
  std::vector<Chars*> free;
  bool* gone;
};

// The calling thread's pool, made on its first log call and freed when it
// ends; null once freed (a log call from a later thread-exit destructor then
// allocates and frees its own buffer). Function-local, so the pool is
// constructed and destroyed reliably for every thread.
template <typename Char>
Pool<Char>* ThreadPool() {
  thread_local bool gone = false;  // trivially destructible: readable after the pool has gone
  if (gone) return nullptr;
  thread_local Pool<Char> pool(&gone);
  return &pool;
}

}  // namespace

template <typename Char>
QVLogBuffer<Char>::QVLogBuffer() {
  Pool<Char>* pool = ThreadPool<Char>();
  if (pool && !pool->free.empty()) {
    m_pChars = pool->free.back();
    pool->free.pop_back();
    return;
  }
  m_pChars = new Char[1][QVLOG_BUFFER_CHARS];
}

template <typename Char>
QVLogBuffer<Char>::~QVLogBuffer() {
  Pool<Char>* pool = ThreadPool<Char>();
  if (pool && pool->free.size() < kKeptPerThread) {
    pool->free.push_back(m_pChars);
    return;
  }
  delete[] m_pChars;
}

template class QVLogBuffer<char>;
template class QVLogBuffer<wchar_t>;
