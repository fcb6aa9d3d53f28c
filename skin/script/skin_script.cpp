/*
 * Holds the process-wide script engine pointer, which is stored without taking ownership, and
 * turns the variadic form of a synchronous call into the va_list form that the engine in use
 * implements.
 */
#include "skin/script/skin_script.h"

#include "skin/toolkit/skin_log.h"

namespace {

CQVSScriptEngine* g_engine = nullptr;

}  // namespace

CQVSScriptEngine* CQVSScriptEngine::Get() { return g_engine; }
void CQVSScriptEngine::Set(CQVSScriptEngine* engine) { g_engine = engine; }

int CQVSScriptEngine::SyncExecuteMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSScriptEngine::SyncExecuteMethod", __LINE__, this,
                      L"IN:method=%s\n", procedure ? procedure : L"");
  va_list args;
  va_start(args, types);
  const int code = SyncExecuteMethodV(hwnd, procedure, types, args);
  va_end(args);
  return code;
}
