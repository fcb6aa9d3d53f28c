// Scripts against the skinned till dialog with the application object
// reachable as "skinapp" (and its members as globals): the engine's own when
// it registers one, else one the fixture registers.
#pragma once

#include <string>

#include "skin/script/disp_application.h"
#include "skin/tests/api_script_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace api_script {

class ApiScriptObjectsTest : public ApiScriptTest {
 protected:
  // The till dialog skinned and "skinapp" ready; the dialog.
  HWND Ready(const std::string& moreElements = {}) {
    HWND made = ScriptDialog(false, moreElements);
    EnsureApplication();
    return made;
  }

  void EnsureApplication() {
    if (Engine() == nullptr || Eval(L"typeof skinapp") != L"undefined") return;
    // Freed with the other script objects when the engine stops.
    auto* application = new CQVSDispApplication();
    ASSERT_EQ(Engine()->Init(application->GetIDispatch(FALSE)), QVS_OK);
  }

  // The window's handle number as scripts see it.
  static std::wstring Number(HWND hwnd) {
    return std::to_wstring(static_cast<LONG>(reinterpret_cast<uintptr_t>(hwnd)));
  }
};

// At the screen density of the parameter (dots per inch); back to 96 afterwards.
class ApiScriptDpiTest : public ApiScriptObjectsTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ui::SetScreenDpi(GetParam());
    CQVSWndMang::InitScreenMetrics();
    ApiScriptObjectsTest::SetUp();
  }
  void TearDown() override {
    ApiScriptObjectsTest::TearDown();
    ui::SetScreenDpi(96);
    CQVSWndMang::InitScreenMetrics();
  }
};

}  // namespace api_script
