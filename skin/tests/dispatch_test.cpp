// Objects described by dispatch maps, driven through IDispatch as a script
// host drives them and from C++ through CQVDispatchDriver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/script/qv_dispatch.h"
#include "skin/script/qv_dispatch_driver.h"
#include "skin/toolkit/qv_exception.h"
#include "testing/ui/ui_testing.h"

namespace {

// --- a two-level map ---

class TestBase : public CQVDispatchTarget {
 public:
  // Scripts reach this as BaseValue. The tests read it through a TestObject to prove that lookup
  // goes on into the parent's map.
  LONG m_base = 5;
  QV_DECLARE_DISPATCH_MAP()
};

// The second macro argument names the parent whose map is searched next. An id holds the level in
// its high word and the one-based position in its low word, so BaseValue seen from TestObject is 1
// * 65536 + 1 = 65537.
QV_BEGIN_DISPATCH_MAP(TestBase, CQVDispatchTarget)
QV_DISP_PROPERTY(TestBase, L"BaseValue", m_base, VT_I4)
QV_END_DISPATCH_MAP()

// A collection whose default member looks items up by index.
class TestItems : public CQVDispatchTarget {
 public:
  // Returns a newly allocated BSTR. Ownership passes to the result VARIANT, whose VariantClear
  // frees it.
  BSTR Item(LONG index) { return SysAllocString((L"item" + std::to_wstring(index)).c_str()); }
  QV_DECLARE_DISPATCH_MAP()
};

// Naming Item as the default member lets a property that returns this collection take an index
// directly: Items with argument 2 ends in Item(2).
QV_BEGIN_DISPATCH_MAP(TestItems, CQVDispatchTarget)
QV_DISP_FUNCTION(TestItems, L"Item", Item, VT_BSTR, VTS_I4)
QV_DISP_DEFVALUE(TestItems, L"Item")
QV_END_DISPATCH_MAP()

class TestObject : public TestBase {
 public:
  LONG Add(LONG a, LONG b) { return a + b; }
  // Stores the C value TRUE, which is 1. The dispatch layer has to turn it into the script value
  // -1 on the way back.
  void SetFlag(LONG* flag) { *flag = TRUE; }
  BSTR GetName() { return SysAllocString(m_name.c_str()); }
  // Copies the text, so the pointer needs to stay valid only during the call.
  void SetName(const wchar_t* name) { m_name = name; }
  LONG GetFixed() { return 42; }
  // TRUE asks for an added reference, which the receiver of the result must release.
  // InvocationTable checks that the count returns to 1.
  IDispatch* GetItems() { return m_items.GetIDispatch(TRUE); }
  // An optional VARIANT parameter arrives as VT_ERROR / DISP_E_PARAMNOTFOUND when left out.
  LONG Optional(VARIANT* v) { return v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND ? -1 : v->vt; }
  // The thrown status must come back as the HRESULT of Invoke and not escape to the script host.
  void Fail() { QvThrowOleException(E_ACCESSDENIED_TEST); }
  // Runs when Count is written through the map. A direct C++ assignment to m_count does not pass
  // here.
  void OnCountChanged() { ++m_changes; }

