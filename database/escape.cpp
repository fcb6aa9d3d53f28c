/*
 * Keeps two process-wide escape hooks and passes text through them. A back end stores the hooks
 * first; each escape call then loads its own and hands it to EscapeWith, which settles empty text
 * and failures. Quote doubling needs no hook.
 */
#include "database/escape.h"

#include <atomic>

namespace {
// Set when a back end is activated at start-up, read from any thread.
std::atomic<QVESCAPE_FUNC> g_escape{nullptr};
std::atomic<QVESCAPE_FUNC> g_escapeLarge{nullptr};

BOOL EscapeWith(QVESCAPE_FUNC hook, LPCTSTR text, CString& escaped) {
  escaped.Empty();
  // Tested before the hook, so empty text succeeds even when none is installed.
  if (!text || !*text) return TRUE;
  if (!hook) return FALSE;
  if (!hook(text, escaped)) {
    escaped.Empty();
    return FALSE;
  }
  return TRUE;
}
}  // namespace

void QVSetEscapeString(QVESCAPE_FUNC hook) { g_escape.store(hook, std::memory_order_release); }
void QVSetEscapeLargeString(QVESCAPE_FUNC hook) { g_escapeLarge.store(hook, std::memory_order_release); }
BOOL QVHasEscape() { return g_escape.load(std::memory_order_acquire) != nullptr; }

BOOL QVEscapeString(LPCTSTR text, CString& escaped) {
  return EscapeWith(g_escape.load(std::memory_order_acquire), text, escaped);
}

BOOL QVEscapeLargeString(LPCTSTR text, CString& escaped) {
  return EscapeWith(g_escapeLarge.load(std::memory_order_acquire), text, escaped);
}

BOOL QVEscapeDoubleQuotes(LPCTSTR text, CString& escaped) {
  escaped.Empty();
  if (!text) return TRUE;
  for (LPCTSTR p = text; *p; ++p) {
    // The extra quote goes in ahead of the original: it's becomes it''s.
    if (*p == L'\'') escaped += L'\'';
    escaped += *p;
  }
  return TRUE;
}
