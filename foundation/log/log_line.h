// The one line layout of every log file of the system:
//   yy/mm/dd hh:mm:ss.mmm,<level>,<thread %04x>,<line %05u>,<object %08x>,<class>,<function>,<text>
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#include "foundation/log/log_level.h"
#include "platform/win/types.h"

struct QVLogTime {
  int year, month, day, hour, minute, second, millis;
};

// The local time now, with milliseconds.
QVLogTime QVLogNow();

// Writes the line into buf (at most cap - 2 characters, always terminated) and
// returns its length. Texts that do not fit are cut.
int QVFormatLogLine(wchar_t* buf, size_t cap, const QVLogTime& t, char level, DWORD threadId, int line,
                    const void* object, LPCWSTR cls, LPCWSTR function, LPCWSTR text);

// Formats a log call's message (Windows format rules); a longer one is cut, always terminated.
void QVFormatLogMessage(wchar_t (&message)[QVLOG_BUFFER_CHARS], LPCWSTR format, va_list args);

// A log call's function name ("Class::Method", ANSI code page) in wide text.
// Names are ASCII almost always: those are widened byte by byte, any other
// goes through the code page.
class QVLogFunctionName {
 public:
  explicit QVLogFunctionName(LPCSTR lpszName);
  QVLogFunctionName(const QVLogFunctionName&) = delete;
  QVLogFunctionName& operator=(const QVLogFunctionName&) = delete;

  LPCWSTR c_str() const { return m_pText; }

 private:
  wchar_t m_szShort[128];
  std::wstring m_strLong;
  LPCWSTR m_pText;
};

// Replaces out by the line in the ANSI code page; an ASCII line needs no conversion.
void QVEncodeLogLine(LPCWSTR line, size_t chars, std::string& out);