  // The cast is needed because 0x80070005 exceeds the largest signed 32-bit value.
  static constexpr HRESULT E_ACCESSDENIED_TEST = static_cast<HRESULT>(0x80070005L);
  LONG m_count = 3;
  int m_changes = 0;
  std::wstring m_name = L"first";
  TestItems m_items;
  QV_DECLARE_DISPATCH_MAP()
};

// The order of the entries is part of the tests: ids are positions counted from 1, so Add is 1,
// Count is 6 and Fail is 8. Inserting an entry in the middle shifts the ids written as literals
// below; a new one belongs after Fail.
QV_BEGIN_DISPATCH_MAP(TestObject, TestBase)
QV_DISP_FUNCTION(TestObject, L"Add", Add, VT_I4, VTS_I4 VTS_I4)
QV_DISP_PROPERTY_EX(TestObject, L"Name", GetName, SetName, VT_BSTR)
QV_DISP_FUNCTION(TestObject, L"SetFlag", SetFlag, VT_EMPTY, VTS_PBOOL)
QV_DISP_PROPERTY_GET(TestObject, L"Fixed", GetFixed, VT_I4, VTS_NONE)
QV_DISP_PROPERTY_GET(TestObject, L"Items", GetItems, VT_DISPATCH, VTS_NONE)
QV_DISP_PROPERTY_NOTIFY(TestObject, L"Count", m_count, OnCountChanged, VT_I4)
QV_DISP_FUNCTION(TestObject, L"Optional", Optional, VT_I4, VTS_VARIANT)
QV_DISP_FUNCTION(TestObject, L"Fail", Fail, VT_EMPTY, VTS_NONE)
QV_DISP_DEFVALUE(TestObject, L"Count")
QV_END_DISPATCH_MAP()

VARIANT I4(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// The VARIANT owns the allocated text, so whoever holds it last must call VariantClear. InvokeWith
// does that for its arguments.
VARIANT Text(const wchar_t* s) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(s);
  return v;
}

// Puts type and value into one string so that a single comparison checks both. A null BSTR gives
// "BSTR:null" and an empty one "BSTR:", which keeps the two apart. The VARIANT is only read;
// clearing it stays with the caller.
std::wstring Describe(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY: return L"empty";
    case VT_I4: return L"I4:" + std::to_wstring(v.lVal);
    case VT_BOOL: return L"BOOL:" + std::to_wstring(v.boolVal);
    case VT_BSTR: return v.bstrVal ? L"BSTR:" + std::wstring(v.bstrVal) : L"BSTR:null";
    case VT_DISPATCH: return L"DISPATCH";
    default: return L"vt" + std::to_wstring(v.vt);
  }
}

// Calls Invoke with the arguments given first to last, as a script host lays them out.
struct Call {
  HRESULT hr;
  // Keeps the preset 12345 when Invoke does not report an argument position.
  UINT argErr;
  std::wstring result;
};

// Takes over the contents of the arguments: the vector copies VARIANTs bit by bit and the loop at
// the end clears them, so a caller must not clear or reuse them.
Call InvokeWith(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args) {
  // DISPPARAMS holds arguments last to first: for {2, 3}, rgvarg[0] is 3 and rgvarg[1] is 2.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                       static_cast<UINT>(reversed.size()), 0};
  // Automation requires the new value of a property put to be a named argument with
  // DISPID_PROPERTYPUT. Named arguments come first in rgvarg, so the name applies to the last
  // argument given.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  VARIANT result;
  VariantInit(&result);
  UINT argErr = 12345;
  HRESULT hr = d->Invoke(id, IID_NULL, 0, flags, &params, &result, nullptr, &argErr);
  // The result must be described before VariantClear frees the text it may hold.
  Call call{hr, argErr, Describe(result)};
  VariantClear(&result);
  for (VARIANT& v : reversed) VariantClear(&v);
  return call;
}

DISPID IdOf(IDispatch* d, const wchar_t* name) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  // The odd start value shows up in a comparison if GetIDsOfNames leaves the id alone. The HRESULT
  // can be ignored because an unknown name is expected to write DISPID_UNKNOWN.
  DISPID id = 999;
  d->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  return id;
}

