// The script host: the script control wrapper, the process-wide engine and a
// skin's scripts, with an object described by a dispatch map driven from JScript.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/script/ms_script_control.h"
#include "skin/script/qv_dispatch.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/script/script_engine.h"
#include "testing/temp_program_folder.h"

namespace {

// The parent folders are made first because a file stream does not create them. Binary mode keeps
// the bytes exactly as given, and the temporary stream closes at the end of the statement, so the
// file is complete when a script loader opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A collection that stores no elements: Item builds its text from the index, so it answers for any
// number, and m_count is a plain value that Item does not consult.
class ScriptItems : public CQVDispatchTarget {
 public:
  BSTR Item(LONG index) { return SysAllocString((L"item" + std::to_wstring(index)).c_str()); }
  LONG m_count = 3;
  QV_DECLARE_DISPATCH_MAP()
};

// The default value entry is what lets a script write Items(2) and get the same as Items.Item(2).
QV_BEGIN_DISPATCH_MAP(ScriptItems, CQVDispatchTarget)
QV_DISP_FUNCTION(ScriptItems, L"Item", Item, VT_BSTR, VTS_I4)
QV_DISP_PROPERTY(ScriptItems, L"Count", m_count, VT_I4)
QV_DISP_DEFVALUE(ScriptItems, L"Item")
QV_END_DISPATCH_MAP()

// The application object the scripts get: a property, methods with optional
// and by-reference arguments, and a collection.
class ScriptApp : public CQVDispatchTarget {
 public:
  LONG Sum(LONG a, LONG b) { return a + b; }
  // A left-out argument still arrives as a variant, but not as text, so Describe(1) gives "1"
  // while Describe(2, 'x') gives "2+x".
  BSTR Describe(LONG n, VARIANT* extra) {
    std::wstring text = std::to_wstring(n);
    if (extra->vt == VT_BSTR) text += L"+" + std::wstring(extra->bstrVal);
    return SysAllocString(text.c_str());
  }
  void SetFlag(LONG* flag) {
    m_flagBefore = *flag;
    *flag = TRUE;
  }
  // TRUE asks for a reference on behalf of the caller, who has to release it; the reference counts
  // checked after the engine stops depend on that.
  IDispatch* Items() { return m_items.GetIDispatch(TRUE); }

  CQVString m_title;
  // Starts at a value that is neither TRUE nor FALSE, so a test can tell a FALSE that was passed
  // in from a SetFlag that never ran.
  LONG m_flagBefore = -7;
  ScriptItems m_items;
  QV_DECLARE_DISPATCH_MAP()
};

// Title is bound straight to the member, so a script assignment shows up in m_title. The VTS_
// lists set how many arguments a call takes and what they are converted to, and must agree with
// the C++ signatures.
QV_BEGIN_DISPATCH_MAP(ScriptApp, CQVDispatchTarget)
QV_DISP_PROPERTY(ScriptApp, L"Title", m_title, VT_BSTR)
QV_DISP_FUNCTION(ScriptApp, L"Sum", Sum, VT_I4, VTS_I4 VTS_I4)
QV_DISP_FUNCTION(ScriptApp, L"Describe", Describe, VT_BSTR, VTS_I4 VTS_VARIANT)
QV_DISP_FUNCTION(ScriptApp, L"SetFlag", SetFlag, VT_EMPTY, VTS_PBOOL)
QV_DISP_PROPERTY_GET(ScriptApp, L"Items", Items, VT_DISPATCH, VTS_NONE)
QV_END_DISPATCH_MAP()

std::wstring Text(const VARIANT& v) { return v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L"<not text>"; }

class ScriptHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture owns the application object, so no extra reference is handed over. Start has to
    // come before Get, which has no engine to give until then.
    ASSERT_EQ(CQVSJScriptEngine::Start(app.GetIDispatch(FALSE)), QVS_OK);
    engine = static_cast<CQVSJScriptEngine*>(CQVSScriptEngine::Get());
    control = engine->GetScriptControl();
    ASSERT_NE(control, nullptr);
  }
  // Stops the engine while app is still alive, since members are destroyed only after TearDown.
  // One test has already called Stop by then, so a second call must do no harm.
  void TearDown() override { CQVSJScriptEngine::Stop(); }

  // Runs a function without arguments; its result as text.
  std::wstring Call(const wchar_t* name) {
    VARIANT result;
    VariantInit(&result);
    // Reading the error text also clears it, so it is put into the result here for the test to
    // examine.
    if (!control->Run(name, nullptr, &result)) return L"<failed> " + std::wstring(control->GetErrorText());
    // The text is copied before VariantClear frees the string it came from.
    std::wstring text = Text(result);
    VariantClear(&result);
    return text;
  }

  pelk::testing::TempProgramFolder folder;
  ScriptApp app;
  CQVSJScriptEngine* engine = nullptr;
  CMSScriptControl* control = nullptr;
};

