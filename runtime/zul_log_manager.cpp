// The process-wide logger: module files, filters and the line layout.
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include <memory>
#include <new>
#include <string>

#include "platform/win/debug.h"
#include "platform/win/systime.h"
#include "platform/win/thread.h"
#include "runtime/zul_log.h"
#include "runtime/zul_log_file.h"
#include "runtime/zul_log_text.h"

namespace {

constexpr size_t kMaxText = 10000;

// Lower numbers are more severe. An unknown letter gives 40, above the module file's threshold of
// 30, so its line still passes through the filters but is not written.
int LevelNumber(char level) {
  switch (level) {
    case 'e':
    case 'E': return 10;
    case 'w':
    case 'W': return 20;
    case 'i':
    case 'I': return 30;
    default: return 40;
  }
}

void DebugOutput(const char* text) { OutputDebugStringA((std::string(text) + "\n").c_str()); }

// Names come from code, but a module name must still not lead out of the folder.
std::string SafeModuleName(const char* module) {
  std::string name = zul_log_text::Truncated(module, zul_log_text::kMaxModule);
  // Replacing the separators keeps the name a single path component: "../x" becomes ".._x".
  for (char& c : name) {
    if (c == '/' || c == '\\') c = '_';
  }
  if (name == "." || name == "..") name.assign(1, '_');
  return name;
}

std::string FormatLine(char level, const char* cls, const void* object, const char* function, int line,
                       const char* text) {
  SYSTEMTIME t;
  GetLocalTime(&t);
  char head[128];
  int n = snprintf(head, sizeof(head), "%02d/%02d/%02d %02d:%02d:%02d.%03d,%c,%04x,%05u,%08" PRIxPTR ",",
                   t.wYear % 2000, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, level,
                   static_cast<unsigned>(GetCurrentThreadId()), static_cast<unsigned>(line),
                   reinterpret_cast<uintptr_t>(object));
  std::string out(head, n > 0 ? static_cast<size_t>(n) : 0);
  out.append(cls != nullptr ? cls : "").append(",");
  out.append(function != nullptr ? function : "").append(",");
  out.append(text);
  // The cut comes last and takes from the end, so an overlong line loses text before it loses its
  // leading fields.
  if (out.size() > zul_log_text::kMaxLine) out.resize(zul_log_text::kMaxLine);
  return out;
}

}  // namespace

CZulLogManager::CZulLogManager() = default;

CZulLogManager::~CZulLogManager() = default;

CZulLogManager* CZulLogManager::GetInstance() {
  // Lives to the end of the process: lines may come from static destructors.
  static CZulLogManager* instance = new CZulLogManager;
  return instance;
}

// Call with lock_ held. The pointer is borrowed from files_ and valid until Cleanup.
CZulLogFile* CZulLogManager::FindOrMakeFile(const std::string& module) {
  CZulLogFile* found = nullptr;
  if (modules_.Lookup(module.c_str(), found)) return found;
  std::unique_ptr<CZulLogFile> file(new (std::nothrow) CZulLogFile(module));
  // A file object without its semaphore is not kept, so the next line for this module tries again.
  if (file == nullptr || !file->IsValid()) return nullptr;
  files_.reserve(files_.size() + 1);  // the push below cannot fail once the slot is taken
  CZulLogFile** slot = modules_.SetSlot(module.c_str());
  if (slot == nullptr) return nullptr;
  *slot = file.get();
  files_.push_back(std::move(file));
  // The slot lies in a node of the hash table, so push_back does not move it.
  return *slot;
}

int CZulLogManager::Write(char level, const char* module, const char* cls, const void* object,
                          const char* function, int line, const char* text) {
  int number = LevelNumber(level);
  if (text == nullptr) text = "";
  // Text over the limit is refused whole, whereas a finished line that is too long is cut.
  if (strlen(text) > kMaxText) return 0;

  // Held through the filters and the file write, so neither table changes meanwhile. The guard
  // takes the plain Lock, as the traced entries log a line themselves and would come back here.
  CZulSmartLock guard(lock_);
  std::string name = module != nullptr && module[0] != '\0' ? SafeModuleName(module) : default_module_;
  if (filter_count_ > 0) {
    ZUL_POSITION pos = ZUL_START_POSITION;
    uintptr_t key;
    ZUL_LOG_FILTER filter;
    while (filters_.Iterate(pos, key, filter)) {
      // The first filter to return 0 drops the line; filters see the module name after cleaning or
      // defaulting.
      if (filter(level, name.c_str(), cls, object, function, line, text) == 0) return 0;
    }
  }
  CZulLogFile* file = FindOrMakeFile(name);
  // The debugger gets the text only when there is no file object; a write that fails in the file
  // just returns 0.
  if (file == nullptr) {
    DebugOutput(text);
    return 0;
  }
  return file->Write(FormatLine(level, cls, object, function, line, text), number);
}

void CZulLogManager::DropFilters() {
  filters_.Clear();
  filter_count_ = 0;
}

void CZulLogManager::Init(const char* module) {
  CZulSmartLock guard(lock_);
  DropFilters();
  if (module != nullptr && module[0] != '\0') {
    default_module_ = SafeModuleName(module);
    // The result is ignored: if the file cannot be made now, the next Write tries again.
    FindOrMakeFile(default_module_);
  }
}

void CZulLogManager::Cleanup() {
  CZulSmartLock guard(lock_);
  // The table only borrows its pointers, so it is emptied before files_ destroys the objects.
  // Later lines make new ones.
  modules_.Clear();
  files_.clear();
  DropFilters();
}

void CZulLogManager::AddFilter(ZUL_LOG_FILTER filter) {
  if (filter == nullptr) return;
  CZulSmartLock guard(lock_);
  // The function's address is the key, so adding a filter twice keeps one entry and one removal
  // drops it.
  uintptr_t key = reinterpret_cast<uintptr_t>(filter);
  ZUL_LOG_FILTER existing;
  if (filters_.Lookup(key, existing)) return;
  ZUL_LOG_FILTER* slot = filters_.SetSlot(key);
  if (slot == nullptr) return;
  *slot = filter;
  ++filter_count_;
}

void CZulLogManager::RemoveFilter(ZUL_LOG_FILTER filter) {
  CZulSmartLock guard(lock_);
  // The count falls only when an entry was really removed, which keeps it in step with the table.
  if (filters_.Remove(reinterpret_cast<uintptr_t>(filter)) && filter_count_ > 0) --filter_count_;
}

std::string CZulLogManager::GetDefaultModule() {
  CZulSmartLock guard(lock_);
  // A copy is made under the lock, since Init may replace the string at any time.
  return default_module_;
}

int zul_log_output(char level, const char* module, const char* cls, const void* object, const char* function,
                   int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Formatting happens before Write takes the lock, so a long text does not hold up other threads.
  std::string text = zul_log_text::Format(format, args);
  va_end(args);
  std::string class_name = zul_log_text::Truncated(cls, zul_log_text::kMaxClass);
  return CZulLogManager::GetInstance()->Write(level, module, class_name.c_str(), object, function, line,
                                              text.c_str());
}

void zul_log_init(const char* module) { CZulLogManager::GetInstance()->Init(module); }

void zul_log_cleanup() { CZulLogManager::GetInstance()->Cleanup(); }

void zul_log_add_filter(ZUL_LOG_FILTER filter) { CZulLogManager::GetInstance()->AddFilter(filter); }

void zul_log_remove_filter(ZUL_LOG_FILTER filter) { CZulLogManager::GetInstance()->RemoveFilter(filter); }
