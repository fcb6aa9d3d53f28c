// The script exports against the till dialog: procedures called with the
// arguments a type string describes (the window object first), code added
// from texts, files and the skin's script resources, a host object handed to
// scripts, the engine closed; procedures run on a worker while the caller
// keeps handling its messages.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/ui/screen.h"
#include "platform/ui/window_messages.h"
#include "platform/win/message.h"
#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "skin/api/script_exports.h"
#include "skin/script/qv_dispatch.h"
#include "skin/tests/api_script_fixture.h"
#include "skin/tests/host_window_class.h"
#include "skin/tests/skin_log_capture.h"

namespace {

using api_script::ApiScriptTest;

constexpr DWORD kBound = 10000;  // ms; generous for loaded machines
constexpr UINT kPosted = WM_APP + 1, kRunScript = WM_APP + 2;
constexpr UINT_PTR kTimer = 1;

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A procedure that records how it was called into `seen`: the argument
// count, then each argument as type:value (an object by its type member).
const wchar_t kRecorder[] =
    L"var seen = '';\n"
    L"function record() {\n"
    L"  var parts = [];\n"
    L"  for (var i = 0; i < arguments.length; ++i) {\n"
    L"    var a = arguments[i], t = typeof a;\n"
    L"    parts.push(t == 'object' || t == 'function' ? 'object:' + a.type : t + ':' + a);\n"
    L"  }\n"
    L"  seen = arguments.length + '|' + parts.join(',');\n"
    L"}\n";

// What the caller's window saw and did.
struct TargetState {
  HANDLE posted = nullptr;    // set when the posted message was handled
  HANDLE timerRan = nullptr;  // set when the timer's script call returned
  std::atomic<int> timerCode{-1};
  std::atomic<int> scriptCode{-1};  // the code of the script run for kRunScript
};
TargetState g_target;

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kPosted: SetEvent(g_target.posted); return 0;
    case kRunScript: g_target.scriptCode = qvsExecScriptMethod(nullptr, L"second", nullptr); return 0;
    case WM_TIMER:
      KillTimer(hwnd, wParam);
      g_target.timerCode = qvsExecScriptMethod(nullptr, L"tick", nullptr);
      SetEvent(g_target.timerRan);
      return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

HWND MakeTarget() {
  skin_test::RegisterHostClass(L"ScriptEngineTestTarget", TargetProc);
  return CreateWindowExW(0, L"ScriptEngineTestTarget", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                         nullptr);
}

// Notes that the thread it lives on has ended.
struct ThreadEndFlag {
  std::atomic<bool>* ended = nullptr;
  ~ThreadEndFlag() {
    if (ended != nullptr) *ended = true;
  }
};

// The host object scripts call: it notes the thread that calls it and waits
// on what the caller's thread does meanwhile.
class HostProbe : public CQVDispatchTarget {
 public:
  // Notes the calling thread; when it is not the test's, also when it ends.
  void Mark() {
    thread = GetCurrentThreadId();
    if (thread != testThread) {
      thread_local ThreadEndFlag flag;
      flag.ended = &threadEnded;
    }
  }
  // Whether the caller's thread handled the posted message in time.
  BOOL WaitPosted() { return WaitForSingleObject(g_target.posted, kBound) == WAIT_OBJECT_0; }
  // Lets the caller's timer fall due, then whether its script call returned in time.
  BOOL Tick() {
    ui::AdvanceClock(100);
    return WaitForSingleObject(g_target.timerRan, kBound) == WAIT_OBJECT_0;
  }
  // Sends to the other thread's window; whether the send returned in time.
  BOOL Send() {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(other, kRunScript, 0, 0, SMTO_NORMAL, kBound, &result) != 0;
  }
  // Stops the script engine from inside a procedure; its code.
  LONG CloseScript() { return qvsCloseScript(); }
  // The references held on it (besides the one it was made with).
  LONG Refs() {
    IDispatch* self = GetIDispatch(FALSE);
    const LONG count = static_cast<LONG>(self->AddRef());
    self->Release();
    return count - 2;
  }

