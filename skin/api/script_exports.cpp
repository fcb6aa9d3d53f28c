// The script exports: the engine the window manager started, reached only
// through it, so after qvsCloseScript every call answers 27 until qvsInit.
#include "skin/api/script_exports.h"

#include <cstdarg>
#include <cstdint>

#include "skin/model/script_hooks.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"

namespace {

// Asked for on each call and never stored, since ScriptClean may have run since the last call.
CQVSScriptEngine* Engine() { return g_qvsWndMang.GetScriptEngine(); }

using ExecuteMethodV = int (CQVSScriptEngine::*)(HWND, const wchar_t*, const char*, va_list);

// A procedure call of the engine, or 27 logged under the export's name without one.
int Execute(const wchar_t* exportName, ExecuteMethodV execute, HWND hwnd, const wchar_t* procedure,
            const char* types, va_list args) {
  // The member pointer lets the synchronous and the asynchronous export share this lookup and its
  // log entry. The caller passes its own name because the log would otherwise not show which
  // export was called.
  CQVSScriptEngine* engine = Engine();
  if (engine == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, exportName, __LINE__, L"script engine not init\n");
    return QVS_E_NOSCRIPT;
  }
  return (engine->*execute)(hwnd, procedure, types, args);
}

}  // namespace

int qvsCloseScript() {
  g_qvsWndMang.ScriptClean();
  return QVS_OK;
}

int qvsAddScriptFile(const wchar_t* file) {
  CQVSScriptEngine* engine = Engine();
  return engine != nullptr ? engine->AddScriptFile(file) : QVS_E_NOSCRIPT;
}

int qvsAddScript(const wchar_t* script) {
  CQVSScriptEngine* engine = Engine();
  return engine != nullptr ? engine->AddScript(script) : QVS_E_NOSCRIPT;
}

int qvsLoadScriptResource(void* skin) {
  // Null and not loaded are kept apart here: null answers QVS_E_NULLARG, an unloaded set
  // QVS_E_NULLSKIN. The menu exports answer QVS_E_NULLSKIN for both.
  if (skin == nullptr) return QVS_E_NULLARG;
  // A handle that is no loaded set (an unloaded one) names nothing to read.
  auto* set = static_cast<CQVSSet*>(skin);
  // The set is checked against the loaded skins before any call is made through it, as the pointer
  // may be out of date.
  if (!g_qvsWndMang.IsSkinLoaded(set)) return QVS_E_NULLSKIN;
  return set->LoadScriptResource();
}

int qvsExecScriptMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...) {
  va_list args;
  va_start(args, types);
  // The code is kept in a variable so that va_end runs before the return on both outcomes, with
  // and without an engine.
  const int code =
      Execute(L"qvsExecScriptMethod", &CQVSScriptEngine::SyncExecuteMethodV, hwnd, procedure, types, args);
  va_end(args);
  return code;
}

int qvsAsyncExecScriptMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...) {
  va_list args;
  va_start(args, types);
  // The argument list ends with this function, at va_end below. The engine therefore has to take
  // what it needs from `args` before AsyncExecuteMethodV returns, even if the procedure runs
  // later.
  const int code = Execute(L"qvsAsyncExecScriptMethod", &CQVSScriptEngine::AsyncExecuteMethodV, hwnd,
                           procedure, types, args);
  va_end(args);
  return code;
}

int qvsSetExternal(HWND hwnd, IDispatch* external, int addRef) {
  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(hwnd);
  if (panel == nullptr) {
    // The format takes 32 bits, so the window handle is narrowed for the log text only; the lookup
    // above used the full handle.
    CQVMlog::Write(g_pQVMlog, L'E', nullptr, L"qvsSetExternal", __LINE__,
                   L"window(%08x) has not been skined\n",
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(hwnd)));
    return QVS_E_WNDNOTFOUND;
  }
  return panel->SetExternal(external, addRef);
}
