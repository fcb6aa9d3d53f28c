// Scripts against a control's script object: the engine the window manager
// started runs probe functions that get the object as `o`; tables of
// expressions and the texts they give; a host function object that counts
// its references and records the arguments it is called with.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <initializer_list>
#include <string>
#include <vector>

#include "skin/script/disp_object.h"
#include "skin/script/disp_pxy.h"
#include "skin/script/script_engine.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wnd_pxy.h"

namespace script_ctrl {

// A script expression over `o` and the text it gives.
struct Line {
  const wchar_t* expression;
  const wchar_t* expected;
};

class ScriptProbe {
 public:
  static CQVSJScriptEngine* Engine() { return static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get()); }

  // Runs a procedure on the engine's worker thread (an asynchronous call)
  // with the typed arguments; the engine's code.
  static int RunAsync(const wchar_t* procedure, const char* types, ...) {
    va_list args;
    va_start(args, types);
    const int code =
        Engine() != nullptr ? Engine()->AsyncExecuteMethodV(nullptr, procedure, types, args) : QVS_E_NOSCRIPT;
    va_end(args);
    return code;
  }

  static int AddCode(const std::wstring& code) {
    return Engine() != nullptr ? Engine()->AddScript(code.c_str()) : QVS_E_NOSCRIPT;
  }

  // The value of the expression as text (String(value)), "error: ..." when it
  // throws; `o` is the object.
  std::wstring Eval(IDispatch* object, const std::wstring& expression) {
    const std::wstring name = L"ctrlprobe" + std::to_wstring(++probes_);
    if (AddCode(L"function " + name + L"(o) { try { return String(" + expression +
                L"); } catch (e) { return 'error: ' + e.message; } }") != QVS_OK)
      return L"<not added>";
    SAFEARRAY* args = SafeArrayCreateVector(VT_VARIANT, 0, 1);
    LONG index = 0;
    VARIANT value;
    VariantInit(&value);
    value.vt = object != nullptr ? VT_DISPATCH : VT_NULL;
    value.pdispVal = object;
    SafeArrayPutElement(args, &index, &value);
    VARIANT result;
    VariantInit(&result);
    Engine()->GetScriptControl()->Run(name.c_str(), args, &result);
    SafeArrayDestroy(args);
    std::wstring text = result.vt == VT_BSTR && result.bstrVal ? result.bstrVal : L"<no text>";
    VariantClear(&result);
    return text;
  }

  void Expect(IDispatch* object, const std::vector<Line>& lines) {
    for (const Line& line : lines) EXPECT_EQ(Eval(object, line.expression), line.expected) << line.expression;
  }

  // Sets an object property by reference, as a host does (null empties it); the HRESULT.
  static HRESULT PutObject(IDispatch* target, const wchar_t* name, IDispatch* value) {
    std::wstring member = name;
    LPOLESTR names[] = {member.data()};
    DISPID id = 0;
    HRESULT hr = target->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    if (FAILED(hr)) return hr;
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_DISPATCH;
    arg.pdispVal = value;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &put, 1, 1};
    return target->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUTREF, &params, nullptr, nullptr, nullptr);
  }

  // The script object of a control, as scripts get it.
  static IDispatch* ObjectOf(CQVSWndPxy* control) {
    CQVSDispPxy* object = control != nullptr ? control->GetDispatchPxy() : nullptr;
    return object != nullptr ? object->GetIDispatch(FALSE) : nullptr;
  }

 private:
  int probes_ = 0;
};

// Each text stands in the log.
inline void ExpectLogged(const LogCapture& log, std::initializer_list<const char*> texts) {
  const std::string text = log.Text();
  for (const char* line : texts) EXPECT_NE(text.find(line), std::string::npos) << line;
}

// A function object of the host: counts its references and keeps the
// arguments of its calls (texts as they are, objects as "object", in the
// caller's order).
class CountedFunction final : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::vector<std::wstring> args;
    for (UINT i = params->cArgs; i-- > 0;) {
      const VARIANT& arg = params->rgvarg[i];
      args.push_back(arg.vt == VT_BSTR       ? std::wstring(arg.bstrVal ? arg.bstrVal : L"")
                     : arg.vt == VT_DISPATCH ? std::wstring(arg.pdispVal ? L"object" : L"null")
                                             : std::wstring(L"?"));
    }
    calls.push_back(args);
    return S_OK;
  }

  std::atomic<ULONG> refs{1};
  std::vector<std::vector<std::wstring>> calls;
};

}  // namespace script_ctrl
