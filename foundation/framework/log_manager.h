// Logging of the cashier's libraries: single lines with __LogOutputA
// (foundation/log/log_sink.h), method entry and exit lines with CMethodLog. The
// log manager is the lines' sink: it formats each line, shows it to the
// registered callbacks and writes it to the rotating log file beside the
// program ("<executable file name>.log").
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "foundation/framework/manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_level.h"
#include "foundation/log/log_sink.h"
#include "foundation/log/ocx_log_ctl.h"
#include "foundation/log/qv_lock.h"
#include "platform/win/types.h"

// Level characters: 'e' error, 'w' warning, 'i' information, 'd' debug.
// The callback sees every line, whatever its level; its result is not examined.
typedef int (*PELK_LOG_CALLBACK)(void* pUserData, char chLevel, LPCWSTR lpszClass, const void* pObject,
                                 LPCWSTR lpszFunction, int nLine, LPCWSTR lpszText);

struct tagLOGCALLBACK {
  DWORD dwId;
  void* pUserData;
  PELK_LOG_CALLBACK pfnCallback;
};

// Scope log: the constructor writes the entry line, the destructor the exit
// line "<function>,OUT" with line 0. When the level is off at entry nothing is
// kept or written, so a scope log at a level that is off costs next to nothing.
class CMethodLog {
 public:
  CMethodLog(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
             LPCWSTR lpszFormat, ...);
  ~CMethodLog();
  CMethodLog(const CMethodLog&) = delete;
  CMethodLog& operator=(const CMethodLog&) = delete;

 private:
  const void* m_pObject;
  int m_nLevel;
  bool m_bWritten = false;  // the entry line was written
  std::wstring m_strClass;
  std::wstring m_strFunction;
};

class CMatrixLog;

// The process's log sink from construction to destruction.
class CLogManager : public CManager, public IQVLogSink {
  DECLARE_DYNCREATE(CLogManager)

 public:
  CLogManager();
  ~CLogManager() override;

  static CLogManager* GetInstance();

  DWORD Initialize() override;
  void Cleanup() override;

  // Shows the line to the callbacks and writes it to the file; returns 0.
  int WriteLog(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction, int nLine,
               LPCWSTR lpszText);
  // The sink's log call: Wants and WriteLog under one hold of the lock.
  void LogV(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCSTR lpszFunction, int nLine,
            LPCWSTR lpszFormat, va_list args) override;
  // The callback's id (from 1), 0 for a null function.
  DWORD AddLogCallback(PELK_LOG_CALLBACK pfnCallback, void* pUserData);
  // After it returns the callback is not running and will not be called again.
  // Callbacks may log, but must not add or remove callbacks themselves.
  void RemoveLogCallback(DWORD dwId);
  // Names the log file (without ".log"); empty means the executable's file name.
  void SetLogFileName(LPCWSTR lpszName);
  // The writer (null before Initialize and after Cleanup); valid until Cleanup.
  COCXLogCtl* GetLogCtrl();
  // Whether a line of this level reaches a callback or the file (lets callers skip formatting).
  bool Wants(char chLevel);
  void EnableWriteLogToDB(BOOL bEnable) { m_bLogToDB.store(bEnable); }
  // RESULT_UNSUPPORTED when database logging is off or the log thread does not
  // run, else RESULT_OK; stores nothing.
  DWORD WriteLogToDB(char chLevel, LPCWSTR lpszClass, LPCWSTR lpszObject, LPCWSTR lpszFunction, int nLine,
                     LPCWSTR lpszText);

  void MySetLastError(DWORD dwCode, LPCWSTR lpszText);
  LPCWSTR MyGetLastError(DWORD* pdwCode);

 protected:
  CMatrix* GetMatrix() override;

 private:
  // Both with the lock's read side held.
  bool WantsLocked(char chLevel) const;
  void WriteLogLocked(char chLevel, LPCWSTR lpszClass, const void* pObject, LPCWSTR lpszFunction, int nLine,
                      LPCWSTR lpszText);

  DWORD StartLogThread();
  void StopLogThread();
  static DWORD WINAPI LogThread(LPVOID pParam);

  std::unique_ptr<CMatrixLog> m_pMatrix;
  // Guards the writer pointer and the callbacks against logging threads;
  // writer-preferring, so adding a callback is not starved by busy loggers.
  CQVLock m_lock;
  std::unique_ptr<COCXLogCtl> m_pWriter;
  std::map<DWORD, tagLOGCALLBACK> m_callbacks;
  DWORD m_dwNextCallbackId = 1;
  std::atomic<BOOL> m_bLogToDB{FALSE};
  std::atomic<BOOL> m_bLogThreadRunning{FALSE};
  HANDLE m_hLogThread = nullptr;
  DWORD m_dwLogThreadId = 0;
  std::wstring m_strFileName;
};
