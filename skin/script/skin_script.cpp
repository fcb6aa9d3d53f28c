#include "skin/script/skin_script.h"

namespace {

CQVSScriptEngine* g_engine = nullptr;

}  // namespace

CQVSScriptEngine* CQVSScriptEngine::Get() { return g_engine; }
void CQVSScriptEngine::Set(CQVSScriptEngine* engine) { g_engine = engine; }