TEST(Dispatch, NamesFindIdsWithoutRegardToCase) {
  TestObject object;
  // FALSE adds no reference. The object lives on the stack, so this pointer must not be released
  // here.
  IDispatch* d = object.GetIDispatch(FALSE);
  struct {
    const wchar_t* name;
    DISPID id;
  } cases[] = {
      {L"Add", 1}, {L"nAME", 2}, {L"basevalue", 65537}, {L"Count", 6}, {L"nothing", DISPID_UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(IdOf(d, c.name), c.id) << c.name;

  // The second name stands for a parameter. Parameter names are not resolved, so its id is
  // DISPID_UNKNOWN, but the call succeeds because the member name was found.
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"Add"), const_cast<LPOLESTR>(L"a")};
  DISPID ids[2] = {0, 0};
  EXPECT_EQ(d->GetIDsOfNames(IID_NULL, names, 2, 0, ids), S_OK);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(L"nothing")};
  EXPECT_EQ(d->GetIDsOfNames(IID_NULL, unknown, 1, 0, ids), DISP_E_UNKNOWNNAME);
  // The reserved interface argument must be IID_NULL, even when the name itself is known.
  EXPECT_EQ(d->GetIDsOfNames(IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
}

TEST(Dispatch, InvocationTable) {
  TestObject object;
  // Serves as a value later on: assigned to Count, this object stands for its default member,
  // which is 7.
  TestObject seven;
  seven.m_count = 7;
  IDispatch* d = object.GetIDispatch(FALSE);
  // Adds the reference that VariantClear in InvokeWith will release, leaving the object's count
  // balanced.
  auto disp = [](IDispatch* p) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DISPATCH;
    v.pdispVal = p;
    p->AddRef();
    return v;
  };
  // Must equal the start value of argErr in InvokeWith, since it stands for "position not
  // written".
  const UINT none = 12345;
  struct Case {
    const char* what;
    DISPID id;
    WORD flags;
    std::vector<VARIANT> args;
    HRESULT hr;
    UINT argErr;
    std::wstring result;
  };
  // Argument positions count in rgvarg order, from the last argument: in {"x12", 1} the bad text
  // sits at index 1. "12" plus 1 gives 13 because text is converted to the declared type. Items
  // takes no parameters, so its 2 goes on to the collection's default member. The given optional
  // variant answers 8, the value of VT_BSTR.
  std::vector<Case> cases = {
      {"own map, second entry", 2, DISPATCH_PROPERTYGET, {}, S_OK, none, L"BSTR:first"},
      {"base map, first entry", 65537, DISPATCH_PROPERTYGET, {}, S_OK, none, L"I4:5"},
      {"two numbers", 1, DISPATCH_METHOD, {I4(2), I4(3)}, S_OK, none, L"I4:5"},
      {"one argument of two", 1, DISPATCH_METHOD, {I4(2)}, DISP_E_PARAMNOTOPTIONAL, 1, L"empty"},
      {"three arguments of two",
       1,
       DISPATCH_METHOD,
       {I4(1), I4(2), I4(3)},
       DISP_E_BADPARAMCOUNT,
       1,
       L"empty"},
      {"a number as text", 1, DISPATCH_METHOD, {Text(L"12"), I4(1)}, S_OK, none, L"I4:13"},
      {"text that is no number", 1, DISPATCH_METHOD, {Text(L"x12"), I4(1)}, DISP_E_TYPEMISMATCH, 1, L"empty"},
      {"id 0 reaches the default member", DISPID_VALUE, DISPATCH_PROPERTYGET, {}, S_OK, none, L"I4:3"},
      {"write to a read-only property",
       4,
       DISPATCH_PROPERTYPUT,
       {I4(1)},
       DISP_E_TYPEMISMATCH,
       none,
       L"empty"},
      {"collection look-up", 5, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {I4(2)}, S_OK, none, L"BSTR:item2"},
      {"read of a member without result", 3, DISPATCH_PROPERTYGET, {}, DISP_E_BADPARAMCOUNT, none, L"empty"},
      {"arguments to a parameterless number",
       4,
       DISPATCH_PROPERTYGET,
       {I4(1)},
       DISP_E_BADPARAMCOUNT,
       none,
       L"empty"},
      {"missing optional variant", 7, DISPATCH_METHOD, {}, S_OK, none, L"I4:-1"},
      {"given optional variant", 7, DISPATCH_METHOD, {Text(L"a")}, S_OK, none, L"I4:8"},
      {"unknown id", 77, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, none, L"empty"},
      {"member raising a status", 8, DISPATCH_METHOD, {}, TestObject::E_ACCESSDENIED_TEST, none, L"empty"},
      {"method call reading a property", 6, DISPATCH_METHOD, {}, S_OK, none, L"I4:3"},
      {"variable written with two values",
       6,
       DISPATCH_PROPERTYPUT,
       {I4(1), I4(2)},
       DISP_E_BADPARAMCOUNT,
       none,
       L"empty"},
  };
  for (Case& c : cases) {
    // Moving the vector hands its VARIANTs to InvokeWith, which clears them. The case's args are
    // not used afterwards.
    Call call = InvokeWith(d, c.id, c.flags, std::move(c.args));
    EXPECT_EQ(call.hr, c.hr) << c.what;
    EXPECT_EQ(call.argErr, c.argErr) << c.what;
    EXPECT_EQ(call.result, c.result) << c.what;
  }

  // Writes: a text, a variable with its notification, and a dispatch value
  // standing for its default member.
  EXPECT_EQ(InvokeWith(d, 2, DISPATCH_PROPERTYPUT, {Text(L"second")}).hr, S_OK);
  EXPECT_EQ(object.m_name, L"second");
  // The text "9" is converted to the declared VT_I4 before it is stored, and the one write must
  // cause exactly one notification.
  EXPECT_EQ(InvokeWith(d, 6, DISPATCH_PROPERTYPUT, {Text(L"9")}).hr, S_OK);
  EXPECT_EQ(object.m_count, 9);
  EXPECT_EQ(object.m_changes, 1);
  EXPECT_EQ(InvokeWith(d, 6, DISPATCH_PROPERTYPUT, {disp(seven.GetIDispatch(FALSE))}).hr, S_OK);
  EXPECT_EQ(object.m_count, 7);
  EXPECT_EQ(seven.GetRefCount(), 1);  // the caller's value was put back and released
  // A method call with one argument more than a property's parameters writes it.
  EXPECT_EQ(InvokeWith(d, 6, DISPATCH_METHOD, {I4(11)}).hr, S_OK);
  EXPECT_EQ(object.m_count, 11);
  EXPECT_EQ(object.m_items.GetRefCount(), 1);  // the collection's reference was given back
}

