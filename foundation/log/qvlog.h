// The logging library: named log instances (modules), each writing one
// rotating log file in the program folder, and the log calls of programs and
// libraries that do not use the manager framework.
//
// An empty module name means the default module, "LogControl" unless changed.
// The utilities library has a CMethodLog of its own
// (foundation/framework/log_manager.h); a file that needs both defines
// QVLOG_NO_GLOBAL_METHOD_LOG before including this header and names this one
// qvlog::CMethodLog.
#pragma once

#include "foundation/log/log_level.h"
#include "foundation/log/ocx_log_ctl.h"
#include "foundation/log/qv_lock.h"
#include "platform/win/types.h"

// A filter sees every line that passes the threshold; returning 0 keeps the line out of the file.
// It may log itself; a line for a module not yet made then goes to standard error instead.
typedef int (*QVLOG_FILTER)(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction,
                            int nLine, LPCWSTR lpszText);

class IQVLogManager {
 public:
  // The instance of that name, created on first use (null when it cannot be made, or
  // when a filter asks for a module not yet made). The library owns it: the pointer
  // is borrowed until DeleteInstance of that name.
  static IQVLogManager* GetInstance(LPCWSTR lpszModule);
  // Removes and deletes the instance and its writer; an unknown name changes nothing.
  // The caller must not use a pointer to that instance afterwards.
  static void DeleteInstance(LPCWSTR lpszModule);
  static void SetDefaultLogModule(LPCWSTR lpszModule);

  // Renames the instance's log file (the registry key stays).
  virtual void SetName(LPCWSTR lpszName) = 0;
  // Sets the threshold of the instance and of its writer.
  virtual void SetLevel(DWORD dwLevel) = 0;
  // Formats and writes one line; returns 0.
  virtual int Write(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction, int nLine,
                    LPCWSTR lpszText) = 0;
  // Not from inside a filter of the same instance: they wait for the lines being written.
  virtual void AddFilter(QVLOG_FILTER pfnFilter) = 0;
  virtual void RemoveFilter(QVLOG_FILTER pfnFilter) = 0;

 protected:
  virtual ~IQVLogManager() = default;
};

// One line: level, module, class, object, function ("Class::Method"), source line, format and arguments.
void __LogOutputT(char chLevel, LPCWSTR lpszModule, LPCWSTR lpszClass, const void* pObject,
                  LPCSTR lpszFunction, int nLine, LPCWSTR lpszFormat, ...);
// The same with narrow module, class and format (texts in the ANSI code page).
void __LogOutputA(char chLevel, LPCSTR lpszModule, LPCSTR lpszClass, const void* pObject, LPCSTR lpszFunction,
                  int nLine, LPCSTR lpszFormat, ...);

namespace qvlog {

// Scope log: the constructor writes the entry line, the destructor the exit line "OUT" (line 0).
class CMethodLog {
 public:
  CMethodLog(char chLevel, LPCWSTR lpszModule, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction,
             int nLine, LPCWSTR lpszFormat, ...);
  ~CMethodLog();
  CMethodLog(const CMethodLog&) = delete;
  CMethodLog& operator=(const CMethodLog&) = delete;

 private:
  const void* m_pObject;
  int m_nLevel;
  wchar_t m_szModule[64];
  wchar_t m_szClass[128];
  wchar_t m_szFunction[256];
};

}  // namespace qvlog

#ifndef QVLOG_NO_GLOBAL_METHOD_LOG
using qvlog::CMethodLog;
#endif
