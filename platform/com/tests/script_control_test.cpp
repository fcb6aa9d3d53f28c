/*
 * These tests drive a script control through its COM interfaces: they add JScript code, run its
 * functions and compare results, errors and reference counts. The fixture makes a fresh control
 * for each test; its helpers pack arguments, turn results into text and read back the last error.
 * Host stands on the other side, as the object scripts call into, and records what reached it.
 * Hosts live on the test's stack, so a test that registers one by name releases the control itself
 * and sets the pointer to null before the host goes out of scope.
 */
#include "platform/com/script_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/tests/script_test_values.h"

namespace {

using namespace script_test;

// A hand-written host object: Width (property), Add (two numbers), SetFlag
// (a boolean by reference), Child (an object), Fail (raises), Item (the
// default member, one argument), Count (a method without arguments that
// counts its calls).
struct Host : IDispatch {
  // Starts at 1 for the test's own reference, so a count back at 1 means that nobody else holds
  // the object.
  std::atomic<ULONG> refs{1};
  LONG width = 10;
  bool sawReference = false;
  Host* child = nullptr;
  LONG calls = 0;

  HRESULT QueryInterface(REFIID riid, void** out) override {
    if (!IsEqualGUID(riid, IID_IDispatch) && !IsEqualGUID(riid, IID_IUnknown)) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // Reaching zero deletes nothing: the object belongs to the test's stack frame and the count is
  // only there to be checked.
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    // The position in this table is the DISPID, so the order must match the case labels in Invoke.
    // Item has to stay first: 0 is DISPID_VALUE, the default member that host(3) calls. Names are
    // compared with case.
    static const wchar_t* kNames[] = {L"Item", L"Width", L"Add", L"SetFlag", L"Child", L"Fail", L"Count"};
    for (DISPID i = 0; i < 7; ++i)
      if (std::wstring(names[0]) == kNames[i]) {
        *ids = i;
        return S_OK;
      }
    *ids = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO* info,
                 UINT* argErr) override {
    // COM passes arguments last first, so this turns them round: with two arguments, arg(0) is
    // rgvarg[1] and arg(1) is rgvarg[0]. The index is unsigned and would wrap if the argument were
    // missing, so cArgs is checked before use.
    auto arg = [&](UINT i) -> VARIANT& { return p->rgvarg[p->cArgs - 1 - i]; };
    switch (id) {
      case 0:
        if (p->cArgs != 1) return DISP_E_BADPARAMCOUNT;
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString((L"item" + std::to_wstring(arg(0).lVal)).c_str());
        return S_OK;
      case 1:
        if (flags & DISPATCH_PROPERTYPUT) {
          // In a property write the new value must come as the one named argument, marked
          // DISPID_PROPERTYPUT.
          if (p->cNamedArgs != 1 || p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
          VARIANT v;
          VariantInit(&v);
          // Scripts may assign text: Width = '40' stores the number 40.
          if (FAILED(VariantChangeType(&v, &arg(0), 0, VT_I4))) return DISP_E_TYPEMISMATCH;
          width = v.lVal;
          return S_OK;
        }
        result->vt = VT_I4;
        result->lVal = width;
        return S_OK;
      case 2:
        // Also the answer when a script only reads Add without calling it, since a read brings no
        // arguments.
        if (p->cArgs != 2) return DISP_E_PARAMNOTOPTIONAL;
        result->vt = VT_I4;
        result->lVal = arg(0).lVal + arg(1).lVal;
        return S_OK;
      case 3:
        if (p->cArgs != 1) return DISP_E_PARAMNOTOPTIONAL;
        // A boolean by value is refused, with argErr pointing at argument 0. The script writes a
        // plain SetFlag(false), so sawReference turns true only if the control offers the value by
        // reference.
        if (arg(0).vt != (VT_BOOL | VT_BYREF)) {
          *argErr = 0;
          return DISP_E_TYPEMISMATCH;
        }
        sawReference = true;
        *arg(0).pboolVal = VARIANT_TRUE;
        return S_OK;
      case 4:
        if (!child) return DISP_E_MEMBERNOTFOUND;
        // The result carries a reference of its own, which the receiver gives back when it clears
        // the variant.
        child->AddRef();
        result->vt = VT_DISPATCH;
        result->pdispVal = child;
        return S_OK;
      case 5: info->bstrDescription = SysAllocString(L"host says no"); return DISP_E_EXCEPTION;
      case 6:
        result->vt = VT_I4;
        // The first call gives 1, so a call made twice or left out shows in the script's result as
        // well as in the field.
        result->lVal = ++calls;
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }
};

class ScriptControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body but not TearDown, which therefore has to cope with
    // a null control.
    ASSERT_EQ(CreateScriptControl(CLSID_ScriptControl, &control), S_OK);
    ASSERT_EQ(control->put_Language(Bstr(L"JScript")), S_OK);
  }
  void TearDown() override {
    if (control) control->Release();
  }

