// The proxy objects as scripts see them: control-skin and element
// properties, elements found and made, script timers on the virtual clock,
// handler properties, the skin's onload procedure, and a closed proxy object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/elements/draw_ctrl.h"
#include "skin/instances/element_instance.h"
#include "skin/script/disp_pxy.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/tests/api_script_objects_fixture.h"
#include "skin/tests/wndless_factory_scope.h"
#include "testing/ui/ui_testing.h"

namespace {

using api_script::ApiScriptObjectsTest;

// Reaches the skin mostly through script expressions and checks what they did from the host side
// too: elements, log text, timers and held functions. Adds to the inherited dialog helpers a way
// to make a windowless control with looks named by the test.
class ApiScriptPxyTest : public ApiScriptObjectsTest {
 protected:
  // A windowless control of the dialog wearing the looks of the named window skin.
  CQVSWndless* Wndless(const wchar_t* looksName, const wchar_t* name, UINT id) {
    auto* skinSet = static_cast<CQVSSet*>(skin);
    // The looks are found in two steps, name to id and id to object. A null object ends the method
    // with null, which the caller must check.
    CQVSObject* looks = skinSet->FindObject(skinSet->FindObjectId(8, looksName));
    if (looks == nullptr) return nullptr;
    // Takes the type of the looks just found and lives until the return, so it spans the creation
    // below. It has to stay a named variable, as a temporary would end on this line.
    const WndlessFactoryScope plain(static_cast<int>(looks->GetType()));
    CQVSWndless* control = nullptr;
    // The result code is not looked at. The pointer starts as null, so a creation that fills
    // nothing in reaches the caller as null.
    g_qvsWndMang.CreateWindowsLess(skinSet, dlg, looks, name, L"", id, nullptr, &control);
    return control;
  }
};

TEST_F(ApiScriptPxyTest, ControlSkinAndElementPropertiesByPath) {
  ASSERT_NE(Ready(), nullptr);
  Expect({
      {L"w.skin.getProp('nosuch')", L""},
      {L"w.skin.setProp('nosuch', '1')", L"19"},
      {L"w.skin.setProp('tooltips', 'Till')", L"0"},
      {L"w.skin.getProp('TOOLTIPS')", L"Till"},
      {L"w.skin.getElementProp('status', 'content')", L"Ready"},
      {L"w.skin.getElementProp('SAVE/label', 'content')", L"Save"},
      {L"w.skin.getElementProp('save\\\\LABEL', 'content')", L"Save"},
      {L"w.skin.getElementProp('', 'content')", L""},
      {L"w.skin.getElementProp('nosuch', 'content')", L""},
      {L"w.skin.setElementProp('status', 'content', 'Busy')", L"0"},
      {L"w.skin.getElementProp('status', 'content')", L"Busy"},
      {L"w.skin.setElementProp('nosuch', 'content', 'x')", L"17"},
      {L"w.skin.element('Save/Label') != null", L"true"},
      {L"w.skin.element('STATUS') != null", L"true"},
      {L"w.skin.element('')", L"null"},
      {L"w.skin.element('nosuch')", L"null"},
      {L"w.skin.text", L"Skinned"},
      {L"(w.skin.text = 'Till 3', w.title)", L"Till 3"},
      {L"w.skin.window.hwnd == w.hwnd", L"true"},
      {L"w.skin.parent", L"null"},
  });
}

// A windowless control has no window handle of its own, so both members lead to the dialog that
// hosts it.
TEST_F(ApiScriptPxyTest, AWindowlessControlsWindowAndParentAreItsHosts) {
  ASSERT_NE(Ready(), nullptr);
  ASSERT_NE(DialogWndless(L"side", 300, 10, 10, 40, 20), nullptr);
  LogCapture log(folder);
  // In the last two lines the comma expression assigns first and reads after, so a write that took
  // effect would show as null.
  Expect({
      {L"w.skinless('side', false).window.hwnd == w.hwnd", L"true"},
      {L"w.skinless('side', false).parent.hwnd == w.hwnd", L"true"},
      {L"(w.skinless('side', false).window = null, w.skinless('side', false).window != null)", L"true"},
      {L"(w.skinless('side', false).parent = null, w.skinless('side', false).parent != null)", L"true"},
  });
  for (const char* text : {"cannot support set window", "cannot support set parent"})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;
}

// The first argument is the new element's id, the second the path of its parent (empty for the top
// level) and the third the template, whose content "Ready" shows up in the copy. An empty or null
// id, an id already in use, an unknown parent and an unknown template each give null. A last
// argument of 'nosuch' does not stop the creation.
TEST_F(ApiScriptPxyTest, ElementsAreMadeFromTemplatesAndControlDescriptions) {
  ASSERT_NE(Ready(), nullptr);
  LogCapture log(folder);
  Expect({
      {L"w.skin.createElement('', '', 'status', '')", L"null"},
      {L"w.skin.createElement(null, '', 'status', '')", L"null"},
      {L"w.skin.createElement('extra', '', 'status', '') != null", L"true"},
      {L"w.skin.getElementProp('extra', 'content')", L"Ready"},
      {L"w.skin.createElement('extra', '', 'status', '')", L"null"},
      {L"w.skin.createElement('inner', 'save', 'status', 'label') != null", L"true"},
      {L"w.skin.getElementProp('save/inner', 'content')", L"Ready"},
      {L"w.skin.createElement('lost', 'nosuch', 'status', '')", L"null"},
      {L"w.skin.createElement('lost', '', 'notemplate', '')", L"null"},
      {L"w.skin.createCtrlElement('', '', 102, 'OK', 0, 0, '', '')", L"null"},
      {L"w.skin.createCtrlElement('lost', 'nosuch', 102, 'OK', 0, 0, '', '')", L"null"},
      {L"w.skin.createCtrlElement('okagain', '', 102, 'OK', 0, 0, '', 'nosuch') != null", L"true"},
  });
  // Three of the lines above asked for 'lost'; a refused creation must leave no element behind.
  EXPECT_EQ(Element(L"lost"), nullptr);
  auto* made = static_cast<CQVSDrawElementInst*>(Element(L"okagain"));
  ASSERT_NE(made, nullptr);
  // The cast is checked at run time, so a definition of another kind gives null and ends the test
  // before its field is read.
  auto* description = dynamic_cast<CQVSDrawElementCtrl*>(made->GetDefinition());
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->m_nWndId, api_skin::kOkButtonId);  // the id was marked as given
  // The texts are searched for letter by letter, so their spelling has to stay that of the log.
  for (const char* text : {"element id cannot be empty!", "fail create new elment instance:id=extra",
                           "success create new elment instance", "parent element was not find by path=nosuch",
                           "create new elment instance="})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;
}