TEST(Dispatch, ByReferenceBooleanComesBackAsMinusOne) {
  TestObject object;
  // The caller's variable is 16 bits wide while SetFlag writes through a LONG pointer, so the
  // layer needs a wider temporary and must narrow the 1 to VARIANT_TRUE, -1.
  VARIANT_BOOL flag = VARIANT_FALSE;
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BOOL | VT_BYREF;
  arg.pboolVal = &flag;
  DISPPARAMS params = {&arg, nullptr, 1, 0};
  // The result, exception and argument error pointers are all null here, which a caller may pass
  // when it does not want them.
  EXPECT_EQ(
      object.GetIDispatch(FALSE)->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
      S_OK);
  EXPECT_EQ(flag, -1);
}

TEST(Dispatch, InterfaceRulesAndCallerErrors) {
  TestObject object;
  IDispatch* d = object.GetIDispatch(FALSE);
  void* out = nullptr;
  EXPECT_EQ(d->QueryInterface(IID_IUnknown, &out), S_OK);
  EXPECT_EQ(out, d);
  EXPECT_EQ(object.GetRefCount(), 1);  // handed out without a reference
  GUID other{1, 2, 3, {4}};
  EXPECT_EQ(d->QueryInterface(other, &out), E_NOINTERFACE);
  EXPECT_EQ(d->AddRef(), 2u);
  EXPECT_EQ(d->Release(), 1u);

  ITypeInfo* info = nullptr;
  // No index is valid, not even 0, because these objects offer no type information.
  EXPECT_EQ(d->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
  EXPECT_EQ(d->GetTypeInfo(0, 0, &info), DISP_E_BADINDEX);

  DISPID ids[] = {DISPID_PROPERTYPUT, 5};
  VARIANT args[2] = {I4(1), I4(2)};
  DISPPARAMS twoNamed = {args, ids, 2, 2};
  // The two values would suit Add, so the refusal can come only from the named arguments.
  EXPECT_EQ(d->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &twoNamed, nullptr, nullptr, nullptr),
            DISP_E_NONAMEDARGS);
  EXPECT_EQ(d->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  DISPPARAMS empty = {nullptr, nullptr, 0, 0};
  // Add without arguments would normally fail with DISP_E_PARAMNOTOPTIONAL. Getting the interface
  // error instead shows that the interface id is checked first.
  EXPECT_EQ(d->Invoke(1, IID_IDispatch, 0, DISPATCH_METHOD, &empty, nullptr, nullptr, nullptr),
            DISP_E_UNKNOWNINTERFACE);
}

// An object with the auto-delete flag goes when its last reference does.
class SelfDeleting : public CQVDispatchTarget {
 public:
  // With m_bAutoDelete set, the object must be created with new, and the bool must outlive it
  // because the destructor writes to it.
  explicit SelfDeleting(bool* gone) : gone_(gone) { m_bAutoDelete = TRUE; }
  ~SelfDeleting() override { *gone_ = true; }

 private:
  bool* gone_;
};

TEST(Dispatch, AutoDeleteOnLastRelease) {
  bool gone = false;
  // A new object starts with one reference, owned by its creator, and FALSE adds none. AddRef
  // makes two, the first Release leaves one, and the second deletes the object, after which d is
  // dangling.
  IDispatch* d = (new SelfDeleting(&gone))->GetIDispatch(FALSE);
  d->AddRef();
  EXPECT_EQ(d->Release(), 1u);
  EXPECT_FALSE(gone);
  EXPECT_EQ(d->Release(), 0u);
  EXPECT_TRUE(gone);
}

// --- caller side ---

// Records what Invoke received and answers with a set result.
class Recorder final : public IDispatch {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The counts are fixed because the recorder lives on the stack: a driver's references must not
  // decide its lifetime.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO* excep,
                 UINT*) override {
    lastId = id;
    lastFlags = flags;
    // Stays 0 unless exactly one named argument was passed, so a property put can be told from a
    // plain call.
    named = p->cNamedArgs == 1 ? p->rgdispidNamedArgs[0] : 0;
    args.assign(p->rgvarg, p->rgvarg + p->cArgs);
    texts.clear();
    // The VARIANTs were copied bit by bit and their BSTRs belong to the caller, so the text must
    // be copied while the call is still running.
    for (const VARIANT& v : args) texts.push_back(v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L"<null>");
    hadResult = result != nullptr;
    // A deep copy leaves answer intact for further calls; the receiver and the test each free
    // their own text.
    if (result) VariantCopy(result, &answer);
    // Leaves the description to a callback, which the caller has to run before it reads the
    // exception record.
    if (answerHr == DISP_E_EXCEPTION) excep->pfnDeferredFillIn = &FillIn;
    return answerHr;
  }
  static HRESULT FillIn(EXCEPINFO* e) {
    // The counter is static because the callback receives only the EXCEPINFO and no pointer to the
    // recorder.
    ++fillIns;
    e->bstrDescription = SysAllocString(L"filled in");
    return S_OK;
  }

  DISPID lastId = 0;
  WORD lastFlags = 0;
  DISPID named = 0;
  std::vector<VARIANT> args;  // last first, as received; texts are gone after the call
  std::vector<std::wstring> texts;
  bool hadResult = false;
  VARIANT answer = I4(0);
  HRESULT answerHr = S_OK;
  static inline int fillIns = 0;
};

