/*
 * Holds two process-wide pointers, the script hooks and the script engine, through which lower
 * code reaches scripting without depending on it. The hooks pointer falls back to an object whose
 * methods do nothing, so callers use Get() without a null test; the engine pointer has no such
 * fallback and is null until set. Neither pointer is locked or owned here.
 */
#include "skin/model/script_hooks.h"

#include "skin/toolkit/skin_log.h"

namespace {

CQVSScriptEngine* g_engine = nullptr;

// Before scripting fills the hooks: no objects, nothing fired, no engine.
class CNoScriptHooks final : public CQVSScriptHooks {
 public:
  QvsScriptObjectPtr<CQVSDispElementInst> MakeElementObject(QvsScriptKind, CQVSDrawElementInst*) override {
    return nullptr;
  }
  QvsScriptObjectPtr<CQVSDispPxy> MakeProxyObject(QvsScriptKind, CQVSWndPxy*) override { return nullptr; }
  QvsScriptObjectPtr<CQVSDispWindow> MakeWindowObject(CQVSWndPanel*, HWND) override { return nullptr; }
  void CloseObject(CQVSDispElementInst*) override {}
  void CloseObject(CQVSDispPxy*) override {}
  void CloseObject(CQVSDispWindow*) override {}
  BOOL FireClick(CQVSDispElementInst*) override { return FALSE; }
  void FireLoad(CQVSDispPxy*) override {}
  BOOL FireTimer(CQVSDispPxy*, UINT) override { return FALSE; }
  BOOL FireSelectChanged(CQVSDispPxy*, const wchar_t*, const wchar_t*) override { return FALSE; }
  void ExecuteMethod(UINT, CQVSDispMethod*) override {}
  void FreeAllObjects() override {}
  int StartEngine() override { return QVS_E_NOTSUPPORTED; }
  void StopEngine() override {}
};

CNoScriptHooks g_noHooks;
// Constant initialisation sets this pointer before any constructor of a static object runs, so a
// Set made during start-up is not overwritten later by this initialiser.
constinit CQVSScriptHooks* g_hooks = &g_noHooks;

}  // namespace

CQVSScriptHooks& CQVSScriptHooks::Get() { return *g_hooks; }
// Null puts the do-nothing hooks back, which keeps the reference from Get() valid.
void CQVSScriptHooks::Set(CQVSScriptHooks* hooks) { g_hooks = hooks != nullptr ? hooks : &g_noHooks; }

CQVSScriptEngine* CQVSScriptEngine::Get() { return g_engine; }
void CQVSScriptEngine::Set(CQVSScriptEngine* engine) { g_engine = engine; }

int CQVSScriptEngine::SyncExecuteMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSScriptEngine::SyncExecuteMethod", __LINE__, this,
                      L"IN:method=%s\n", procedure ? procedure : L"");
  va_list args;
  va_start(args, types);
  // The virtual method reads the arguments through args, so va_end has to wait until it returns.
  const int code = SyncExecuteMethodV(hwnd, procedure, types, args);
  va_end(args);
  return code;
}
