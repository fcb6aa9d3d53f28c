// The line log call of the manager framework, below the managers: __LogOutputA
// hands each call to the installed log sink, which formats and writes it. The log
// manager installs itself as the sink when it is made; until then, and after
// it is gone, lines are dropped. The framework's base classes log through this
// without knowing the log manager.
#pragma once

#include <cstdarg>

#include "platform/win/types.h"

class IQVLogSink {
 public:
  // Takes one log call: formats its message (QVFormatLogMessage) and writes the
  // line only when a line of that level is wanted.
  virtual void LogV(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
                    LPCWSTR lpszFormat, va_list args) = 0;

 protected:
  ~IQVLogSink() = default;
};

// The sink is borrowed: it must stay alive until it is cleared again.
void QVSetLogSink(IQVLogSink* pSink);
// Clears the sink when it is still the installed one (a later one stays).
void QVClearLogSink(IQVLogSink* pSink);
IQVLogSink* QVGetLogSink();

// One line: level ('e', 'w', 'i', 'd'), class, object, function ("Class::Method",
// ANSI code page), source line, format (CString::Format rules) and arguments.
void __LogOutputA(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
                  LPCWSTR lpszFormat, ...);