TEST(DispatchDriver, PacksArgumentsByTypeString) {
  Recorder recorder;
  CQVDispatchDriver driver(&recorder);
  CY cy;
  cy.int64 = 12345;
  VARIANT passed = I4(77);
  BOOL flag = 5;
  LONG counter = 0;
  // Each byte of the type string takes one variadic value, and the compiler cannot check that they
  // agree. There are 13 codes but 12 values, because the final code consumes none. Float and small
  // integer values arrive promoted to double and int.
  ASSERT_EQ(driver.Invoke(9, DISPATCH_METHOD, VT_EMPTY, nullptr,
                          VTS_I2 VTS_I4 VTS_R4 VTS_R8 VTS_CY VTS_BSTR VTS_BSTR VTS_BOOL VTS_VARIANT VTS_UI1
                              VTS_PBOOL VTS_PI4 "\x14",
                          0x12345, -7, 1.5, 2.25, &cy, L"text", static_cast<const wchar_t*>(nullptr), 3,
                          &passed, 0x1FF, &flag, &counter),
            S_OK);
  EXPECT_EQ(recorder.lastId, 9);
  EXPECT_FALSE(recorder.hadResult);
  ASSERT_EQ(recorder.args.size(), 13u);
  // Turns a first-to-last index into the stored order: with 13 arguments, arg(0) is args[12].
  auto arg = [&](std::size_t i) { return recorder.args[recorder.args.size() - 1 - i]; };  // first to last
  EXPECT_EQ(arg(0).vt, VT_I2);
  // 0x12345 keeps its low 16 bits, just as 0x1FF further down keeps its low 8 bits and becomes
  // 0xFF.
  EXPECT_EQ(arg(0).iVal, 0x2345);
  EXPECT_EQ(arg(1).lVal, -7);
  EXPECT_EQ(arg(2).vt, VT_R4);
  EXPECT_EQ(arg(2).fltVal, 1.5f);
  EXPECT_EQ(arg(3).dblVal, 2.25);
  EXPECT_EQ(arg(4).cyVal.int64, 12345);
  EXPECT_EQ(recorder.texts[recorder.args.size() - 1 - 5], L"text");
  EXPECT_EQ(arg(6).vt, VT_BSTR);
  EXPECT_EQ(arg(6).bstrVal, nullptr);  // a null text stays a null BSTR
  // Nonzero values become VARIANT_TRUE, so the 3 passed for VTS_BOOL arrives as -1.
  EXPECT_EQ(arg(7).boolVal, VARIANT_TRUE);
  EXPECT_EQ(arg(8).vt, VT_I4);
  // A VTS_VARIANT argument keeps the type it already has instead of being wrapped in another
  // VARIANT.
  EXPECT_EQ(arg(8).lVal, 77);
  EXPECT_EQ(arg(9).bVal, 0xFF);
  EXPECT_EQ(arg(10).vt, VT_BOOL | VT_BYREF);
  // The BOOL held 5. Its low half now holds VARIANT_TRUE, 0xFFFF, and its upper half is 0, so the
  // whole reads 65535 and not -1.
  EXPECT_EQ(flag, 0xFFFF);  // rewritten in place before the call
  EXPECT_EQ(arg(11).vt, VT_I4 | VT_BYREF);
  EXPECT_EQ(arg(11).plVal, &counter);
  EXPECT_EQ(arg(12).vt, VT_I8);  // an unknown code passes only its type

  // A write passes the value as the named argument.
  ASSERT_EQ(driver.Invoke(4, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_I4, 1), S_OK);
  EXPECT_EQ(recorder.named, DISPID_PROPERTYPUT);
}

