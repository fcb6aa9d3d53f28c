// The runtime's logger: 8-bit text lines into one rotating log file per named
// module, in the program's folder, with line filters and a scope trace.
//
// Line layout: "yy/mm/dd hh:mm:ss.mmm,level,thread,line,object,class,function,text".
// Levels: 'e'/'E' 10, 'w'/'W' 20, 'i'/'I' 30, any other 40; a module file
// writes the lines whose number is at most its threshold (30).
#pragma once

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/zul_hash_table.h"
#include "runtime/zul_lock.h"

// A line filter: 0 suppresses the line. Filters run with the logger's lock
// held, so a filter must not log.
typedef int (*ZUL_LOG_FILTER)(char level, const char* module, const char* cls, const void* object,
                              const char* function, int line, const char* text);

// Formats the text (printf rules of the platform) and writes one line. Module,
// class and function may be null; a null or empty module is the default one.
// The line's length, or 0 when it was not written.
int zul_log_output(char level, const char* module, const char* cls, const void* object, const char* function,
                   int line, const char* format, ...);

// Drops every filter; a non-empty name becomes the default module (at most 63
// characters) and its log file object is made at once.
void zul_log_init(const char* module);
// Destroys every module file object and drops every filter. The default module stays.
void zul_log_cleanup();
void zul_log_add_filter(ZUL_LOG_FILTER filter);
void zul_log_remove_filter(ZUL_LOG_FILTER filter);

class CZulLogFile;

class CZulLogManager {
 public:
  // The process's logger: never deleted, lines may come from static destructors.
  static CZulLogManager* GetInstance();

  int Write(char level, const char* module, const char* cls, const void* object, const char* function,
            int line, const char* text);
  void Init(const char* module);
  void Cleanup();
  void AddFilter(ZUL_LOG_FILTER filter);
  void RemoveFilter(ZUL_LOG_FILTER filter);
  std::string GetDefaultModule();

 private:
  CZulLogManager();
  ~CZulLogManager();
  CZulLogFile* FindOrMakeFile(const std::string& module);
  void DropFilters();

  CZulLock lock_;
  std::vector<std::unique_ptr<CZulLogFile>> files_;   // every module's file
  CZulHashTable<const char*, CZulLogFile*> modules_;  // by module name, borrowed from files_
  CZulHashTable<uintptr_t, ZUL_LOG_FILTER> filters_;
  uint32_t filter_count_ = 0;
  std::string default_module_ = "zullog";
};

// Scope trace: an entry line at construction, the line "OUT" (line 0) at the end.
class CZulMethodLog {
 public:
  CZulMethodLog(char level, const char* module, const char* cls, const void* object, const char* function,
                int line, const char* format, ...);
  ~CZulMethodLog();
  CZulMethodLog(const CZulMethodLog&) = delete;
  CZulMethodLog& operator=(const CZulMethodLog&) = delete;

 private:
  const void* object_;
  char level_;
  std::string module_;
  std::string class_;
  std::string function_;
};