TEST_F(ScriptHostTest, DispatchMapObjectDrivenFromJScript) {
  // The object's members can be called bare, as globals, or through skinapp, and there in lower
  // case too: skinapp.sum reaches Sum.
  ASSERT_EQ(engine->AddScript(L"function drive() {\n"
                              L"  Title = 'shop';\n"
                              L"  SetFlag(false);\n"
                              L"  return [skinapp.title, Sum(2, 3), skinapp.sum(4, 5), Describe(1),\n"
                              L"          Describe(2, 'x'), Items(2), Items.Item(3), Items.Count].join();\n"
                              L"}\n"
                              L"function badCount() { return Sum(1, 2, 3); }\n"
                              L"function notANumber() { return Sum('x12', 1); }\n"
                              L"function numberText() { return '' + Sum('12', 1); }\n"),
            QVS_OK);
  EXPECT_EQ(Call(L"drive"), L"shop,5,9,1,2+x,item2,item3,3");
  EXPECT_STREQ(app.m_title.GetString(), L"shop");
  EXPECT_EQ(app.m_flagBefore, FALSE);  // a by-reference boolean reached the member
  // '12' converts to a number, 12 + 1 = 13, whereas 'x12' below cannot and is reported against
  // argument 1.
  EXPECT_EQ(Call(L"numberText"), L"13");

  struct Case {
    const wchar_t* function;
    const wchar_t* error;
  } const failures[] = {
      {L"badCount", L"Sum: wrong number of arguments"},
      {L"notANumber", L"Sum: type mismatch (argument 1)"},
  };
  for (const Case& c : failures) {
    std::wstring text = Call(c.function);
    EXPECT_NE(text.find(c.error), std::wstring::npos) << text;
  }
  // The proxies give back every reference they took.
  CQVSJScriptEngine::Stop();
  // One is the count each object holds for itself. It is checked after Stop because the running
  // engine may still hold proxies.
  EXPECT_EQ(app.m_items.GetRefCount(), 1);
  EXPECT_EQ(app.GetRefCount(), 1);
}

TEST_F(ScriptHostTest, ProceduresAreFoundByTheirExactNameAfterEveryAddition) {
  ASSERT_EQ(engine->AddScript(L"function first() { return 'one'; }"), QVS_OK);
  ASSERT_EQ(engine->AddScript(L"function Later() { return 'two'; }"), QVS_OK);
  // The list of procedures must be renewed by the second addition without losing the first, so a
  // name from each is looked up.
  EXPECT_EQ(Call(L"Later"), L"two");
  EXPECT_STREQ(control->FindProcedureName(L"first").GetString(), L"first");
  // Not run: the control is never called, so it reports no error either.
  EXPECT_EQ(control->FindProcedureName(L"later").GetLength(), 0);
  VARIANT result;
  EXPECT_EQ(control->Run(L"later", nullptr, &result), 0);
  EXPECT_STREQ(control->GetErrorText(), L"Error: , ; in line 0");
}

TEST_F(ScriptHostTest, ErrorTextIsCutAt256AndClearedByReading) {
  // Joining 300 empty elements gives 299 letters, which with "Error: " in front is more than 256,
  // so the cut falls inside the message and the line number is lost.
  ASSERT_EQ(engine->AddScript(L"function boom() {\n  throw new Error(new Array(300).join('x'));\n}"), QVS_OK);
  EXPECT_EQ(control->Run(L"boom", nullptr, nullptr), 0);
  std::wstring text = control->GetErrorText();
  EXPECT_EQ(text.size(), 256u);
  EXPECT_EQ(text.substr(0, 10), L"Error: xxx");
  EXPECT_STREQ(control->GetErrorText(), L"Error: , ; in line 0");

  EXPECT_EQ(engine->AddScript(L"var a = 1;\nvar b = ;"), QVS_E_SCRIPTLOAD);
  text = engine->GetScriptError();
  EXPECT_EQ(text.substr(0, 18), L"Error: SyntaxError") << text;
  // The first semicolon belongs to the quoted source line, the second to the format of the error
  // text.
  EXPECT_NE(text.find(L", var b = ;; in line 2"), std::wstring::npos) << text;
}