TEST(DispatchDriver, ResultsAndFailures) {
  Recorder recorder;
  CQVDispatchDriver driver(&recorder);
  // One text answer is requested as four result types in turn, so the conversions are the driver's
  // work.
  recorder.answer = Text(L"42");
  LONG number = 0;
  EXPECT_EQ(driver.Invoke(1, DISPATCH_METHOD, VT_I4, &number, VTS_NONE), S_OK);
  EXPECT_EQ(number, 42);
  CQVString text;
  EXPECT_EQ(driver.Invoke(1, DISPATCH_METHOD, VT_BSTR, &text, VTS_NONE), S_OK);
  EXPECT_STREQ(text, L"42");
  // Starting at 7 makes the normalised result visible: a true answer is stored as 1, not as -1.
  BOOL truth = 7;
  EXPECT_EQ(driver.Invoke(1, DISPATCH_METHOD, VT_BOOL, &truth, VTS_NONE), S_OK);
  EXPECT_EQ(truth, 1);
  VARIANT whole;
  // VT_VARIANT hands over the answer unconverted. The receiver then owns its text and must clear
  // it.
  EXPECT_EQ(driver.Invoke(1, DISPATCH_METHOD, VT_VARIANT, &whole, VTS_NONE), S_OK);
  EXPECT_EQ(Describe(whole), L"BSTR:42");
  VariantClear(&whole);
  VariantClear(&recorder.answer);

  recorder.answer = Text(L"x");
  // The call itself succeeded and only converting "x" to a number failed; this is returned as a
  // status, not thrown.
  EXPECT_EQ(driver.Invoke(1, DISPATCH_METHOD, VT_I4, &number, VTS_NONE), DISP_E_TYPEMISMATCH);
  VariantClear(&recorder.answer);

  recorder.answerHr = DISP_E_EXCEPTION;
  Recorder::fillIns = 0;
  // DISP_E_EXCEPTION is returned, after the driver has run the deferred callback once.
  EXPECT_EQ(driver.Invoke(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE), DISP_E_EXCEPTION);
  EXPECT_EQ(Recorder::fillIns, 1);

  recorder.answerHr = DISP_E_MEMBERNOTFOUND;
  // Another failure status from Invoke is thrown as an int, so callers need both a catch and a
  // check of the returned status.
  EXPECT_THROW(driver.Invoke(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE), int);

  CQVDispatchDriver empty;
  EXPECT_EQ(empty.Invoke(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE), E_INVALIDARG);
}

