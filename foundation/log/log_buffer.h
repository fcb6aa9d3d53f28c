// The working text of one log call: a buffer of QVLOG_BUFFER_CHARS characters
// taken from a small pool of heap buffers kept per thread. Log lines are
// written from threads with small stacks (the HTTP server's own threads have
// about 100 KB), so no log call keeps its buffers on the stack; a thread
// allocates only on its first log call, or when a call logs from inside
// another (each nested call takes its own buffer).
#pragma once

#include "foundation/log/log_level.h"

template <typename Char>
class QVLogBuffer {
 public:
  using Chars = Char[QVLOG_BUFFER_CHARS];

  QVLogBuffer();
  ~QVLogBuffer();
  QVLogBuffer(const QVLogBuffer&) = delete;
  QVLogBuffer& operator=(const QVLogBuffer&) = delete;

  Chars& Get() { return *m_pChars; }

 private:
  Chars* m_pChars;
};

extern template class QVLogBuffer<char>;
extern template class QVLogBuffer<wchar_t>;

using QVLogTextA = QVLogBuffer<char>;
using QVLogTextW = QVLogBuffer<wchar_t>;
