// The logging library's log calls: format the message, then hand it to the
// module's instance. Lines above the instance's threshold are not formatted.
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <string>

#include "foundation/log/log_buffer.h"
#include "foundation/log/log_line.h"
#include "foundation/log/qv_log_registry.h"
#include "platform/win/codepage.h"
#include "platform/win/debug.h"
#include "platform/win/format.h"

namespace {

// A line whose text is finished, passed through the void pointer of QVLogWithModule to WriteLine.
// The pointers are borrowed and must stay valid until that call returns.
struct LineContext {
  char level;
  LPCWSTR cls;
  const void* object;
  LPCWSTR function;
  int line;
  LPCWSTR text;
};

void WriteLine(CQVLogManager* instance, void* context) {
  auto* c = static_cast<LineContext*>(context);
  instance->Write(c->level, c->cls, c->object, c->function, c->line, c->text);
}

// A line still to be formatted, for FormatAndWrite. The name comes from functionW when that is
// set, otherwise from function.
struct FormatContext {
  char level;
  LPCWSTR cls;
  const void* object;
  LPCSTR function;    // narrow name, converted when the line is written
  LPCWSTR functionW;  // or the name already converted
  int line;
  LPCWSTR format;
  va_list* args;
};

void FormatAndWrite(CQVLogManager* instance, void* context) {
  auto* c = static_cast<FormatContext*>(context);
  QVLogTextW message;
  va_list args;
  // Reading through a copy leaves the caller's argument list at its start.
  va_copy(args, *c->args);
  QVFormatLogMessage(message.Get(), c->format, args);
  va_end(args);
  if (c->functionW) {
    instance->Write(c->level, c->cls ? c->cls : L"", c->object, c->functionW, c->line, message.Get());
    return;
  }
  // Converted here, after the wide case has returned, so a name that is already wide costs no
  // conversion. The object must outlive Write, which gets a pointer to its text.
  const QVLogFunctionName function(c->function);
  instance->Write(c->level, c->cls ? c->cls : L"", c->object, function.c_str(), c->line, message.Get());
}

// No instance could be made: the message goes to standard error instead.
void DebugOutput(LPCWSTR format, va_list args) {
  QVLogTextW message;
  QVFormatLogMessage(message.Get(), format, args);
  OutputDebugStringW((std::wstring(message.Get()) + L"\n").c_str());
}

}  // namespace

void __LogOutputT(char chLevel, LPCWSTR lpszModule, LPCWSTR lpszClass, const void* pObject,
                  LPCSTR lpszFunction, int nLine, LPCWSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatContext context{chLevel, lpszClass, pObject, lpszFunction, nullptr, nLine, lpszFormat, &args};
  // False leads to the fallback, which formats the message again from its own copy of the
  // arguments.
  if (!QVLogWithModule(lpszModule, chLevel, FormatAndWrite, &context)) {
    va_list copy;
    va_copy(copy, args);
    DebugOutput(lpszFormat, copy);
    va_end(copy);
  }
  va_end(args);
}

// The narrow call formats and widens everything before it asks for the instance, so message is at
// hand for standard error if that fails. The wide strings are locals because context holds bare
// pointers into them.
void __LogOutputA(char chLevel, LPCSTR lpszModule, LPCSTR lpszClass, const void* pObject, LPCSTR lpszFunction,
                  int nLine, LPCSTR lpszFormat, ...) {
  QVLogTextA buffer;
  char(&message)[QVLOG_BUFFER_CHARS] = buffer.Get();
  message[QVLOG_BUFFER_CHARS - 2] = 0;  // terminates a message cut at the buffer's end
  va_list args;
  va_start(args, lpszFormat);
  _vsnprintf(message, QVLOG_BUFFER_CHARS - 2, lpszFormat ? lpszFormat : "", args);
  va_end(args);
  std::wstring module = win::FromAnsi(lpszModule ? lpszModule : "");
  std::wstring cls = win::FromAnsi(lpszClass ? lpszClass : "");
  std::wstring function = win::FromAnsi(lpszFunction ? lpszFunction : "");
  std::wstring text = win::FromAnsi(message);
  LineContext context{chLevel, cls.c_str(), pObject, function.c_str(), nLine, text.c_str()};
  if (!QVLogWithModule(module.c_str(), chLevel, WriteLine, &context)) std::fprintf(stderr, "%s\n", message);
}

namespace qvlog {

namespace {
// Cuts src to cap - 1 characters and always terminates; a null src gives an empty text. cap must
// be at least 1.
void CopyName(wchar_t* dst, size_t cap, LPCWSTR src) {
  size_t i = 0;
  if (src) {
    for (; i + 1 < cap && src[i]; ++i) dst[i] = src[i];
  }
  dst[i] = 0;
}
}  // namespace

// Logs the caller's message on construction and keeps what the destructor needs for the closing
// line. Module, class and function are copied into members, so the caller's strings need not live
// as long as this object.
CMethodLog::CMethodLog(char chLevel, LPCWSTR lpszModule, LPCWSTR lpszClass, const void* pObject,
                       LPCSTR lpszFunction, int nLine, LPCWSTR lpszFormat, ...)
    : m_pObject(pObject), m_nLevel(chLevel) {
  CopyName(m_szModule, _countof(m_szModule), lpszModule);
  CopyName(m_szClass, _countof(m_szClass), lpszClass);
  // The converted name is a temporary that lasts to the end of this statement, long enough for the
  // copy.
  CopyName(m_szFunction, _countof(m_szFunction), win::FromAnsi(lpszFunction ? lpszFunction : "").c_str());
  va_list args;
  va_start(args, lpszFormat);
  // The narrow name stays null because m_szFunction is already wide, which takes the first branch
  // of FormatAndWrite.
  FormatContext context{chLevel, m_szClass, m_pObject, nullptr, m_szFunction, nLine, lpszFormat, &args};
  if (!QVLogWithModule(m_szModule, chLevel, FormatAndWrite, &context)) {
    va_list copy;
    va_copy(copy, args);
    DebugOutput(lpszFormat, copy);
    va_end(copy);
  }
  va_end(args);
}

// Writes "OUT" with the level, names and object of the opening line. The source line is 0, as the
// place where the scope ends is not known here.
CMethodLog::~CMethodLog() {
  const char level = static_cast<char>(m_nLevel);
  LineContext context{level, m_szClass, m_pObject, m_szFunction, 0, L"OUT"};
  if (!QVLogWithModule(m_szModule, level, WriteLine, &context)) std::fprintf(stderr, "OUT\n");
}

}  // namespace qvlog
