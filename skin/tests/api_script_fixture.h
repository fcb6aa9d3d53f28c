// Scripts against the till skin: the engine started by qvsInit (its script
// engine with "skinapp"), the till dialog skinned, and helpers that add code
// and read what an expression gives, as the scripts see it.
//
// Besides the till dialog's elements (api_skin_fixture.h) the dialog holds:
//   choice   mutex layout at (170, 30) 60 x 40, default "one", holding the
//            texts "one" ("First") and "two" ("Second")
//   table    grid layout at (10, 120) 100 x 20 with two items ("a", "b")
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/api/qvs_api.h"
#include "skin/script/disp_window.h"
#include "skin/script/script_engine.h"
#include "skin/tests/api_skin_fixture.h"
#include "skin/tests/script_probe.h"

namespace api_script {

// The layouts the script tests add to the till dialog.
inline std::string LayoutElements() {
  return "<mutexlayout id=\"choice\" name=\"choice\" left=\"170\" top=\"30\" width=\"60\" height=\"40\" "
         "defaultelement=\"one\">"
         "<text id=\"one\" name=\"one\" left=\"0\" top=\"0\" width=\"60\" height=\"18\" content=\"First\"/>"
         "<text id=\"two\" name=\"two\" left=\"0\" top=\"20\" width=\"60\" height=\"18\" content=\"Second\"/>"
         "</mutexlayout>"
         "<gridlayout id=\"table\" name=\"table\" left=\"10\" top=\"120\" width=\"100\" height=\"20\">"
         "<griditem id=\"a\" name=\"a\"/><griditem id=\"b\" name=\"b\"/>"
         "</gridlayout>";
}

// A script section of the till document (passed, like the layouts, after the
// dialog's own elements): the resource `id` naming `file`, relative to the
// document. It closes the dialog's window; an empty window follows it.
inline std::string ScriptSection(const char* id, const char* file) {
  return std::string("</window></dswindow><dsscript><script id=\"") + id + "\" file=\"" + file +
         "\"/></dsscript><dswindow><window name=\"afterscripts\" type=\"dialog\">";
}

class ApiScriptTest : public api_skin::ApiSkinTest {
 protected:
  CQVSJScriptEngine* Engine() { return script_probe::Engine(); }

  // Adds the code to the running engine; its result code.
  int AddCode(const std::wstring& code) { return script_probe::AddCode(code); }

  // The value of a script expression as text (String(value)); the error text
  // prefixed with "error: " when it throws. The expression sees the global
  // names (skinapp's members among them) and `w`, the till dialog's window
  // object, when the dialog is skinned.
  std::wstring Eval(const std::wstring& expression) {
    IDispatch* window = nullptr;
    if (CQVSWndPanel* panel = dlg ? g_qvsWndMang.FindWndPanel(dlg) : nullptr) {
      if (panel->GetDispWindow() != nullptr) window = panel->GetDispWindow()->GetIDispatch(FALSE);
    }
    return script_probe::Probe(L"probe" + std::to_wstring(++m_probes), L"w", window, expression);
  }

  // Runs a procedure with host objects as its arguments; its result as text.
  std::wstring RunWith(const wchar_t* procedure, const std::vector<IDispatch*>& objects) {
    return script_probe::RunWith(procedure, objects);
  }

  // The till dialog with the layouts above (and more elements), skinned.
  HWND ScriptDialog(bool packed = false, const std::string& moreElements = {}) {
    return TillDialog(packed, LayoutElements() + moreElements);
  }

 private:
  int m_probes = 0;
};

}  // namespace api_script