  const DWORD testThread = GetCurrentThreadId();
  std::atomic<DWORD> thread{0};
  std::atomic<bool> threadEnded{false};
  HWND other = nullptr;
  QV_DECLARE_DISPATCH_MAP()
};

QV_BEGIN_DISPATCH_MAP(HostProbe, CQVDispatchTarget)
QV_DISP_FUNCTION(HostProbe, L"Mark", Mark, VT_EMPTY, VTS_NONE)
QV_DISP_FUNCTION(HostProbe, L"WaitPosted", WaitPosted, VT_BOOL, VTS_NONE)
QV_DISP_FUNCTION(HostProbe, L"Tick", Tick, VT_BOOL, VTS_NONE)
QV_DISP_FUNCTION(HostProbe, L"Send", Send, VT_BOOL, VTS_NONE)
QV_DISP_FUNCTION(HostProbe, L"CloseScript", CloseScript, VT_I4, VTS_NONE)
QV_END_DISPATCH_MAP()

class ScriptEngineTest : public ApiScriptTest {
 protected:
  void SetUp() override {
    ApiScriptTest::SetUp();
    g_target.posted = CreateEventW(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
    g_target.timerRan = CreateEventW(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
    g_target.timerCode = -1;
    g_target.scriptCode = -1;
  }
  void TearDown() override {
    if (target != nullptr) DestroyWindow(target);
    ApiScriptTest::TearDown();
    CloseHandle(g_target.posted);
    CloseHandle(g_target.timerRan);
  }
  // A plain dialog of this thread, not skinned.
  HWND PlainWindow() {
    return MakeDialog(WS_POPUP, RECT{0, 0, 40, 40}, [](ui::DialogTemplateBuilder&) {});
  }

  HWND target = nullptr;
  HostProbe host;  // outlives the engine, whose scripts may still hold it
};

TEST_F(ScriptEngineTest, ProceduresGetTheArgumentsOfTheTypeString) {
  ASSERT_NE(ScriptDialog(), nullptr);
  HWND plain = PlainWindow();
  ASSERT_NE(plain, nullptr);
  ASSERT_EQ(qvsAddScript(kRecorder), QVS_OK);
  LONG number = 41;
  BOOL flag = 7;
  const wchar_t* none = nullptr;
  struct Case {
    const char* what;
    std::function<int()> call;
    int code;
    std::wstring seen;
  };
  const Case cases[] = {
      {"an int and a text", [&] { return qvsExecScriptMethod(nullptr, L"record", "\x03\x08", 5, L"x"); }, 0,
       L"2|number:5,string:x"},
      {"the skinned window's object first",
       [&] { return qvsExecScriptMethod(dlg, L"record", "\x03\x08", 5, L"x"); }, 0,
       L"3|object:skinwnd,number:5,string:x"},
      {"a window not skinned is left out",
       [&] { return qvsExecScriptMethod(plain, L"record", "\x03\x08", 5, L"x"); }, 0, L"2|number:5,string:x"},
      {"a null text is an empty one", [&] { return qvsExecScriptMethod(nullptr, L"record", "\x08", none); },
       0, L"1|string:"},
      {"an empty string: the window object alone", [&] { return qvsExecScriptMethod(dlg, L"record", ""); }, 0,
       L"1|object:skinwnd"},
      {"a null string and no window: nothing",
       [&] { return qvsExecScriptMethod(nullptr, L"record", nullptr); }, 0, L"0|"},
      {"bool, double, the low 16 bits, the low byte",
       [&] { return qvsExecScriptMethod(nullptr, L"record", "\x0B\x05\x02\x11", 1, 2.5, 0x12345, 0x1FF); }, 0,
       L"4|boolean:true,number:2.5,number:9029,number:255"},
      {"by reference", [&] { return qvsExecScriptMethod(nullptr, L"record", "\x43\x4B", &number, &flag); }, 0,
       L"2|number:41,boolean:true"},
      {"an unknown byte calls nothing",
       [&] { return qvsExecScriptMethod(nullptr, L"record", "\x03\x0E\x08", 5, L"x"); }, QVS_E_INVALIDARG,
       L"untouched"},
      {"a name in other capitals fails", [&] { return qvsExecScriptMethod(nullptr, L"Record", "\x03", 5); },
       0, L"untouched"},
      {"on a worker alike", [&] { return qvsAsyncExecScriptMethod(dlg, L"record", "\x03\x08", 5, L"x"); }, 0,
       L"3|object:skinwnd,number:5,string:x"},
      {"an unknown byte on a worker",
       [&] { return qvsAsyncExecScriptMethod(nullptr, L"record", "\x03\x12", 5, 6); }, QVS_E_INVALIDARG,
       L"untouched"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(qvsAddScript(L"seen = 'untouched';"), QVS_OK);
    EXPECT_EQ(c.call(), c.code) << c.what;
    EXPECT_EQ(Eval(L"seen"), c.seen) << c.what;
  }
  EXPECT_EQ(flag, 0xFFFF);  // a by-reference bool is rewritten in place
}

TEST_F(ScriptEngineTest, AFailedProcedureStillAnswers0AndIsLogged) {
  LogCapture log(folder);
  ASSERT_EQ(qvsAddScript(L"function Ready() { return 1; }\nfunction fails() { nosuchname(); }"), QVS_OK);
  EXPECT_EQ(qvsExecScriptMethod(nullptr, L"ready", nullptr), QVS_OK);
  EXPECT_EQ(qvsExecScriptMethod(nullptr, L"fails", nullptr), QVS_OK);
  const std::string text = log.Text();
  size_t failures = 0;
  for (size_t at = text.find("run procedure failed: error="); at != std::string::npos;
       at = text.find("run procedure failed: error=", at + 1))
    ++failures;
  EXPECT_EQ(failures, 2u) << text;
  EXPECT_NE(text.find("error=Error: ReferenceError"), std::string::npos) << text;
  EXPECT_EQ(text.find("run procedure end success"), std::string::npos) << text;
}

TEST_F(ScriptEngineTest, SkinHandlesAndWindowsTheExportsRefuse) {
  ASSERT_NE(ScriptDialog(), nullptr);
  HWND plain = PlainWindow();
  ASSERT_NE(plain, nullptr);
  LogCapture log(folder);
  EXPECT_EQ(qvsLoadScriptResource(nullptr), QVS_E_NULLARG);
  void* unloaded = nullptr;
  ASSERT_EQ(qvsLoadSkin(L"till.xml", 0, &unloaded, nullptr), QVS_OK);
  ASSERT_EQ(qvsUnloadSkin(unloaded), QVS_OK);
  EXPECT_EQ(qvsLoadScriptResource(unloaded), QVS_E_NULLSKIN);

  IDispatch* external = host.GetIDispatch(FALSE);
  EXPECT_EQ(qvsSetExternal(plain, external, 1), QVS_E_WNDNOTFOUND);
  EXPECT_EQ(host.Refs(), 0);
  EXPECT_NE(log.Text().find("has not been skined"), std::string::npos);

  CQVSWndPanel* panel = g_qvsWndMang.FindWndPanel(dlg);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(qvsSetExternal(dlg, external, 0), QVS_OK);  // not kept
  EXPECT_EQ(panel->GetExternal(), external);
  EXPECT_EQ(host.Refs(), 0);
  EXPECT_EQ(qvsSetExternal(dlg, external, 1), QVS_OK);  // kept for the panel's life
  EXPECT_EQ(host.Refs(), 1);
  DestroyWindow(dlg);
  pelk::testing::Pump();
  EXPECT_EQ(host.Refs(), 0);
}

TEST_F(ScriptEngineTest, AfterCloseScriptTheScriptCallsAnswer27UntilInit) {
  ASSERT_EQ(qvsAddScript(L"function f() {}"), QVS_OK);
  const size_t live = CQVSDispObject::GetLiveCount();
  EXPECT_EQ(qvsCloseScript(), QVS_OK);
  EXPECT_EQ(CQVSDispObject::GetLiveCount(), live - 1);  // the application object went with the control
  EXPECT_EQ(qvsAddScript(L"var a;"), QVS_E_NOSCRIPT);
  EXPECT_EQ(qvsAddScriptFile(L"a.js"), QVS_E_NOSCRIPT);
  {
    LogCapture log(folder);
    EXPECT_EQ(qvsExecScriptMethod(nullptr, L"f", nullptr), QVS_E_NOSCRIPT);
    EXPECT_EQ(qvsAsyncExecScriptMethod(nullptr, L"f", nullptr), QVS_E_NOSCRIPT);
    const std::string text = log.Text();
    EXPECT_NE(text.find("qvsExecScriptMethod"), std::string::npos) << text;
    EXPECT_NE(text.find("qvsAsyncExecScriptMethod"), std::string::npos) << text;
    EXPECT_NE(text.find("script engine not init"), std::string::npos) << text;
  }
  EXPECT_EQ(qvsCloseScript(), QVS_OK);

  ASSERT_EQ(qvsInit(), QVS_OK);
  EXPECT_EQ(qvsAddScript(L"function g() { return typeof f; }"), QVS_OK);
  EXPECT_EQ(Eval(L"g()"), L"undefined");  // a new engine, without the old code
}

TEST_F(ScriptEngineTest, RefusedCodeAnswers28AndWhatWasAcceptedStays) {
  ASSERT_EQ(qvsAddScript(L"function first() { return 'first'; }"), QVS_OK);
  EXPECT_EQ(qvsAddScript(L"function broken( {"), QVS_E_SCRIPTLOAD);
  EXPECT_EQ(qvsAddScript(L"function second() { return 'second'; }\nthrow new Error('late');"),
            QVS_E_SCRIPTLOAD);
  EXPECT_EQ(Eval(L"first() + second()"), L"firstsecond");
}

TEST_F(ScriptEngineTest, ScriptFilesRelativeToTheProgramFolderOrAsGiven) {
  WriteFile(folder.NativePath("js/rel.js"), "function rel() { return 'rel'; }");
  WriteFile(folder.NativePath("abs/abs.js"), "function abs() { return 'abs'; }");
  EXPECT_EQ(qvsAddScriptFile(L"js\\rel.js"), QVS_OK);
  std::wstring absolute = folder.Path(L"abs/abs.js");
  for (wchar_t& c : absolute)
    if (c == L'/') c = L'\\';  // a leading '\' reads as '/': used as given
  EXPECT_EQ(qvsAddScriptFile(absolute.c_str()), QVS_OK);
  EXPECT_EQ(Eval(L"rel() + abs()"), L"relabs");

  LogCapture log(folder);
  EXPECT_EQ(qvsAddScriptFile(L"js/missing.js"), QVS_E_SCRIPTLOAD);
  EXPECT_NE(log.Text().find("load script file=" + folder.NativePath("js/missing.js") + " failed"),
            std::string::npos);
}

TEST_F(ScriptEngineTest, ASkinsScriptResourcesLoadThroughTheExport) {
  WriteFile(folder.NativePath("till.js"), "function tillReady(w) { return 'ready:' + w.type; }");
  ASSERT_NE(ScriptDialog(false, api_script::ScriptSection("main", "till.js")), nullptr);
  EXPECT_EQ(qvsLoadScriptResource(skin), QVS_OK);
  EXPECT_EQ(Eval(L"tillReady(w)"), L"ready:skinwnd");
}

TEST_F(ScriptEngineTest, APackedSkinsScriptResourceLoadsFromItsStream) {
  packed_skin::WritePackedSkin(
      folder.NativePath("scripts.db"),
      packed_skin::Streams{{"main.xml", skinned_dialog::DialogSkinXml(api_skin::TillDesc(
                                            api_script::ScriptSection("main", "js/packed.js")))},
                           {"js/packed.js",
                            "\xEF\xBB\xBF"
                            "function packed() { return '\xE4\xB8\xAD'; }"}});
  void* packed = nullptr;
  ASSERT_EQ(qvsLoadSkin(L"scripts.db", 0, &packed, L"main.xml"), QVS_OK);
  EXPECT_EQ(qvsLoadScriptResource(packed), QVS_OK);
  EXPECT_EQ(Eval(L"packed()"), L"\u4E2D");
}

TEST_F(ScriptEngineTest, AsyncProcedureRunsOnAWorkerWhileTheCallerHandlesItsMessages) {
  target = MakeTarget();
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(
      qvsAddScript(L"var log = [];\n"
                   L"function work(host) { host.Mark(); log.push(host.WaitPosted() ? 'posted' : 'late'); }"),
      QVS_OK);
  PostMessageW(target, kPosted, 0, 0);
  EXPECT_EQ(qvsAsyncExecScriptMethod(nullptr, L"work", "\x09", host.GetIDispatch(FALSE)), QVS_OK);
  // The procedure had ended (its last line ran) and its worker is gone.
  EXPECT_EQ(Eval(L"log.join()"), L"posted");
  EXPECT_NE(host.thread.load(), 0u);
  EXPECT_NE(host.thread.load(), GetCurrentThreadId());
  EXPECT_TRUE(host.threadEnded.load());
}

TEST_F(ScriptEngineTest, ACallersTimerScriptIsHeldBackUntilTheAsyncProcedureEnds) {
  target = MakeTarget();
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(qvsAddScript(
                L"var order = [];\n"
                L"function tick() { order.push('tick'); }\n"
                L"function work(host) { order.push('work'); order.push(host.Tick() ? 'ticked' : 'late'); }"),
            QVS_OK);
  ASSERT_NE(SetTimer(target, kTimer, 50, nullptr), 0u);
  EXPECT_EQ(qvsAsyncExecScriptMethod(nullptr, L"work", "\x09", host.GetIDispatch(FALSE)), QVS_OK);
  EXPECT_EQ(g_target.timerCode.load(), QVS_OK);
  EXPECT_EQ(Eval(L"order.join()"), L"work,ticked,tick");
}

// An asynchronous procedure retitles and moves the skinned dialog from its
// worker while a timer of the dialog's thread falls due: the window work is
// done by the dialog's thread (which keeps handling its messages), the
// timer's script waits for the procedure to end.
TEST_F(ScriptEngineTest, AnAsyncProcedureWorksOnTheDialogWhileTheCallersTimerWaits) {
  ASSERT_NE(ScriptDialog(), nullptr);
  target = MakeTarget();
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(qvsAddScript(L"var order = [];\n"
                         L"function tick() { order.push('tick'); }\n"
                         L"function work(w, host) {\n"
                         L"  w.title = 'Async'; w.setWindowPos(0, 30, 40, 0, 0, 0x15);\n"
                         L"  order.push(w.title, w.width > 0 ? 'sized' : 'none');\n"
                         L"  order.push(host.Tick() ? 'ticked' : 'late');\n"
                         L"}"),
            QVS_OK);
  ASSERT_NE(SetTimer(target, kTimer, 50, nullptr), 0u);
  RECT before{};
  GetWindowRect(dlg, &before);
  EXPECT_EQ(qvsAsyncExecScriptMethod(dlg, L"work", "\x09", host.GetIDispatch(FALSE)), QVS_OK);
  EXPECT_EQ(g_target.timerCode.load(), QVS_OK);
  EXPECT_EQ(Eval(L"order.join()"), L"Async,sized,ticked,tick");
  wchar_t title[32] = {};
  GetWindowTextW(dlg, title, 32);
  EXPECT_STREQ(title, L"Async");
  RECT after{};
  GetWindowRect(dlg, &after);
  EXPECT_EQ(after.left, 30);
  EXPECT_EQ(after.top, 40);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
}

// A script's host sends to a window of a second thread whose handler runs a
// script: the send returns and both scripts finish.
TEST_F(ScriptEngineTest, AHostCallSendingToAThreadThatRunsAScriptReturns) {
  ASSERT_EQ(qvsAddScript(
                L"var order = [];\n"
                L"function second() { order.push('second'); }\n"
                L"function first(host) { order.push('first'); order.push(host.Send() ? 'sent' : 'late'); }"),
            QVS_OK);
  HANDLE ready = CreateEventW(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  std::atomic<DWORD> otherThread{0};
  std::thread other([&] {
    HWND window = MakeTarget();
    host.other = window;
    otherThread = GetCurrentThreadId();
    SetEvent(ready);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    DestroyWindow(window);
  });
  ASSERT_EQ(WaitForSingleObject(ready, kBound), WAIT_OBJECT_0);
  ASSERT_NE(host.other, nullptr);
  EXPECT_EQ(qvsExecScriptMethod(nullptr, L"first", "\x09", host.GetIDispatch(FALSE)), QVS_OK);
  PostThreadMessageW(otherThread, WM_QUIT, 0, 0);
  other.join();
  CloseHandle(ready);
  EXPECT_EQ(g_target.scriptCode.load(), QVS_OK);
  EXPECT_EQ(Eval(L"order.join()"), L"first,sent,second");
}

// A host names a relative script file from where the program is, wherever
// the engine's library lies.
TEST(ScriptFiles, ARelativeFileIsReadFromTheProgramFolder) {
  const std::wstring name = L"script-engine-test-" + std::to_wstring(GetCurrentProcessId()) + L".js";
  const std::string path = win::NativePath(win::GetProgramFolder() + L"/" + name);
  std::ofstream(path) << "function besideTheProgram() {}";
  ASSERT_EQ(CQVSJScriptEngine::Start(), QVS_OK);
  const int code = CQVSScriptEngine::Get()->AddScriptFile(name.c_str());
  CQVSJScriptEngine::Stop();
  std::remove(path.c_str());
  EXPECT_EQ(code, QVS_OK);
}

}  // namespace

// A host stopping the engine from inside a procedure: the procedure runs to
// its end on the control it started with (its failure still read from the
// engine), the call answers 0, and the engine is gone once the call ends.
TEST_F(ScriptEngineTest, StoppingTheEngineInsideAProcedureLetsTheCallEnd) {
  using Exec = int (*)(HWND, const wchar_t*, const char*, ...);
  const struct {
    const char* what;
    Exec exec;
  } kCases[] = {{"on the caller's thread", qvsExecScriptMethod}, {"on a worker", qvsAsyncExecScriptMethod}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(qvsInit(), QVS_OK);  // a second start after a stop brings the engine back
    ASSERT_NE(Engine(), nullptr);
    ASSERT_EQ(qvsAddScript(L"function stop(host) { throw new Error('stopped ' + host.CloseScript()); }"),
              QVS_OK);
    LogCapture log(folder);
    EXPECT_EQ(c.exec(nullptr, L"stop", "\x09", host.GetIDispatch(FALSE)), QVS_OK);
    EXPECT_NE(log.Text().find("run procedure failed: error=Error: stopped 0"), std::string::npos)
        << log.Text();
    EXPECT_EQ(Engine(), nullptr);
    EXPECT_EQ(qvsAddScript(L"var x = 1;"), QVS_E_NOSCRIPT);
  }
}
