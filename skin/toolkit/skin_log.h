// The skin engine's own log: "qvskin.log" in the program folder, with a level
// threshold, a size limit and numbered backups. One process-wide logger,
// g_pQVMlog, null while the engine runs without a log. Nothing here reports a
// failure to its caller.
#pragma once

#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>

#include "platform/win/format.h"
#include "platform/win/types.h"

class CQVMlog {
 public:
  // Null when the log file cannot be opened.
  static CQVMlog* Create();
  // Closes the file and frees the logger; the caller clears g_pQVMlog.
  static void DestroyGlobal(CQVMlog* log);

  // One line when the level's rank is within the threshold; nothing for a null logger.
  template <class... A>
  static void Write(CQVMlog* log, wchar_t level, const void* object, const wchar_t* method, int line,
                    const wchar_t* fmt, const A&... a) {
    if (!log || Rank(level) > log->GetThreshold()) return;
    WriteArgs(log, level, object, method, line, fmt, win::detail::FormatArg(a)...);
  }
  static void WriteV(CQVMlog* log, wchar_t level, const void* object, const wchar_t* method, int line,
                     const wchar_t* fmt, va_list args);

  // 'E' 10, 'W' 30, 'I' 60 (either case), anything else 100.
  static int Rank(wchar_t level);
  void SetThreshold(int threshold) { m_threshold.store(threshold, std::memory_order_relaxed); }
  int GetThreshold() const { return m_threshold.load(std::memory_order_relaxed); }
  const std::wstring& GetPath() const { return m_path; }
  // The process-wide count of written lines starts again (tests).
  static void ResetLineCount();

 private:
  CQVMlog() = default;
  ~CQVMlog();
  bool Open();
  void Append(const std::string& bytes);
  void CheckSize();
  std::wstring BackupName(int k) const;
  static void WriteArgs(CQVMlog* log, wchar_t level, const void* object, const wchar_t* method, int line,
                        const wchar_t* fmt, ...);

  std::atomic<int> m_threshold{60};  // changed at run time from any thread
  int m_sizeLimitMiB = 10;
  int m_backupCount = 10;
  std::wstring m_folder;  // ends in '/'
  std::wstring m_base;
  std::wstring m_ext;
  std::wstring m_path;
  FILE* m_file = nullptr;
  std::mutex m_lock;
  bool m_opened = false;
};

// The engine's logger; null when there is none.
extern CQVMlog* g_pQVMlog;

// Logs an entry line when made and "OUT\n" when it ends.
class CQVMlogMethod {
 public:
  template <class... A>
  CQVMlogMethod(CQVMlog* log, wchar_t level, const wchar_t* method, int line, const void* object,
                const wchar_t* fmt, const A&... a)
      : m_log(log), m_level(level), m_object(object) {
    Init(method);
    if (!log || CQVMlog::Rank(level) > log->GetThreshold()) return;
    Enter(line, fmt, win::detail::FormatArg(a)...);
  }
  virtual ~CQVMlogMethod();
  CQVMlogMethod(const CQVMlogMethod&) = delete;
  CQVMlogMethod& operator=(const CQVMlogMethod&) = delete;

 private:
  void Init(const wchar_t* method);
  void Enter(int line, const wchar_t* fmt, ...);

  CQVMlog* m_log;
  wchar_t m_level;
  const void* m_object;
  wchar_t m_method[128];
};
