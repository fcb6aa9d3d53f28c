// Reading what scripts see: the running engine, adding code to it, running a
// procedure with host objects, and a probe function that gives the value of
// an expression over one object as text; calling an object's member by
// name as a host does.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "skin/model/skin_types.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/script/script_engine.h"

namespace script_probe {

// A script expression and the text it gives.
struct Line {
  const wchar_t* expression;
  const wchar_t* expected;
};

inline CQVSJScriptEngine* Engine() { return static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get()); }

// Adds the code to the running engine; its result code.
inline int AddCode(const std::wstring& code) {
  return Engine() != nullptr ? Engine()->AddScript(code.c_str()) : QVS_E_NOSCRIPT;
}

// Runs a procedure with host objects as its arguments (null ones pass as
// undefined); its result as text ("<no text>" when it gives none).
inline std::wstring RunWith(const wchar_t* procedure, const std::vector<IDispatch*>& objects) {
  if (Engine() == nullptr) return L"<no engine>";
  SAFEARRAY* args =
      objects.empty() ? nullptr : SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(objects.size()));
  for (LONG i = 0; i < static_cast<LONG>(objects.size()); ++i) {
    VARIANT value;
    VariantInit(&value);
    if (objects[i] != nullptr) {
      value.vt = VT_DISPATCH;
      value.pdispVal = objects[i];
    }
    SafeArrayPutElement(args, &i, &value);  // takes its own reference
  }
  VARIANT result;
  VariantInit(&result);
  Engine()->GetScriptControl()->Run(procedure, args, &result);
  if (args != nullptr) SafeArrayDestroy(args);
  std::wstring text = result.vt == VT_BSTR && result.bstrVal ? result.bstrVal : L"<no text>";
  VariantClear(&result);
  return text;
}

// Adds the probe function `name`, whose one parameter `param` is the object,
// and gives String(expression) as it returns; the error text prefixed with
// "error: " when the expression throws, "<not added>" when the code is not
// taken.
inline std::wstring Probe(const std::wstring& name, const wchar_t* param, IDispatch* object,
                          const std::wstring& expression) {
  if (AddCode(L"function " + name + L"(" + param + L") { try { return String(" + expression +
              L"); } catch (probeError) { return 'error: ' + probeError.message; } }") != QVS_OK)
    return L"<not added>";
  return RunWith(name.c_str(), {object});
}

// Calls a member by name through the object's IDispatch, as a host does
// (the arguments of CQVDispatchDriver::Invoke); DISP_E_UNKNOWNNAME when the
// object has no such member, E_FAIL when the call threw.
inline HRESULT InvokeByName(IDispatch* object, const wchar_t* name, WORD flags, VARTYPE vtRet, void* ret,
                            const char* params, ...) {
  std::wstring member = name;
  LPOLESTR names[] = {member.data()};
  DISPID id = 0;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(hr)) return hr;
  va_list args;
  va_start(args, params);
  try {
    hr = CQVDispatchDriver(object).InvokeV(id, flags, vtRet, ret, params, args);
  } catch (...) {
    hr = E_FAIL;
  }
  va_end(args);
  return hr;
}

}  // namespace script_probe
