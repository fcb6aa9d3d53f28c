/*
 * Holds one borrowed sink pointer in an atomic and forwards each log call to it, dropping the call
 * when none is set.
 */
#include "foundation/log/log_sink.h"

#include <atomic>
#include <cstdarg>

namespace {

std::atomic<IQVLogSink*> g_pSink{nullptr};

}  // namespace

// Release pairs with the acquire in QVGetLogSink: a thread that sees the pointer also sees the
// sink's earlier initialisation.
void QVSetLogSink(IQVLogSink* pSink) { g_pSink.store(pSink, std::memory_order_release); }

void QVClearLogSink(IQVLogSink* pSink) {
  IQVLogSink* expected = pSink;
  g_pSink.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

IQVLogSink* QVGetLogSink() { return g_pSink.load(std::memory_order_acquire); }

void __LogOutputA(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
                  LPCWSTR lpszFormat, ...) {
  IQVLogSink* pSink = QVGetLogSink();
  if (!pSink) return;
  va_list args;
  va_start(args, lpszFormat);
  pSink->LogV(chLevel, lpszClass, pObject, lpszFunction, nLine, lpszFormat, args);
  va_end(args);
}
