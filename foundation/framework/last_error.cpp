// The last error lives in thread-local storage: each thread reads and writes
// only its own record, no map is shared, and a thread that reuses an old
// thread id does not inherit a stale error.
#include <cstdarg>

#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/format.h"

namespace {

struct ThreadLastError {
  bool bSet = false;
  tagLASTERROR record = {};
};

thread_local ThreadLastError t_lastError;

void Store(DWORD dwCode, LPCWSTR lpszText) {
  t_lastError.bSet = true;
  t_lastError.record.dwCode = dwCode;
  size_t i = 0;
  if (lpszText) {
    for (; i + 1 < static_cast<size_t>(PELK_LAST_ERROR_CHARS) && lpszText[i]; ++i) {
      t_lastError.record.szText[i] = lpszText[i];
    }
  }
  t_lastError.record.szText[i] = 0;
}

LPCWSTR Load(DWORD* pdwCode) {
  if (!t_lastError.bSet) return L"";
  if (pdwCode) *pdwCode = t_lastError.record.dwCode;
  return t_lastError.record.szText;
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
