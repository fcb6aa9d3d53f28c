// The script exports.
#include "skin/api/script_exports.h"

#include "skin/model/skin_types.h"

int qvsCloseScript() { return QVS_E_NOSCRIPT; }
int qvsAddScriptFile(const wchar_t*) { return QVS_E_NOSCRIPT; }
int qvsAddScript(const wchar_t*) { return QVS_E_NOSCRIPT; }
int qvsLoadScriptResource(void*) { return QVS_E_NULLARG; }
int qvsExecScriptMethod(HWND, const wchar_t*, const char*, ...) { return QVS_E_NOSCRIPT; }
int qvsAsyncExecScriptMethod(HWND, const wchar_t*, const char*, ...) { return QVS_E_NOSCRIPT; }
int qvsSetExternal(HWND, IDispatch*, int) { return QVS_E_WNDNOTFOUND; }