  HRESULT Add(const wchar_t* code) { return control->AddCode(Bstr(code)); }

  // Runs the function with the arguments; the result as text.
  std::wstring Run(const wchar_t* name, std::vector<VARIANT> args = {}, HRESULT* status = nullptr) {
    // The arguments are used up by this call: a test adds a reference for an object it passes and
    // does not clear the variant afterwards.
    SAFEARRAY* array = Arguments(args);
    VARIANT result;
    HRESULT hr = control->Run(Bstr(name), &array, &result);
    SafeArrayDestroy(array);
    if (status) *status = hr;
    std::wstring text;
    VARIANT asText;
    VariantInit(&asText);
    // A failed call and a result that cannot become text both give an empty string, so tests that
    // expect a failure must look at status.
    if (SUCCEEDED(hr) && SUCCEEDED(VariantChangeType(&asText, &result, 0, VT_BSTR)))
      text = asText.bstrVal ? asText.bstrVal : L"";
    VariantClear(&asText);
    VariantClear(&result);
    return text;
  }

  struct LastError {
    std::wstring description, text;
    LONG line;
  };
  // Copies the control's last error into plain strings and frees every BSTR, so the values stay
  // valid after later calls change the error. A null text counts as empty.
  LastError Error() {
    IScriptError* error = nullptr;
    control->get_Error(&error);
    LastError out{};
    BSTR text = nullptr;
    error->get_Description(&text);
    out.description = text ? text : L"";
    SysFreeString(text);
    error->get_Text(&text);
    out.text = text ? text : L"";
    SysFreeString(text);
    error->get_Line(&out.line);
    error->Release();
    return out;
  }