// Ids count up from 7 for timeouts and intervals together. The null callback gives 0 and uses up
// no id, which is why the timer made at the end gets 10.
TEST_F(ApiScriptPxyTest, TimersTakeTheProxysUserIdsAndRunOnTheClock) {
  ASSERT_NE(Ready(), nullptr);
  // Each mark() call returns a function that keeps its own tag, so the two timeouts can be told
  // apart in the list. boom() counts before it throws, so a failing run is still seen.
  ASSERT_EQ(AddCode(L"var fired = [], failures = 0;\n"
                    L"function mark(tag) { return function() { fired.push(tag); }; }\n"
                    L"function boom() { failures++; throw new Error('broken'); }\n"),
            QVS_OK);
  LogCapture log(folder);
  Expect({
      {L"w.skin.setTimeout(mark('a'), 100)", L"7"},
      {L"w.skin.setTimeout(mark('b'), 200)", L"8"},
      {L"w.skin.setInternal(boom, 150)", L"9"},
      {L"w.skin.setTimeout(null, 100)", L"0"},
  });
  // With the start at 0, 'a' is due at 100, 'b' at 200 and the interval at 150, 300 and 450. The
  // steps stop the clock at 99, 100, 150 and 400.
  pelk::testing::Advance(99);
  EXPECT_EQ(Eval(L"fired.join() + '/' + failures"), L"/0");  // not before its time
  pelk::testing::Advance(1);
  EXPECT_EQ(Eval(L"fired.join() + '/' + failures"), L"a/0");
  pelk::testing::Advance(50);
  EXPECT_EQ(Eval(L"fired.join() + '/' + failures"), L"a/1");
  pelk::testing::Advance(250);
  // Each timeout ran once; the interval went on after throwing.
  EXPECT_EQ(Eval(L"fired.join() + '/' + failures"), L"a,b/2");
  // Clearing a running, an ended and an unknown timer all give 0, so the result cannot show that
  // the interval stopped; the next step of the clock does.
  Expect({
      {L"w.skin.clearInternal(9)", L"0"},
      {L"w.skin.clearTimeout(7)", L"0"},  // already ended
      {L"w.skin.clearTimeout(12345)", L"0"},
  });
  // The clock goes from 400 to 800. A live interval would have run at 450, 600 and 750 and raised
  // the count to 5.
  pelk::testing::Advance(400);
  EXPECT_EQ(Eval(L"fired.join() + '/' + failures"), L"a,b/2");
  EXPECT_EQ(Eval(L"w.skin.setTimeout(mark('c'), 10)"), L"10");  // ids are not handed out again
  for (const char* text :
       {"start new timer=7 escape=100ms callback=", "IN: clear timer=12345", "callback cannot be null"})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;
}

