// The log file writer shared by the logging library and the utilities
// library's log manager: appends lines to "<folder><name>.log" and rotates it
// into "<folder><name>_bakNN.log" backups (01 the most recent).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "platform/win/types.h"

constexpr int OCXLOG_MAX_BACKUPS = 10;
constexpr int OCXLOG_SIZE_UNIT = 1024000;  // one unit of the size limit, in bytes
constexpr int OCXLOG_CHECK_EVERY = 50;     // writes between two size checks

// The executable's file name: the log file's name when none is given.
std::wstring QVLogProgramFileName();

class COCXLogCtl {
 public:
  COCXLogCtl();
  ~COCXLogCtl();
  COCXLogCtl(const COCXLogCtl&) = delete;
  COCXLogCtl& operator=(const COCXLogCtl&) = delete;

  // Appends the line and a line feed; returns the characters written, or 0
  // when the level is above the threshold, the writer stayed busy for 1 s or
  // the file could not be written.
  int WriteLog(LPCWSTR lpszLine, int nLevel);
  // Deletes backups numbered above the backup count.
  void DelLogFile();

  int GetLogFileNum() const { return m_nBackups.load(std::memory_order_relaxed); }
  // Clamped to 1..10: the backup names stop at _bak10.
  int SetLogFileNum(int nBackups);
  int GetLogSize() const { return m_nSizeLimit.load(std::memory_order_relaxed); }
  int SetLogSize(int nUnits);
  int GetLogLevel() const { return m_nLevel.load(std::memory_order_relaxed); }
  int SetLogLevel(int nLevel);

  // Copy at most nSizeBytes bytes (terminated) of the folder or file name.
  void GetLogPath(LPWSTR lpszBuffer, int nSizeBytes);
  // The folder of the log files; a separator is appended when missing.
  void SetLogPath(LPCWSTR lpszFolder);
  void GetLogfilename(LPWSTR lpszBuffer, int nSizeBytes);
  // The file name without ".log", at most 63 characters.
  void SetLogfilename(LPCWSTR lpszName);

  // Closes the file kept open between writes (the log manager does this at clean-up).
  void CloseLogFile();

 private:
  void CheckSizeLocked();
  void DelLogFileLocked();
  bool OpenLocked();
  void CloseLocked();

  // The writer's semaphore (count 1): a flag under a mutex, waited for at most 1 s by WriteLog.
  // Uncontended, taking it reads no clock and giving it back wakes nobody: every log line passes
  // here. Not a timed mutex: its timed lock is invisible to ThreadSanitizer, which then reports
  // every line written under it as a race.
  class Semaphore {
   public:
    bool TryAcquire(int nMilliseconds);
    void lock() { TryAcquire(-1); }
    void unlock();

   private:
    std::mutex m_mutex;
    std::condition_variable m_freed;
    bool m_bTaken = false;
    int m_nWaiting = 0;
  };

  std::atomic<int> m_nBackups{1};
  std::atomic<int> m_nLevel{30};
  std::atomic<int> m_nSizeLimit{10};
  // One writer at a time; also guards the names, the open file and the byte buffer.
  Semaphore m_sem;
  wchar_t m_szFolder[256] = {};
  int m_fd = -1;  // the current file, kept open between writes
  unsigned long long m_fileIno = 0, m_fileDev = 0;
  wchar_t m_szFileName[64] = {};
  std::string m_bytes;  // the line being written, kept to spare an allocation per line
};
