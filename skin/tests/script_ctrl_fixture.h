// Scripts against a control's script object: the engine the window manager
// started runs probe functions that get the object as `o`; tables of
// expressions and the texts they give; the host function object of
// counted_function.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "skin/script/disp_object.h"
#include "skin/script/disp_pxy.h"
#include "skin/script/script_engine.h"
#include "skin/tests/counted_function.h"
#include "skin/tests/script_probe.h"
#include "skin/tests/skin_log_capture.h"
#include "skin/window/wnd_pxy.h"

namespace script_ctrl {

using script_probe::Line;

class ScriptProbe {
 public:
  static CQVSJScriptEngine* Engine() { return script_probe::Engine(); }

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

  static int AddCode(const std::wstring& code) { return script_probe::AddCode(code); }

  // The value of the expression as text (String(value)), "error: ..." when it
  // throws; `o` is the object.
  std::wstring Eval(IDispatch* object, const std::wstring& expression) {
    return script_probe::Probe(L"ctrlprobe" + std::to_wstring(++probes_), L"o", object, expression);
  }

  void Expect(IDispatch* object, const std::vector<Line>& lines) {
    for (const Line& line : lines) EXPECT_EQ(Eval(object, line.expression), line.expected) << line.expression;
  }

  // Sets an object property by reference, as a host does (null empties it); the HRESULT.
  static HRESULT PutObject(IDispatch* target, const wchar_t* name, IDispatch* value) {
    return script_probe::InvokeByName(target, name, DISPATCH_PROPERTYPUTREF, VT_EMPTY, nullptr, VTS_DISPATCH, value);
  }

  // The script object of a control, as scripts get it.
  static IDispatch* ObjectOf(CQVSWndPxy* control) {
    CQVSDispPxy* object = control != nullptr ? control->GetDispatchPxy() : nullptr;
    return object != nullptr ? object->GetIDispatch(FALSE) : nullptr;
  }

 private:
  int probes_ = 0;
};

// The item members of a list box's or a tool bar's object asked about an id
// that names no item: the readers give null or an empty text, the writers 18.
inline void ExpectNoItem(ScriptProbe& probe, IDispatch* object, const std::wstring& id) {
  const std::wstring q = L"'" + id + L"'";
  const std::pair<std::wstring, const wchar_t*> lines[] = {
      {L"o.getItem(" + q + L")", L"null"},
      {L"o.getItemText(" + q + L", '')", L""},
      {L"o.setItemText(" + q + L", 'x', '')", L"18"},
      {L"o.getItemImage(" + q + L", '')", L""},
      {L"o.setItemImage(" + q + L", 'x.png', '')", L"18"},
      {L"o.getItemProp(" + q + L", 'tooltip', '')", L""},
      {L"o.setItemProp(" + q + L", 'tooltip', 'x', '')", L"18"},
  };
  for (const auto& [expression, expected] : lines)
    EXPECT_EQ(probe.Eval(object, expression), expected) << expression;
}

// Each text stands in the log.
inline void ExpectLogged(const LogCapture& log, std::initializer_list<const char*> texts) {
  const std::string text = log.Text();
  for (const char* line : texts) EXPECT_NE(text.find(line), std::string::npos) << line;
}

using script_test::CountedFunction;

}  // namespace script_ctrl