TEST(DispatchDriver, DrivesAMappedObject) {
  TestObject object;
  CQVDispatchDriver driver(object.GetIDispatch(FALSE));
  LONG sum = 0;
  EXPECT_EQ(driver.Invoke(1, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I4, 20, 22), S_OK);
  EXPECT_EQ(sum, 42);
  BOOL flag = FALSE;
  EXPECT_EQ(driver.Invoke(3, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PBOOL, &flag), S_OK);
  EXPECT_EQ(static_cast<VARIANT_BOOL>(flag), -1);  // the low half carries the VARIANT_BOOL
  EXPECT_EQ(driver.Invoke(2, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, VTS_BSTR, L"driven"), S_OK);
  EXPECT_EQ(object.m_name, L"driven");
  // Add misses its second argument. The object's failure status passes through the driver and
  // reaches the caller as a thrown int.
  EXPECT_THROW(driver.Invoke(1, DISPATCH_METHOD, VT_I4, &sum, VTS_I4, 1), int);
}

TEST(DispatchDriver, SafeArrayArgumentsAndStrings) {
  CQVSafeArrayHelper helper(4);
  ASSERT_NE(helper.GetArray(), nullptr);
  // Fills from slot 1, so the three values land in slots 1 to 3 and slot 0 stays empty.
  EXPECT_EQ(helper.PutArgs(1, VTS_BSTR VTS_I4 VTS_BOOL, L"a", 5, 1), 1);
  // An empty type string writes nothing and still counts as success.
  EXPECT_EQ(helper.PutArgs(0, ""), 1);
  std::vector<std::wstring> seen;
  for (LONG i = 0; i < 4; ++i) {
    VARIANT v;
    ASSERT_EQ(SafeArrayGetElement(helper.GetArray(), &i, &v), S_OK);
    seen.push_back(Describe(v));
    // SafeArrayGetElement returned a copy, so each element is cleared separately from the array.
    VariantClear(&v);
  }
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"empty", L"BSTR:a", L"I4:5", L"BOOL:-1"}));

  // A null text reaches a script function as an empty string.
  CQVSafeArrayHelper texts(1);
  ASSERT_EQ(texts.PutArgs(0, VTS_BSTR, static_cast<const wchar_t*>(nullptr)), 1);
  LONG first = 0;
  VARIANT text;
  ASSERT_EQ(SafeArrayGetElement(texts.GetArray(), &first, &text), S_OK);
  EXPECT_EQ(Describe(text), L"BSTR:");
  VariantClear(&text);

  VARIANT v = I4(1);
  EXPECT_TRUE(QvVariantSetString(&v, L"copy"));
  EXPECT_EQ(Describe(v), L"BSTR:copy");
  // Here a null text stays a null BSTR, unlike the array case above, where it becomes an empty
  // string.
  EXPECT_TRUE(QvVariantSetString(&v, nullptr));
  EXPECT_EQ(Describe(v), L"BSTR:null");
}

