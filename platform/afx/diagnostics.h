// Debug checks and trace output. ASSERT and TRACE compile their arguments
// but never evaluate them in a release build; VERIFY always evaluates.
#pragma once

#include <cstdio>
#include <cstdlib>

#define AFX_EXT_CLASS
#define AFX_CLASS_EXPORT
#define AFX_CLASS_IMPORT
#define AFX_EXT_API
#define AFX_EXT_DATA
#define AFXAPI
#define AFX_CDECL

namespace afx_detail {
template <class... Args>
inline void TraceSink(const Args&...) {}
[[noreturn]] inline void AssertFailed(const char* expr, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, expr);
  std::abort();
}
}  // namespace afx_detail

#ifdef NDEBUG
#define ASSERT(f) (false ? (void)(f) : (void)0)
#else
#define ASSERT(f) ((f) ? (void)0 : afx_detail::AssertFailed(#f, __FILE__, __LINE__))
#endif
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
#define TRACE(...) (false ? afx_detail::TraceSink(__VA_ARGS__) : (void)0)
#define TRACE0(sz) TRACE(sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)
