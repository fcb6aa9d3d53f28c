// The pane window's script object: its type and getPaneById from a script.
#include <gtest/gtest.h>

#include <string>

#include "skin/script/disp_pane_ctrl.h"
#include "skin/script/script_engine.h"
#include "skin/script/script_objects.h"
#include "skin/tests/pane_ctrl_fixture.h"
#include "skin/tests/script_probe.h"
#include "skin/tests/skin_log_capture.h"

namespace pane_ctrl_test {
namespace {

TEST_F(PaneCtrlTest, AScriptFindsPanesById) {
  ASSERT_NE(MakePanes(ThreePanes()), nullptr);
  LogCapture log(folder);
  ASSERT_EQ(CQVSJScriptEngine::Start(), QVS_OK);
  ASSERT_EQ(script_probe::AddCode(L"function probe(p) {\n"
                                  L"  var found = p.getPaneById('b');\n"
                                  L"  var none = p.getPaneById('nothere');\n"
                                  L"  return [p.type, found == null ? 'null' : found.toppos + ':' + found.heightpos,\n"
                                  L"          none == null ? 'null' : 'object'].join();\n"
                                  L"}\n"),
            QVS_OK);
  panes->InitDispatch();
  CQVSDispPxy* object = panes->GetDispatchPxy();
  ASSERT_NE(dynamic_cast<CQVSDispPaneCtrl*>(object), nullptr);

  EXPECT_EQ(script_probe::RunWith(L"probe", {object->GetIDispatch(FALSE)}), L"skinPaneCtrl,106:106,null");
  EXPECT_NE(log.Text().find("find pane instance by id: id=b, pane="), std::string::npos);

  // As at engine stop: the windows first, then the engine and the objects left.
  DestroyWindow(hwnd);
  Settle();
  CQVSJScriptEngine::Stop();
  CQVSDispObject::FreeAllObjects();
}

}  // namespace
}  // namespace pane_ctrl_test
