#include "skin/script/skin_script.h"

namespace {

CQVSScriptEngine* g_engine = nullptr;

}  // namespace

CQVSScriptEngine* CQVSScriptEngine::Get() { return g_engine; }
void CQVSScriptEngine::Set(CQVSScriptEngine* engine) { g_engine = engine; }

int CQVSScriptEngine::SyncExecuteMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...) {
  va_list args;
  va_start(args, types);
  const int code = SyncExecuteMethodV(hwnd, procedure, types, args);
  va_end(args);
  return code;
}
