// The line log call of the manager framework, below the managers: __LogOutputA
// formats the message and hands the line to the installed log sink. The log
// manager installs itself as the sink when it is made; until then, and after
// it is gone, lines are dropped. The framework's base classes log through this
// without knowing the log manager.
#pragma once

#include "platform/win/types.h"

class IQVLogSink {
 public:
  // Whether a line of this level would be taken (lets callers skip formatting).
  virtual bool Wants(char chLevel) = 0;
  // Takes one formatted message; the result is the sink's own.
  virtual int WriteLog(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction, int nLine,
                       LPCWSTR lpszText) = 0;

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
