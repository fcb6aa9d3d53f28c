// The last error lives in thread-local storage: each thread reads and writes
// only its own record, no map is shared, and a thread that reuses an old
// thread id does not inherit a stale error.
#include <cstdarg>
#include <memory>

#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/format.h"

namespace {

struct ThreadLastError {
  bool bSet = false;
  tagLASTERROR record = {};
};

// Made by the first error a thread stores: the record is 4 KB, and most threads never store one.
thread_local std::unique_ptr<ThreadLastError> t_lastErrorOwned;

void Store(DWORD dwCode, LPCWSTR lpszText) {
  if (!t_lastErrorOwned) t_lastErrorOwned = std::make_unique<ThreadLastError>();
  ThreadLastError& error = *t_lastErrorOwned;
  error.bSet = true;
  error.record.dwCode = dwCode;
  size_t i = 0;
  if (lpszText) {
    for (; i + 1 < static_cast<size_t>(PELK_LAST_ERROR_CHARS) && lpszText[i]; ++i) {
      error.record.szText[i] = lpszText[i];
    }
  }
  error.record.szText[i] = 0;
}

LPCWSTR Load(DWORD* pdwCode) {
  if (!t_lastErrorOwned || !t_lastErrorOwned->bSet) return L"";
  const ThreadLastError& error = *t_lastErrorOwned;
  if (pdwCode) *pdwCode = error.record.dwCode;
  return error.record.szText;
}

}  // namespace

void PELKSetLastError(DWORD dwCode, LPCWSTR lpszFormat, ...) {
  wchar_t text[2048] = {};
  va_list args;
  va_start(args, lpszFormat);
  _vsnwprintf(text, 2046, lpszFormat ? lpszFormat : L"", args);
  va_end(args);
  Store(dwCode, text);
}

LPCWSTR PELKGetLastError(DWORD* pdwCode) { return Load(pdwCode); }

void CLogManager::MySetLastError(DWORD dwCode, LPCWSTR lpszText) { Store(dwCode, lpszText); }

LPCWSTR CLogManager::MyGetLastError(DWORD* pdwCode) { return Load(pdwCode); }