TEST_F(ScriptHostTest, FilesAreUtf8AndTextResultsBelongToTheCaller) {
  // The file opens with a UTF-8 byte order mark, which must not reach the script as text, and
  // returns characters outside ASCII to check the decoding.
  WriteFile(folder.NativePath("js/hello.js"),
            "\xEF\xBB\xBF// greeting\nfunction hello() { return '\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C"
            "\xE4\xB8\x96\xE7\x95\x8C'; }\n");
  ASSERT_EQ(engine->AddScriptFile(L"js/hello.js"), QVS_OK);  // relative to the program folder
  VARIANT result;
  ASSERT_EQ(control->Run(L"hello", nullptr, &result), 1);
  ASSERT_EQ(result.vt, VT_BSTR);
  // Many further calls make the engine create and drop the same text; the earlier result must stay
  // intact until the caller clears it.
  ASSERT_EQ(engine->AddScript(L"for (var i = 0; i < 500; ++i) hello();"), QVS_OK);
  EXPECT_STREQ(result.bstrVal, L"你好，世界");
  VariantClear(&result);

  EXPECT_EQ(engine->AddScriptFile(L"js/missing.js"), QVS_E_SCRIPTLOAD);
  // The cast picks the stream overload. A null stream has its own code, different from that of a
  // missing file.
  EXPECT_EQ(engine->AddScript(static_cast<IStream*>(nullptr)), QVS_E_CREATEFAILED);
}

TEST_F(ScriptHostTest, ScriptsCannotReachFilesProcessesOrModules) {
  // Each attempt runs as top-level code, so whatever the engine does not offer throws there and
  // comes back as a load failure.
  const wchar_t* attempts[] = {L"require('fs').readFileSync('/etc/passwd')",
                               L"new ActiveXObject('Scripting.FileSystemObject')", L"Duktape.act(-1)",
                               L"GetObject('winmgmts:')", L"WScript.CreateObject('WScript.Shell')"};
  for (const wchar_t* attempt : attempts) EXPECT_EQ(engine->AddScript(attempt), QVS_E_SCRIPTLOAD) << attempt;
}

TEST_F(ScriptHostTest, SkinScriptResourcesLoadAndRunWithPackedArguments) {
  WriteFile(folder.NativePath("skin/skin.xml"),
            "<Theme><Manifest/><dsscript><script id=\"main\" file=\"js/main.js\"/>"
            "<script id=\"out\" file=\"../outside.js\"/></dsscript></Theme>");
  WriteFile(
      folder.NativePath("skin/js/main.js"),
      "function greet(name, count, flag) { return name + ':' + (count + 1) + ':' + flag + ':' + Title; }\n");
  // The file really exists where "../outside.js" points, so the refusal below comes from its place
  // outside the skin folder and not from a missing file.
  WriteFile(folder.NativePath("outside.js"), "function outside() { Title = 'escaped'; }\n");
  app.m_title = L"t";
  CQVSSet set;
  ASSERT_EQ(set.LoadXMLFile(L"skin/skin.xml"), QVS_OK);
  // One refused script does not fail the whole load; the outcome of each is asked of its own
  // object.
  EXPECT_EQ(set.LoadScriptResource(), QVS_OK);

  auto* outside = dynamic_cast<CQVSResScript*>(set.FindObject(set.FindObjectId(7, L"out")));
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(outside->LoadScript(), QVS_E_CREATEFAILED);
  EXPECT_EQ(control->FindProcedureName(L"outside").GetLength(), 0);
  EXPECT_STREQ(app.m_title.GetString(), L"t");

  CQVSafeArrayHelper arguments(3);
  // The string holds one type byte for each argument, in order: text, integer, boolean. It must
  // match the values that follow, since variable arguments carry no types of their own.
  ASSERT_EQ(arguments.PutArgs(0, "\x08\x03\x0B", L"中文", 41, 1), 1);
  VARIANT result;
  ASSERT_EQ(control->Run(L"greet", arguments.GetArray(), &result), 1) << control->GetErrorText();
  // 41 + 1 gives 42 and not "411", so the count arrived as a number, and the 1 arrived as a
  // boolean.
  EXPECT_EQ(Text(result), L"中文:42:true:t");
  VariantClear(&result);
}

// Works without the fixture because it starts and stops the engine itself, here with no
// application object.
TEST(ScriptEngine, StopWithdrawsTheEngine) {
  ASSERT_EQ(CQVSJScriptEngine::Start(), QVS_OK);
  EXPECT_EQ(CQVSJScriptEngine::Start(), QVS_OK);  // the running engine is kept
  ASSERT_NE(CQVSScriptEngine::Get(), nullptr);
  // One Stop is enough after two Starts: starts are not counted.
  CQVSJScriptEngine::Stop();
  EXPECT_EQ(CQVSScriptEngine::Get(), nullptr);
  CQVSJScriptEngine standalone;  // never initialised: no control
  EXPECT_EQ(standalone.AddScript(L"var a;"), QVS_E_NOSCRIPT);
  EXPECT_EQ(standalone.AddScriptFile(L"a.js"), QVS_E_NOSCRIPT);
  // Without a control the error text is empty, unlike the bare format a control gives.
  EXPECT_STREQ(standalone.GetScriptError(), L"");
}

}  // namespace