TEST(DispatchDriver, ArgumentTypeStringsHoldOnlyTheKnownCodes) {
  // Codes in the last string lie 0x40 above codes in the one before: 0x4B is 0x0B + 0x40. The
  // empty string passes too, as does a null pointer.
  for (const char* types :
       {"", "\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x11", "\x42\x4B\x4C\x4D\x51"})
    EXPECT_TRUE(QvIsArgTypeString(types)) << testing::PrintToString(types);
  EXPECT_TRUE(QvIsArgTypeString(nullptr));
  // One unknown code spoils the whole string, as 0x0E does after the valid 0x03. Adding 0x40 does
  // not make an unknown code valid: 0x41 fails like 0x01.
  for (const char* types : {"\x01", "\x03\x0E", "\x10", "\x12", "\x41", "\x4E", "\x52", "\x83", "\xC3"})
    EXPECT_FALSE(QvIsArgTypeString(types)) << testing::PrintToString(types);
}

// A member that posts work back to the calling thread's window, as a
// script's UI method does.
class Poster : public CQVDispatchTarget {
 public:
  HWND target = nullptr;
  // Posting only queues the message and returns, so it is still waiting when the member ends and
  // needs a message loop to be delivered.
  void Post() { PostMessageW(target, WM_APP + 1, 0, 0); }
  QV_DECLARE_DISPATCH_MAP()
};

QV_BEGIN_DISPATCH_MAP(Poster, CQVDispatchTarget)
QV_DISP_FUNCTION(Poster, L"Post", Post, VT_EMPTY, VTS_NONE)
QV_END_DISPATCH_MAP()

int g_served = 0;

LRESULT CALLBACK ServeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_APP + 1) {
    // Counts deliveries of the posted message alone; other messages go to DefWindowProcW and leave
    // the count unchanged.
    ++g_served;
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

TEST(DispatchDriver, InvokeOnThreadServesMessagesPostedDuringTheCall) {
  ASSERT_TRUE(pelk::testing::OpenTestScreen());
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ServeProc;
  wc.lpszClassName = L"DispatchServeWindow";
  RegisterClassExW(&wc);
  HWND hwnd = CreateWindowExW(0, L"DispatchServeWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // Drains what creating the window left in the queue before the calls under test begin.
  pelk::testing::Pump();
  Poster poster;
  poster.target = hwnd;
  g_served = 0;
  CQVDispatchDriver driver(poster.GetIDispatch(FALSE));
  EXPECT_EQ(driver.InvokeOnThread(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE), S_OK);
  // The test has not pumped since the call, so a count of 1 proves that InvokeOnThread delivered
  // the message before returning.
  EXPECT_EQ(g_served, 1);
  // A failing call still serves what waits in the queue before its exception goes on.
  PostMessageW(hwnd, WM_APP + 1, 0, 0);
  // Id 77 is not in the map, so the call throws; the count of 2 afterwards shows the waiting
  // message was served all the same.
  EXPECT_THROW(driver.InvokeOnThread(77, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE), int);
  EXPECT_EQ(g_served, 2);
  // The window must go before its class, because UnregisterClassW fails while a window of the
  // class exists.
  DestroyWindow(hwnd);
  pelk::testing::Pump();
  UnregisterClassW(L"DispatchServeWindow", nullptr);
}

}  // namespace
