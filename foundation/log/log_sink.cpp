#include "foundation/log/log_sink.h"

#include <atomic>
#include <cstdarg>
#include <string>

#include "foundation/log/log_line.h"
#include "platform/win/codepage.h"

namespace {

std::atomic<IQVLogSink*> g_pSink{nullptr};

}  // namespace

void QVSetLogSink(IQVLogSink* pSink) { g_pSink.store(pSink, std::memory_order_release); }

void QVClearLogSink(IQVLogSink* pSink) {
  IQVLogSink* expected = pSink;
  g_pSink.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

IQVLogSink* QVGetLogSink() { return g_pSink.load(std::memory_order_acquire); }

void __LogOutputA(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
                  LPCWSTR lpszFormat, ...) {
  IQVLogSink* pSink = QVGetLogSink();
  // A line nobody takes is not formatted.
  if (!pSink || !pSink->Wants(chLevel)) return;
  std::wstring function = win::FromAnsi(lpszFunction ? lpszFunction : "");
  wchar_t message[QVLOG_BUFFER_CHARS];
  va_list args;
  va_start(args, lpszFormat);
  QVFormatLogMessage(message, lpszFormat, args);
  va_end(args);
  pSink->WriteLog(chLevel, lpszClass, pObject, function.c_str(), nLine, message);
}
