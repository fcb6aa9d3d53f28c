/*
 * Logs a scope on entry and exit: the constructor writes the caller's formatted message, and the
 * destructor writes "OUT" with the same level, module, class, object and function. The names are
 * copied into members, cut to length, so the exit line does not depend on the caller's strings.
 */
#include <stdarg.h>

#include "runtime/zul_log.h"
#include "runtime/zul_log_text.h"

CZulMethodLog::CZulMethodLog(char level, const char* module, const char* cls, const void* object,
                             const char* function, int line, const char* format, ...)
    : object_(object),
      level_(level),
      module_(zul_log_text::Truncated(module, zul_log_text::kMaxModule)),
      class_(zul_log_text::Truncated(cls, zul_log_text::kMaxClass)),
      function_(zul_log_text::Truncated(function, zul_log_text::kMaxFunction)) {
  // Settled once here, so the entry and exit lines carry the same module.
  if (module_.empty()) module_ = CZulLogManager::GetInstance()->GetDefaultModule();
  va_list args;
  va_start(args, format);
  std::string text = zul_log_text::Format(format, args);
  va_end(args);
  CZulLogManager::GetInstance()->Write(level_, module_.c_str(), class_.c_str(), object_, function_.c_str(),
                                       line, text.c_str());
}

CZulMethodLog::~CZulMethodLog() {
  CZulLogManager::GetInstance()->Write(level_, module_.c_str(), class_.c_str(), object_, function_.c_str(), 0,
                                       "OUT");
}
