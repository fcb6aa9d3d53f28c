// The one line layout of every log file of the system:
//   yy/mm/dd hh:mm:ss.mmm,<level>,<thread %04x>,<line %05u>,<object %08x>,<class>,<function>,<text>
#pragma once

#include <cstdarg>
#include <cstddef>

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
