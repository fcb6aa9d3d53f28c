// Scripts against the skinned till dialog, the engine's application object
// reachable as "skinapp" (and its members as globals): tables of expressions
// and what they give, and host calls of script objects' members by name.
#pragma once

#include <string>
#include <vector>

#include "skin/tests/api_script_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace api_script {

// A script expression and the text it gives.
using ScriptLine = script_probe::Line;

using script_probe::InvokeByName;

class ApiScriptObjectsTest : public ApiScriptTest {
 protected:
  // The till dialog skinned, with the script objects of the skin's windows.
  HWND Ready(const std::string& moreElements = {}) { return ScriptDialog(false, moreElements); }

  // Each expression gives its text.
  void Expect(const std::vector<ScriptLine>& lines) {
    for (const ScriptLine& line : lines) EXPECT_EQ(Eval(line.expression), line.expected) << line.expression;
  }

  // The window's handle number as scripts see it.
  static std::wstring Number(HWND hwnd) {
    return std::to_wstring(static_cast<LONG>(reinterpret_cast<uintptr_t>(hwnd)));
  }
};

// At the screen density of the parameter (dots per inch) for the whole test.
class ApiScriptDpiTest : public ApiScriptObjectsTest, public ::testing::WithParamInterface<int> {
 private:
  api_skin::ScreenDpiScope m_dpi{GetParam()};
};

}  // namespace api_script