TEST_F(ApiScriptPxyTest, TimersStopWithTheirProxy) {
  ASSERT_NE(Ready(), nullptr);
  ASSERT_EQ(AddCode(L"var ticks = 0; function tick() { ticks++; }"), QVS_OK);
  EXPECT_EQ(Eval(L"w.skin.setInternal(tick, 50)"), L"7");
  // The window's timer id is the proxy's base plus the id the script got. It is worked out now
  // because the proxy is looked up through the skinned window, which the next call unskins.
  const UINT timer = g_qvsWndMang.FindPxy(dlg)->GetTimerBase() + 7;
  ASSERT_EQ(qvsUnskinWindow(dlg, 1), QVS_OK);
  // Four periods of 50 ms, so a timer left behind would have counted.
  pelk::testing::Advance(200);
  EXPECT_EQ(Eval(L"ticks"), L"0");
  EXPECT_FALSE(KillTimer(dlg, timer));  // the window's timer went with the proxy
}

TEST_F(ApiScriptPxyTest, HandlerPropertiesKeepTheFunctionAndNothingCallsThem) {
  ASSERT_NE(Ready(), nullptr);
  ASSERT_EQ(AddCode(L"var calls = 0; function handler() { calls++; }\n"
                    L"function other() { calls += 10; }\n"),
            QVS_OK);
  // Asked for with FALSE and not released here, unlike the functions read from it below, which
  // are.
  IDispatch* proxy = g_qvsWndMang.FindPxy(dlg)->GetDispatchPxy()->GetIDispatch(FALSE);
  // Runs the function the member holds, as the host reads it; the calls it made.
  auto runHeld = [&](const wchar_t* name) {
    // Zeroed before each run so that the count names the function held: 1 for handler, 10 for
    // other.
    EXPECT_EQ(Eval(L"calls = 0"), L"0");
    IDispatch* held = nullptr;
    api_script::InvokeByName(proxy, name, DISPATCH_PROPERTYGET, VT_DISPATCH, &held, nullptr);
    if (held == nullptr) return std::wstring(L"none");
    // The default member of a script function object is the call of the function itself, so this
    // runs it without knowing a name.
    CQVDispatchDriver(held).Invoke(DISPID_VALUE, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    // Reading an object property hands the caller a reference, which is given back once the call
    // is made.
    held->Release();
    return Eval(L"calls");
  };
  // Each member goes through the same round: null at first, handler (1), other in its place (10),
  // then null again, when nothing is held to run.
  for (const wchar_t* name : {L"onload", L"onunload", L"onclick", L"onblur", L"onfocus"}) {
    const std::wstring member = std::wstring(L"w.skin.") + name;
    EXPECT_EQ(Eval(member + L" == null"), L"true") << name;
    EXPECT_EQ(Eval(L"(" + member + L" = handler, typeof " + member + L")"), L"function") << name;
    // Read back, it is the same function, callable from scripts.
    EXPECT_EQ(Eval(L"(function () { calls = 0; var held = " + member +
                   L"; held(); return (held === handler) + ':' + calls; })()"),
              L"true:1")
        << name;
    EXPECT_EQ(runHeld(name), L"1") << name;
    Eval(member + L" = other");  // replaces the one held
    EXPECT_EQ(runHeld(name), L"10") << name;
    EXPECT_EQ(Eval(L"(" + member + L" = null, " + member + L")"), L"null") << name;
    EXPECT_EQ(runHeld(name), L"none") << name;
  }
  // The loop left the member null, so the handler is set again, here under another spelling of the
  // name; the last check reads it as "onclick".
  Eval(L"w.skin.onClick = handler");
  // A click on the window leaves the proxy's onclick alone.
  EXPECT_EQ(Eval(L"calls = 0"), L"0");
  SendMessageW(dlg, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  SendMessageW(dlg, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
  pelk::testing::Pump();
  EXPECT_EQ(Eval(L"calls"), L"0");
  EXPECT_EQ(runHeld(L"onclick"), L"1");
}

// An engine that only records the procedures it was asked to run, with the
// type of their object argument.
class RecordingEngine final : public CQVSScriptEngine {
 public:
  int AddScript(IStream*) override { return QVS_OK; }
  int AddScript(const wchar_t*) override { return QVS_OK; }
  int AddScriptFile(const wchar_t*) override { return QVS_OK; }
  // Notes a call as the procedure's name, "+window" if a handle came with it, and a colon with the
  // object's type if one was passed, as in "loaded:skinpxy".
  int SyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) override {
    std::wstring call = std::wstring(procedure) + (hwnd ? L"+window" : L"");
    // The argument is read only for exactly this type string, because va_arg must ask for the type
    // that was really passed.
    if (types != nullptr && std::string(types) == "\x09") {
      IDispatch* object = va_arg(args, IDispatch*);
      CQVString type;
      if (object != nullptr)
        api_script::InvokeByName(object, L"type", DISPATCH_PROPERTYGET, VT_BSTR, &type, nullptr);
      call += std::wstring(L":") + type.GetString();
    }
    calls.push_back(call);
    return QVS_OK;
  }
  // Records nothing, so a procedure started this way would be absent from the list.
  int AsyncExecuteMethodV(HWND, const wchar_t*, const char*, va_list) override { return QVS_E_NOTSUPPORTED; }
  const wchar_t* GetScriptError() override { return L""; }

  std::vector<std::wstring> calls;
};

TEST_F(ApiScriptPxyTest, TheSkinsOnloadRunsOnceForEachSkinnedWindowAndControl) {
  // "loaded" names the onload procedure of the looks "dlg2"; the till dialog's looks have none.
  ASSERT_NE(Ready(api_skin::ExtraWindow("dlg2", "dialog", "") + "<property onload=\"loaded\"/>"), nullptr);
  CQVSScriptEngine* running = CQVSScriptEngine::Get();
  RecordingEngine recorder;
  // Set before the second window is skinned, so that its onload reaches the recorder instead of
  // the running engine.
  CQVSScriptEngine::Set(&recorder);
  HWND second = MakeDialog();
  EXPECT_EQ(qvsSkinWindow(skin, second, QVS_CTLTYPE_DIALOG, L"dlg2", 0, 0), QVS_OK);
  CQVSWndless* control = Wndless(L"dlg2", L"side2", 301);
  EXPECT_NE(control, nullptr);
  ASSERT_NE(DialogWndless(L"plain", 302, 0, 0, 10, 10), nullptr);  // the till looks: no procedure
  // The proxies already have their objects: no second onload.
  g_qvsWndMang.FindPxy(second)->InitDispatch();
  if (control != nullptr) control->InitDispatch();
  CQVSScriptEngine::Set(running);
  // One entry for the window and one for the control, in the order they were made. Neither has
  // "+window", so the procedure gets the proxy object but no window handle. The control with the
  // till looks and the repeated InitDispatch calls add nothing.
  EXPECT_EQ(recorder.calls, (std::vector<std::wstring>{L"loaded:skinpxy", L"loaded:skinless"}));
}

// The script variable keeps the object after its window is unskinned. Eval passes null as `w` from
// then on, so the expressions have to use `kept`.
TEST_F(ApiScriptPxyTest, AClosedProxyObjectAnswersEmptyValues) {
  ASSERT_NE(Ready(), nullptr);
  ASSERT_EQ(AddCode(L"var kept = null; function f() {}"), QVS_OK);
  EXPECT_EQ(Eval(L"(kept = w.skin, kept.text)"), L"Skinned");
  ASSERT_EQ(qvsUnskinWindow(dlg, 1), QVS_OK);
  pelk::testing::Pump();
  // join() writes null as empty text, so the members that give null or "" leave nothing between
  // the bars; setTimeout and setProp give the two zeros.
  EXPECT_EQ(
      Eval(
          L"[kept.type, kept.text, kept.getProp('tooltips'), kept.element('status'), kept.setTimeout(f, 10),"
          L" kept.window, (kept.onclick = f, kept.onclick), kept.setProp('tooltips', 'x'),"
          L" kept.getElementProp('status', 'content'), kept.createElement('z', '', 'status', '')].join('|')"),
      L"skinpxy||||0|||0||");
  // The 0 comes from clearTimeout alone; whether the text write had an effect is read from the
  // window's title below.
  EXPECT_EQ(Eval(L"(kept.text = 'Changed', kept.clearTimeout(7))"), L"0");
  wchar_t title[32] = {};
  GetWindowTextW(dlg, title, 32);
  EXPECT_STREQ(title, L"Skinned");
}

}  // namespace
