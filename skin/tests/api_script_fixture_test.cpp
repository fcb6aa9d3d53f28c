// The script fixture itself: the till dialog's window object reaches scripts.
#include "skin/tests/api_script_fixture.h"

namespace {

using api_script::ApiScriptTest;

TEST_F(ApiScriptTest, ExpressionsSeeTheDialogsWindowObject) {
  ASSERT_NE(ScriptDialog(), nullptr);
  EXPECT_EQ(Eval(L"1 + 2"), L"3");
  EXPECT_EQ(Eval(L"w != null"), L"true");
  EXPECT_EQ(Eval(L"nosuchname"), L"error: identifier 'nosuchname' undefined");
}

}  // namespace