  IScriptControl* control = nullptr;
};

// Does without the fixture, because creation and the state before a language is set are themselves
// under test.
TEST(ScriptControl, CreationAndLanguage) {
  IScriptControl* control = nullptr;
  EXPECT_EQ(CreateScriptControl(IID_IDispatch, &control), REGDB_E_CLASSNOTREG);
  ASSERT_EQ(CreateScriptControl(CLSID_ScriptControl, &control), S_OK);
  EXPECT_EQ(control->AddCode(Bstr(L"var a = 1;")), E_UNEXPECTED);  // no language yet
  EXPECT_EQ(control->put_Language(Bstr(L"VBScript")), E_INVALIDARG);
  // The language name is matched without regard to case, unlike procedure names.
  EXPECT_EQ(control->put_Language(Bstr(L"jscript")), S_OK);
  EXPECT_EQ(control->AddCode(Bstr(L"var a = 1;")), S_OK);
  EXPECT_EQ(control->put_AllowUI(VARIANT_TRUE), S_OK);
  VARIANT_BOOL allow = VARIANT_FALSE;
  control->get_AllowUI(&allow);
  EXPECT_EQ(allow, VARIANT_TRUE);
  // Release returns the references left, so zero shows that none of the calls above kept one.
  EXPECT_EQ(control->Release(), 0u);
}

TEST_F(ScriptControlTest, ProceduresFollowEveryAdditionAndRunTakesArguments) {
  ASSERT_EQ(Add(L"function join(a, b, c) { return a + '|' + b + '|' + c; }"), S_OK);
  ASSERT_EQ(Add(L"var x = 2;\nfunction later(n) { return n * x; }"), S_OK);
  IScriptProcedureCollection* procedures = nullptr;
  ASSERT_EQ(control->get_Procedures(&procedures), S_OK);
  LONG count = 0;
  procedures->get_Count(&count);
  ASSERT_EQ(count, 2);
  std::vector<std::wstring> names;
  // Items are numbered from 1: with two procedures, 1 and 2 are valid and 3 is the first index out
  // of range.
  for (LONG i = 1; i <= count; ++i) {
    IScriptProcedure* procedure = nullptr;
    ASSERT_EQ(procedures->get_Item(I4(i), &procedure), S_OK);
    BSTR name = nullptr;
    procedure->get_Name(&name);
    names.push_back(name);
    SysFreeString(name);
    procedure->Release();
  }
  IScriptProcedure* none = nullptr;
  EXPECT_EQ(procedures->get_Item(I4(3), &none), DISP_E_BADINDEX);
  procedures->Release();
  EXPECT_EQ(names, (std::vector<std::wstring>{L"join", L"later"}));

  // Uses x = 2 from the top level of the second addition: 21 * 2 = 42.
  EXPECT_EQ(Run(L"later", {I4(21)}), L"42");
  // Text crosses as it is, beyond the BMP too; a missing argument is undefined.
  EXPECT_EQ(Run(L"join", {Text(L"中文"), Text(L"\U0001F600")}), L"中文|\U0001F600|undefined");
  // Texts of any length cross whole (short ones are encoded on the stack).
  for (size_t length : {41u, 42u, 43u, 500u}) {
    // Characters outside ASCII take more room once encoded than their count suggests, and the
    // emoji at the very end would reveal a text cut short.
    const std::wstring text = std::wstring(length - 1, L'\x00E9') + L"\U0001F600";
    EXPECT_EQ(Run(L"join", {Text(text.c_str()), Text(L"")}), text + L"||undefined") << length;
  }
  HRESULT hr = S_OK;
  Run(L"Later", {}, &hr);  // names are case-sensitive
  EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
}

TEST_F(ScriptControlTest, TextResultBelongsToTheCaller) {
  ASSERT_EQ(Add(L"function text() { var s = 'abc'; return s + s; }"), S_OK);
  VARIANT result;
  // A null array pointer stands for a call without arguments.
  ASSERT_EQ(control->Run(Bstr(L"text"), nullptr, &result), S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  Add(L"for (var i = 0; i < 1000; ++i) text();");  // the heap moves on
  EXPECT_EQ(std::wstring(result.bstrVal), L"abcabc");
  // SysStringLen reads the length stored in front of the text, so the result must be a real BSTR
  // and not just a pointer to characters.
  EXPECT_EQ(SysStringLen(result.bstrVal), 6u);
  VariantClear(&result);
}

TEST_F(ScriptControlTest, ErrorsCarryDescriptionSourceLineAndNumberUntilCleared) {
  EXPECT_EQ(Add(L"var a = 1;\nvar b = 'open;\n"), DISP_E_EXCEPTION);
  LastError syntax = Error();
  EXPECT_NE(syntax.description.find(L"SyntaxError"), std::wstring::npos) << syntax.description;
  // Lines count from 1, and the text is that source line without its line break.
  EXPECT_EQ(syntax.line, 2);
  EXPECT_EQ(syntax.text, L"var b = 'open;");

  ASSERT_EQ(Add(L"function f() {\n  return 1;\n}\nfunction g() {\n  missing(3);\n}\nfunction h() { throw "
                L"'plain'; }"),
            S_OK);
  HRESULT hr = S_OK;
  Run(L"g", {}, &hr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  LastError runtime = Error();
  EXPECT_NE(runtime.description.find(L"ReferenceError"), std::wstring::npos) << runtime.description;
  // Counted from the start of this addition, not from the code added before it. The text below
  // keeps the line's indentation.
  EXPECT_EQ(runtime.line, 5);
  EXPECT_EQ(runtime.text, L"  missing(3);");

  Run(L"h", {}, &hr);
  // A thrown string is the description as it stands, without an error type in front.
  EXPECT_EQ(Error().description, L"plain");

  IScriptError* error = nullptr;
  control->get_Error(&error);
  // Clearing goes through one error object and is seen through another fetched later, so the state
  // behind them is shared.
  error->Clear();
  error->Release();
  LastError cleared = Error();
  EXPECT_EQ(cleared.description, L"");
  EXPECT_EQ(cleared.text, L"");
  EXPECT_EQ(cleared.line, 0);
}

TEST_F(ScriptControlTest, HostObjectsAreReadWrittenAndCalledThroughTheirDispatch) {
  Host host, child;
  child.width = 7;
  host.child = &child;
  // VARIANT_TRUE also makes the members global names, which viaGlobals needs to use Width and Add
  // without "host.".
  ASSERT_EQ(control->AddObject(Bstr(L"host"), &host, VARIANT_TRUE), S_OK);
  EXPECT_EQ(control->AddObject(Bstr(L"host"), &host, VARIANT_FALSE), E_INVALIDARG);
  ASSERT_EQ(
      Add(L"function viaObject() { host.Width = host.Width + 5; return host.Add(host.Width, 1); }\n"
          L"function viaGlobals() { Width = '40'; return Add(Width, 2); }\n"
          L"function nested() { return Child.Width + ':' + host.Child.Width; }\n"
          L"function item() { return host(3) + ':' + ('has' + ('Width' in host) + ('Nope' in host)); }\n"
          L"function flag() { SetFlag(false); return 'ok'; }\n"
          L"function caught() { try { Fail(); } catch (e) { return e.message; } }\n"
          L"function badCall() { return host.Add(1); }\n"
          L"function unknown() { host.Nope = 1; }\n"
          L"function counted() { return host.Count() + Count(); }\n"),
      S_OK);
  // Width goes from 10 to 15 and Add(15, 1) gives 16.
  EXPECT_EQ(Run(L"viaObject"), L"16");
  EXPECT_EQ(host.width, 15);
  EXPECT_EQ(Run(L"viaGlobals"), L"42");
  EXPECT_EQ(Run(L"nested"), L"7:7");
  // host(3) calls the default member; the two "in" tests then append true for Width and false for
  // Nope.
  EXPECT_EQ(Run(L"item"), L"item3:hastruefalse");
  EXPECT_EQ(Run(L"flag"), L"ok");
  EXPECT_TRUE(host.sawReference);
  EXPECT_EQ(Run(L"caught"), L"Fail: host says no");
  // Members without arguments are called, once per call.
  EXPECT_EQ(Run(L"counted"), L"3");
  EXPECT_EQ(host.calls, 2);

  HRESULT hr = S_OK;
  Run(L"badCall", {}, &hr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  LastError error = Error();
  EXPECT_NE(error.description.find(L"argument not optional"), std::wstring::npos) << error.description;
  // badCall stands on the seventh line of the code added above.
  EXPECT_EQ(error.line, 7);
  // Writing a member the host does not know raises an error instead of creating a property on the
  // script side.
  Run(L"unknown", {}, &hr);
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_NE(Error().description.find(L"Nope"), std::wstring::npos);

  // Host objects passed in come back as the same object.
  ASSERT_EQ(Add(L"function same(o) { return o; }"), S_OK);
  VARIANT in;
  VariantInit(&in);
  in.vt = VT_DISPATCH;
  in.pdispVal = &child;
  child.AddRef();
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 1);
  LONG zero = 0;
  SafeArrayPutElement(array, &zero, &in);
  // The array holds its own copy with its own reference, so this gives back only the one added
  // above.
  VariantClear(&in);
  VARIANT out;
  ASSERT_EQ(control->Run(Bstr(L"same"), &array, &out), S_OK);
  SafeArrayDestroy(array);
  ASSERT_EQ(out.vt, VT_DISPATCH);
  EXPECT_EQ(out.pdispVal, static_cast<IDispatch*>(&child));
  VariantClear(&out);

  // Every reference the scripts took is given back with the control.
  control->Release();
  // Null keeps TearDown from releasing the control a second time.
  control = nullptr;
  EXPECT_EQ(host.refs, 1u);
  EXPECT_EQ(child.refs, 1u);
}

TEST_F(ScriptControlTest, ScriptFunctionsReachTheHostAsDispatchObjects) {
  ASSERT_EQ(Add(L"var seen = 0;\nfunction make() { return function (n) { seen += n; return seen; }; }\n"
                L"function record() { return { name: 'r', size: 3 }; }"),
            S_OK);
  VARIANT fn;
  ASSERT_EQ(control->Run(Bstr(L"make"), nullptr, &fn), S_OK);
  ASSERT_EQ(fn.vt, VT_DISPATCH);
  VARIANT arg = I4(5), result;
  DISPPARAMS params = {&arg, nullptr, 1, 0};
  // Calling a script function from outside means invoking its default member as a method. The
  // closure adds 5 to seen, which was 0.
  ASSERT_EQ(
      fn.pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
      S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 5);

  VARIANT record;
  ASSERT_EQ(control->Run(Bstr(L"record"), nullptr, &record), S_OK);
  Bstr sizeName(L"size");
  LPOLESTR names[1] = {sizeName};
  DISPID id = 0;
  ASSERT_EQ(record.pdispVal->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  ASSERT_EQ(record.pdispVal->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.lVal, 3);
  VariantClear(&record);

  // Handed back to a script of its heap, it is the script's own function again.
  ASSERT_EQ(Add(L"var kept;\nfunction keep() { kept = function (n) { return n * 2; }; return kept; }\n"
                L"function back(f) { return (f === kept) + ':' + f(4); }"),
            S_OK);
  VARIANT keptFn;
  ASSERT_EQ(control->Run(Bstr(L"keep"), nullptr, &keptFn), S_OK);
  // Strict equality holds only if the script gets its original function back and not a wrapper
  // around the wrapper; f(4) then gives 8.
  EXPECT_EQ(Run(L"back", {keptFn}), L"true:8");

  // The control's heap goes with the control; what the host still holds fails cleanly.
  control->Release();
  control = nullptr;
  // The variant still owns a valid COM object here, so the call must return an error code rather
  // than touch the heap that is gone.
  EXPECT_EQ(
      fn.pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
      E_UNEXPECTED);
  VariantClear(&fn);
}

// The functions a host object caches for its members must not keep it alive:
// once the script lets go, the object is released at once, without waiting
// for a garbage collection.
TEST_F(ScriptControlTest, AHostObjectIsReleasedAsSoonAsTheScriptLetsGo) {
  // Count is only called, Add also used as a value (a member reference),
  // SetFlag only read (a function, for it cannot be read without arguments).
  ASSERT_EQ(Add(L"var kept = null;\n"
                L"function called(o) { return o.Count() + o.Count(); }\n"
                L"function referenced(o) { return o.Add(1, 2) + ':' + (o.Add ? 'y' : 'n'); }\n"
                L"function asText(o) { return String(o); }\n"
                L"function keep(o) { kept = o.SetFlag; return typeof kept; }\n"
                L"function drop() { kept(true); kept = null; return 'dropped'; }\n"),
            S_OK);
  auto run = [&](const wchar_t* name, Host& host) {
    VARIANT object;
    VariantInit(&object);
    object.vt = VT_DISPATCH;
    object.pdispVal = &host;
    // Run uses up this reference, which leaves the test's own as the only one if the script kept
    // nothing.
    host.AddRef();
    return Run(name, {object});
  };
  struct Case {
    const wchar_t* function;
    const wchar_t* result;
  };
  for (const Case& c : {Case{L"called", L"3"}, Case{L"referenced", L"3:y"}, Case{L"asText", L"[object]"}}) {
    // A new host for each case starts its counts afresh, so called gives 1 + 2 = 3 whatever ran
    // before.
    Host host;
    EXPECT_EQ(run(c.function, host), c.result);
    EXPECT_EQ(host.refs, 1u) << c.function;
  }

  Host host;
  EXPECT_EQ(run(L"keep", host), L"function");
  EXPECT_GT(host.refs, 1u) << "the kept function calls the object";
  // drop first calls the kept function, which shows that it still reaches the host after the Run
  // that passed the object in has ended. Only then does it let go.
  EXPECT_EQ(Run(L"drop"), L"dropped");
  EXPECT_TRUE(host.sawReference);
  EXPECT_EQ(host.refs, 1u);
}

// Calls of one member taking turns between two objects, and between each
// object's own member functions, reach each its own object.
TEST_F(ScriptControlTest, CallsTakingTurnsBetweenObjectsReachEachItsOwn) {
  Host first, second;
  ASSERT_EQ(control->AddObject(Bstr(L"first"), &first, VARIANT_FALSE), S_OK);
  ASSERT_EQ(control->AddObject(Bstr(L"second"), &second, VARIANT_FALSE), S_OK);
  ASSERT_EQ(Add(L"function turns() { var t = ''; for (var i = 0; i < 2; i++) "
                L"t += first.Count() + ':' + second.Count() + ':' + first.Add(i, 10) + ';'; return t; }"),
            S_OK);
  // Each host counts for itself: round 0 gives 1, 1 and 0 + 10, round 1 gives 2, 2 and 1 + 10. A
  // call sent to the wrong host would shift these numbers.
  EXPECT_EQ(Run(L"turns"), L"1:1:10;2:2:11;");
  EXPECT_EQ(first.calls, 2);
  EXPECT_EQ(second.calls, 2);
  // The hosts are released with the control, while they still live.
  control->Release();
  control = nullptr;
}

// What a read of a member gives follows how all the code added so far uses
// its name, also after earlier reads were cached.
TEST_F(ScriptControlTest, ReadsOfAMemberFollowTheUseOfItsNameAsCodeIsAdded) {
  Host host;
  ASSERT_EQ(control->AddObject(Bstr(L"counter"), &host, VARIANT_FALSE), S_OK);
  // Only read: reads call it for its value.
  ASSERT_EQ(Add(L"function read() { return '' + counter.Count; }"), S_OK);
  // With no call of Count in the code so far, a plain read invokes it, so the value rises with
  // every read.
  EXPECT_EQ(Run(L"read"), L"1");
  EXPECT_EQ(Run(L"read"), L"2");
  // Now also called: reads give what calls it, and still read it otherwise.
  ASSERT_EQ(Add(L"function call() { return counter.Count(); }"), S_OK);
  EXPECT_EQ(Run(L"call"), L"3");
  // The read now yields something callable, yet joining it to text still invokes Count: the fourth
  // call in all.
  EXPECT_EQ(Run(L"read"), L"4");

  // Only called first, then also used otherwise.
  ASSERT_EQ(Add(L"function add() { return counter.Add(2, 3); }"), S_OK);
  EXPECT_EQ(Run(L"add"), L"5");
  ASSERT_EQ(Add(L"function kind() { return typeof counter.Add + ':' + counter.Add(1, 1); }"), S_OK);
  EXPECT_EQ(Run(L"kind"), L"function:2");
  // add was compiled and run before Add was also used as a value, and must go on working after
  // that change.
  EXPECT_EQ(Run(L"add"), L"5");
  // The control goes before the object it holds.
  control->Release();
  control = nullptr;
  EXPECT_EQ(host.refs, 1u);
}

TEST_F(ScriptControlTest, ScriptsReachNothingButTheLanguageAndTheirObjects) {
  const wchar_t* attempts[] = {
      L"require('fs')",
      L"new ActiveXObject('Scripting.FileSystemObject')",
      L"GetObject('winmgmts:')",
      L"WScript.Echo(1)",
      L"Duktape.modSearch = function () {}",
      L"process.exit(1)",
      L"load('/etc/passwd')",
      L"new XMLHttpRequest()",
      L"import('fs')",
  };
  // AddCode runs top-level code at once, so a name the script cannot reach fails right here.
  for (const wchar_t* attempt : attempts) EXPECT_EQ(Add(attempt), DISP_E_EXCEPTION) << attempt;
  // The counterpart to the failures above: built-in language objects do work. A wrong text is
  // thrown, which would turn S_OK into an error.
  EXPECT_EQ(Add(L"var j = JSON.stringify({a: [1, 2]}); if (j !== '{\"a\":[1,2]}') throw j;"), S_OK);
}

TEST_F(ScriptControlTest, OneThreadAtATimeRunsInTheHeap) {
  // The read and the write of n are separate steps, so two threads inside at once could overwrite
  // each other's additions and leave the total short.
  ASSERT_EQ(Add(L"var n = 0;\nfunction bump() { for (var i = 0; i < 200; ++i) { var v = n; n = v + 1; } "
                L"return n; }"),
            S_OK);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this] {
      for (int k = 0; k < 25; ++k) Run(L"bump");
    });
  for (auto& thread : threads) thread.join();
  // Four threads times 25 runs times 200 steps make 20000, and this last run adds 200. The joins
  // above come first so that no thread is still calling Run.
  EXPECT_EQ(Run(L"bump"), L"20200");
}

}  // namespace
