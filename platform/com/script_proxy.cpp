// Host objects in scripts: a proxy per IDispatch whose reads, writes and
// calls become Invoke calls, and global names bound to host members.
//
// A read of a member that cannot be read without arguments (a method, or a
// property with parameters) gives a function that calls it; reads of other
// members give their value. The member ids and these functions are cached on
// the proxy's target.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/com/script_heap.h"

namespace {

#define HIDDEN(name) "\xFF" name
const char kDisp[] = HIDDEN("disp");            // on targets and bound functions: the IDispatch they hold
const char kState[] = HIDDEN("state");          // on a target: its HostTarget
const char kIds[] = HIDDEN("ids");              // on a target: name -> member id (keeps the names)
const char kMethods[] = HIDDEN("methods");      // on a target: name -> calling function
const char kTarget[] = HIDDEN("target");        // on accessors and reference values: what they read
const char kId[] = HIDDEN("id");                // on functions: their member id
const char kName[] = HIDDEN("name");            // on functions: the member name, for errors
const char kCalled[] = HIDDEN("called");        // in the stash: names the code calls
const char kValued[] = HIDDEN("valued");        // in the stash: names the code uses otherwise
const char kReleaseHeld[] = HIDDEN("release");  // in the stash: the finalizer of kDisp and kState

// Member ids that fit a function's 16-bit magic are kept there too.
constexpr duk_int_t kIdNotInMagic = -32768;

// What a target knows of one of its members.
struct Member {
  DISPID id = DISPID_UNKNOWN;
  // Reads give the value while no name became called since the name was
  // found not called (the heap's count of called names was calledNames).
  bool value = false;
  unsigned calledNames = 0;
  void* function = nullptr;  // the function reads give, held by the target's kMethods
};

// The native side of a target, so that a read finds its object and member
// without property look-ups or text conversions. Members are keyed by the
// address of their interned name, which the target's kIds keeps alive.
struct HostTarget {
  IDispatch* object = nullptr;
  unsigned generation = 0;  // the use generation of the cached functions
  std::unordered_map<const void*, Member> members;
};

const wchar_t* StatusText(HRESULT hr) {
  switch (hr) {
    case DISP_E_MEMBERNOTFOUND: return L"member not found";
    case DISP_E_TYPEMISMATCH: return L"type mismatch";
    case DISP_E_BADPARAMCOUNT: return L"wrong number of arguments";
    case DISP_E_PARAMNOTOPTIONAL: return L"argument not optional";
    case DISP_E_PARAMNOTFOUND: return L"argument not found";
    case DISP_E_UNKNOWNNAME: return L"unknown name";
    case DISP_E_OVERFLOW: return L"overflow";
    case DISP_E_BADVARTYPE: return L"bad variable type";
    case DISP_E_NONAMEDARGS: return L"named arguments not supported";
    case E_INVALIDARG: return L"invalid argument";
    case E_OUTOFMEMORY: return L"out of memory";
    default: return L"automation error";
  }
}

// The text after the member's name describing a failed call.
std::wstring FailureText(HRESULT hr, EXCEPINFO& info, int argument) {
  if (hr == DISP_E_EXCEPTION) {
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    std::wstring text = L": ";
    if (info.bstrDescription && *info.bstrDescription)
      text += info.bstrDescription;
    else
      text += L"exception";
    return text;
  }
  std::wstring text = std::wstring(L": ") + StatusText(hr);
  wchar_t tail[48];
  if (argument >= 0) {
    std::swprintf(tail, 48, L" (argument %d)", argument + 1);
    text += tail;
  }
  std::swprintf(tail, 48, L" [0x%08X]", static_cast<unsigned>(hr));
  return text + tail;
}

// Scalars own nothing: only texts and interfaces go through VariantClear.
inline void ClearOwned(VARIANT& value) {
  if (value.vt == VT_BSTR || value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) VariantClear(&value);
}

// Numbers, the most frequent arguments, without the general conversion.
inline HRESULT ReadArgument(duk_context* ctx, duk_idx_t index, VARIANT* out) {
  if (duk_get_type(ctx, index) == DUK_TYPE_NUMBER) {
    double number = duk_get_number(ctx, index);
    auto whole = static_cast<LONG>(number);
    if (number >= -2147483648.0 && number <= 2147483647.0 && static_cast<double>(whole) == number &&
        !(number == 0 && std::signbit(number))) {
      out->vt = VT_I4;
      out->lVal = whole;
      return S_OK;
    }
  }
  return ReadVariant(ctx, index, out);
}

// Calls the member with the script values [first, first + count) as its
// arguments. On success pushes the result (undefined for a write) and returns
// S_OK; on failure pushes nothing and describes the failure in *error, to
// follow the member's name.
HRESULT CallHost(duk_context* ctx, IDispatch* object, DISPID id, WORD flags, duk_idx_t first, duk_idx_t count,
                 std::wstring* error) {
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  VARIANT inlineValues[8], inlinePassed[8];
  std::vector<VARIANT> heapValues, heapPassed;
  VARIANT* values = inlineValues;
  VARIANT* passed = inlinePassed;
  if (count > 8) {
    heapValues.resize(count);
    heapPassed.resize(count);
    values = heapValues.data();
    passed = heapPassed.data();
  }
  // Invoke takes the arguments last first.
  HRESULT hr = S_OK;
  duk_idx_t made = 0;
  for (; made < count; ++made) {
    hr = ReadArgument(ctx, first + made, &values[count - 1 - made]);
    if (FAILED(hr)) break;
  }
  if (FAILED(hr)) {
    for (duk_idx_t i = 0; i < made; ++i) VariantClear(&values[count - 1 - i]);
    EXCEPINFO none = {};
    *error = FailureText(hr, none, static_cast<int>(made));
    return hr;
  }
  bool inlineReference[8] = {};
  std::vector<char> heapReference;
  bool* byReference = inlineReference;
  if (count > 8) {
    heapReference.assign(count, 0);
    byReference = reinterpret_cast<bool*>(heapReference.data());
  }
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params = {passed, put ? &named : nullptr, static_cast<UINT>(count), put ? 1u : 0u};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO info = {};
  UINT argError = static_cast<UINT>(-1);
  for (duk_idx_t attempt = 0;; ++attempt) {
    for (duk_idx_t i = 0; i < count; ++i) {
      passed[i] = values[i];
      if (byReference[i]) {
        // Scripts have no references: a parameter that takes one gets the
        // address of the argument's own copy.
        passed[i].vt = static_cast<VARTYPE>(values[i].vt | VT_BYREF);
        passed[i].byref = &values[i].llVal;
      }
    }
    try {
      hr = object->Invoke(id, IID_NULL, 0, flags, &params, put ? nullptr : &result, &info, &argError);
    } catch (...) {
      hr = E_UNEXPECTED;
    }
    if (hr != DISP_E_TYPEMISMATCH || argError >= static_cast<UINT>(count) || byReference[argError] ||
        attempt >= count || values[argError].vt == VT_EMPTY || values[argError].vt == VT_NULL)
      break;
    byReference[argError] = true;
    argError = static_cast<UINT>(-1);
  }
  for (duk_idx_t i = 0; i < count; ++i) ClearOwned(values[i]);
  if (SUCCEEDED(hr)) {
    PushVariant(ctx, result);
    ClearOwned(result);
    return S_OK;
  }
  VariantClear(&result);
  int argument = argError < static_cast<UINT>(count) ? static_cast<int>(count - 1 - argError) : -1;
  if (hr != DISP_E_TYPEMISMATCH && hr != DISP_E_PARAMNOTFOUND && hr != DISP_E_OVERFLOW) argument = -1;
  *error = FailureText(hr, info, argument);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return hr;
}

// The IDispatch a target or bound function holds; null once released.
IDispatch* HeldDispatch(duk_context* ctx, duk_idx_t index) {
  duk_get_prop_literal(ctx, index, kDisp);
  auto* object = static_cast<IDispatch*>(duk_get_pointer(ctx, -1));
  duk_pop(ctx);
  return object;
}

std::wstring KeyText(duk_context* ctx, duk_idx_t key) {
  duk_size_t length = 0;
  const char* bytes = duk_get_lstring(ctx, key, &length);
  return FromScriptText(bytes, length);
}

// Null once the target's finalizer ran.
HostTarget* TargetState(duk_context* ctx, duk_idx_t target) {
  void* object = duk_get_heapptr(ctx, target);
  ScriptHeap::LastHost& last = ScriptHeap::From(ctx)->Last();
  if (object != nullptr && object == last.target) return static_cast<HostTarget*>(last.targetState);
  duk_get_prop_literal(ctx, target, kState);
  auto* state = static_cast<HostTarget*>(duk_get_pointer(ctx, -1));
  duk_pop(ctx);
  if (state != nullptr) {
    last.target = object;
    last.targetState = state;
  }
  return state;
}

IDispatch* TargetObject(duk_context* ctx, duk_idx_t target) {
  HostTarget* state = TargetState(ctx, target);
  return state ? state->object : nullptr;
}

// The member of the name at key, known, or found by the object (id, when
// given, is its id); null when the object has no such member or is gone.
// Drops the cached functions when the use of some name changed since they
// were made.
Member* FindMember(duk_context* ctx, duk_idx_t target, HostTarget* found, duk_idx_t key,
                   const DISPID* id = nullptr) {
  if (!found) return nullptr;
  HostTarget& state = *found;
  const unsigned generation = ScriptHeap::From(ctx)->UseGeneration();
  if (state.generation != generation) {
    state.generation = generation;
    duk_push_bare_object(ctx);
    duk_put_prop_string(ctx, target, kMethods);
    for (auto& [name, member] : state.members) member.function = nullptr;
  }
  const void* name = duk_get_heapptr(ctx, key);
  auto known = state.members.find(name);
  if (known != state.members.end()) return &known->second;
  Member member;
  HRESULT hr = S_OK;
  if (id) {
    member.id = *id;
  } else if (state.object) {
    std::wstring text = KeyText(ctx, key);
    LPOLESTR names[1] = {text.data()};
    try {
      hr = state.object->GetIDsOfNames(IID_NULL, names, 1, 0, &member.id);
    } catch (...) {
      hr = E_UNEXPECTED;
    }
  } else {
    hr = DISP_E_UNKNOWNNAME;
  }
  if (FAILED(hr)) return nullptr;
  // kIds holds the name, so its address stays the key.
  key = duk_normalize_index(ctx, key);
  duk_get_prop_literal(ctx, target, kIds);
  duk_dup(ctx, key);
  duk_push_int(ctx, member.id);
  duk_put_prop(ctx, -3);
  duk_pop(ctx);
  return &state.members.emplace(name, member).first->second;
}

duk_ret_t Throw(duk_context* ctx, const wchar_t* message) {
  PushScriptError(ctx, message);
  return duk_throw(ctx);
}

// A function bound to a member: calling it calls the member.
duk_ret_t MethodCall(duk_context* ctx) {
  duk_idx_t count = duk_get_top(ctx);
  duk_push_current_function(ctx);
  void* function = duk_get_heapptr(ctx, -1);
  ScriptHeap::LastHost& last = ScriptHeap::From(ctx)->Last();
  IDispatch* object = last.functionObject;
  if (function != last.function) {
    object = HeldDispatch(ctx, -1);
    last.function = object ? function : nullptr;
    last.functionObject = object;
  }
  DISPID id = duk_get_current_magic(ctx);
  if (id == kIdNotInMagic) {
    duk_get_prop_literal(ctx, -1, kId);
    id = duk_get_int(ctx, -1);
    duk_pop(ctx);
  }
  duk_pop(ctx);
  bool failed = false;
  {
    std::wstring error;
    if (!object) {
      error = L"object released";
    } else if (FAILED(CallHost(ctx, object, id, DISPATCH_METHOD, 0, count, &error))) {
      duk_push_current_function(ctx);
      duk_get_prop_literal(ctx, -1, kName);
      error = ScriptValueText(ctx, -1) + error;
      duk_pop_2(ctx);
    }
    if (!error.empty()) {
      PushScriptError(ctx, error);
      failed = true;
    }
  }
  if (failed) return duk_throw(ctx);
  return 1;
}

// The default value of a host object for valueOf and toString.
duk_ret_t DefaultValue(duk_context* ctx) {
  duk_push_current_function(ctx);
  IDispatch* object = HeldDispatch(ctx, -1);
  duk_pop(ctx);
  std::wstring error;
  if (object && SUCCEEDED(CallHost(ctx, object, DISPID_VALUE, DISPATCH_PROPERTYGET, 0, 0, &error))) return 1;
  duk_push_string(ctx, "[object]");
  return 1;
}

// Gives the object at index the finalizer that releases the IDispatch it holds.
void SetReleasingFinalizer(duk_context* ctx, duk_idx_t index) {
  index = duk_normalize_index(ctx, index);
  duk_push_global_stash(ctx);
  duk_get_prop_literal(ctx, -1, kReleaseHeld);
  duk_set_finalizer(ctx, index);
  duk_pop(ctx);
}

// A function of the member holding its own reference to the object, not
// the target: the target caches these functions, and a function holding the
// target would make a cycle that reference counting never frees.
void PushBoundFunction(duk_context* ctx, duk_c_function fn, IDispatch* object, DISPID id, duk_idx_t key) {
  key = duk_normalize_index(ctx, key);
  duk_push_c_function(ctx, fn, DUK_VARARGS);
  duk_set_magic(ctx, -1, id > kIdNotInMagic && id <= 32767 ? id : kIdNotInMagic);
  if (object) object->AddRef();
  duk_push_pointer(ctx, object);
  duk_put_prop_string(ctx, -2, kDisp);
  SetReleasingFinalizer(ctx, -1);
  duk_push_int(ctx, id);
  duk_put_prop_string(ctx, -2, kId);
  duk_dup(ctx, key);
  duk_put_prop_string(ctx, -2, kName);
}

// A global accessor of the member: reads and writes go through the target,
// which caches the functions of its members.
void PushAccessor(duk_context* ctx, duk_c_function fn, duk_idx_t target, DISPID id, duk_idx_t key) {
  target = duk_normalize_index(ctx, target);
  key = duk_normalize_index(ctx, key);
  duk_push_c_function(ctx, fn, DUK_VARARGS);
  duk_dup(ctx, target);
  duk_put_prop_string(ctx, -2, kTarget);
  duk_push_int(ctx, id);
  duk_put_prop_string(ctx, -2, kId);
  duk_dup(ctx, key);
  duk_put_prop_string(ctx, -2, kName);
}

// Pushes the member's value (read without arguments). Returns false with the error pushed.
bool ReadValue(duk_context* ctx, IDispatch* object, duk_idx_t key, DISPID id, HRESULT* status) {
  std::wstring error;
  *status = object ? CallHost(ctx, object, id, DISPATCH_PROPERTYGET, 0, 0, &error) : E_UNEXPECTED;
  if (SUCCEEDED(*status)) return true;
  PushScriptError(ctx, KeyText(ctx, key) + error);
  return false;
}

bool InStashSet(duk_context* ctx, const char* set, duk_idx_t key) {
  key = duk_normalize_index(ctx, key);
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, set);
  duk_dup(ctx, key);
  bool found = duk_get_prop(ctx, -2);
  duk_pop_3(ctx);
  return found;
}

// Keeps the function on top as what reads of the member give.
void CacheMethod(duk_context* ctx, duk_idx_t target, duk_idx_t key, Member& member) {
  duk_get_prop_literal(ctx, target, kMethods);
  duk_dup(ctx, key);
  duk_dup(ctx, -3);
  duk_put_prop(ctx, -3);
  duk_pop(ctx);
  member.function = duk_get_heapptr(ctx, -1);
}

// Pushes what a read of the member gives the script. A name the code only
// ever calls gives a function calling the member; one it also uses otherwise
// a member reference (calling it calls the member, anything else reads the
// member first); any other the value, or a function calling the member when it
// cannot be read without arguments. Returns false with the error pushed.
bool ReadMember(duk_context* ctx, duk_idx_t target, duk_idx_t key, HostTarget& state, Member& member) {
  if (member.function) {
    duk_push_heapptr(ctx, member.function);
    return true;
  }
  target = duk_normalize_index(ctx, target);
  key = duk_normalize_index(ctx, key);
  IDispatch* object = state.object;
  const DISPID id = member.id;
  const unsigned calledNames = ScriptHeap::From(ctx)->CalledNames();
  if (!member.value || member.calledNames != calledNames) {
    const bool called = InStashSet(ctx, kCalled, key);
    if (called && !InStashSet(ctx, kValued, key)) {
      PushBoundFunction(ctx, MethodCall, object, id, key);
      CacheMethod(ctx, target, key, member);
      return true;
    }
    if (called) {
      PushBoundFunction(ctx, MethodCall, object, id, key);
      duk_push_global_stash(ctx);
      duk_get_prop_string(ctx, -1, "MemberHandler");
      duk_remove(ctx, -2);
      duk_push_proxy(ctx, 0);
      CacheMethod(ctx, target, key, member);
      return true;
    }
    member.value = true;
    member.calledNames = calledNames;
  }
  HRESULT hr;
  if (ReadValue(ctx, object, key, id, &hr)) return true;
  if (hr != DISP_E_BADPARAMCOUNT && hr != DISP_E_PARAMNOTOPTIONAL && hr != DISP_E_MEMBERNOTFOUND)
    return false;
  duk_pop(ctx);
  PushBoundFunction(ctx, MethodCall, object, id, key);
  CacheMethod(ctx, target, key, member);
  return true;
}

bool WriteMember(duk_context* ctx, IDispatch* object, duk_idx_t key, DISPID id, duk_idx_t value) {
  std::wstring error;
  HRESULT hr = object ? CallHost(ctx, object, id, DISPATCH_PROPERTYPUT, value, 1, &error) : E_UNEXPECTED;
  if (SUCCEEDED(hr)) {
    duk_pop(ctx);
    return true;
  }
  PushScriptError(ctx, KeyText(ctx, key) + error);
  return false;
}

// Host members have names: neither symbols nor other values.
bool IsName(duk_context* ctx, duk_idx_t key) {
  return duk_get_type(ctx, key) == DUK_TYPE_STRING && !duk_is_symbol(ctx, key);
}

// Proxy traps: get (target, key, receiver), set (target, key, value,
// receiver), has (target, key), apply (target, this, arguments).

duk_ret_t TrapGet(duk_context* ctx) {
  if (!IsName(ctx, 1)) return 0;
  HostTarget* state = TargetState(ctx, 0);
  Member* member = FindMember(ctx, 0, state, 1);
  if (!member) {
    const char* key = duk_get_string(ctx, 1);
    if (std::strcmp(key, "valueOf") != 0 && std::strcmp(key, "toString") != 0) return 0;
    PushBoundFunction(ctx, DefaultValue, state ? state->object : nullptr, DISPID_VALUE, 1);
    return 1;
  }
  if (!ReadMember(ctx, 0, 1, *state, *member)) return duk_throw(ctx);
  return 1;
}

duk_ret_t TrapSet(duk_context* ctx) {
  if (!IsName(ctx, 1)) return Throw(ctx, L"host objects take names only");
  HostTarget* state = TargetState(ctx, 0);
  Member* member = FindMember(ctx, 0, state, 1);
  if (!member) {
    { PushScriptError(ctx, L"object has no member '" + KeyText(ctx, 1) + L"'"); }
    return duk_throw(ctx);
  }
  if (!WriteMember(ctx, state->object, 1, member->id, 2)) return duk_throw(ctx);
  duk_push_true(ctx);
  return 1;
}

duk_ret_t TrapHas(duk_context* ctx) {
  duk_push_boolean(ctx, IsName(ctx, 1) && FindMember(ctx, 0, TargetState(ctx, 0), 1) != nullptr);
  return 1;
}

// Calling a host object calls its default member (a collection's item).
duk_ret_t TrapApply(duk_context* ctx) {
  duk_idx_t count = static_cast<duk_idx_t>(duk_get_length(ctx, 2));
  duk_idx_t first = duk_get_top(ctx);
  for (duk_idx_t i = 0; i < count; ++i) duk_get_prop_index(ctx, 2, static_cast<duk_uarridx_t>(i));
  IDispatch* object = TargetObject(ctx, 0);
  bool failed = false;
  {
    std::wstring error;
    if (!object || FAILED(CallHost(ctx, object, DISPID_VALUE, DISPATCH_METHOD, first, count, &error))) {
      PushScriptError(ctx, L"default member" + error);
      failed = true;
    }
  }
  if (failed) return duk_throw(ctx);
  return 1;
}

// The finalizer of targets and bound functions.
duk_ret_t ReleaseHeld(duk_context* ctx) {
  if (HostTarget* state = TargetState(ctx, 0)) {
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, 0, kState);
    delete state;
  }
  if (IDispatch* object = HeldDispatch(ctx, 0)) {
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, 0, kDisp);
    object->Release();
  }
  ScriptHeap::From(ctx)->Last().Forget(duk_get_heapptr(ctx, 0));
  return 0;
}

duk_ret_t NotCalled(duk_context*) { return 0; }

// A target holding a reference to the object; callable, so that its proxy can be called.
void PushTarget(duk_context* ctx, IDispatch* object) {
  duk_push_c_function(ctx, NotCalled, 0);
  object->AddRef();
  duk_push_pointer(ctx, object);
  duk_put_prop_string(ctx, -2, kDisp);
  duk_push_bare_object(ctx);
  duk_put_prop_string(ctx, -2, kIds);
  duk_push_bare_object(ctx);
  duk_put_prop_string(ctx, -2, kMethods);
  auto* state = new HostTarget;
  state->object = object;
  state->generation = ScriptHeap::From(ctx)->UseGeneration();
  duk_push_pointer(ctx, state);
  duk_put_prop_string(ctx, -2, kState);
  SetReleasingFinalizer(ctx, -1);
}

// Global accessors of host members: getter () and setter (value).
// duktape passes accessors the key as an extra argument: it is dropped.
duk_ret_t GlobalGet(duk_context* ctx) {
  duk_set_top(ctx, 0);
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, kTarget);  // 1
  duk_get_prop_literal(ctx, -2, kName);    // 2
  duk_get_prop_literal(ctx, 0, kId);
  const DISPID id = duk_get_int(ctx, -1);
  duk_pop(ctx);
  HostTarget* state = TargetState(ctx, 1);
  Member* member = FindMember(ctx, 1, state, 2, &id);
  if (!member) return Throw(ctx, L"object released");
  if (!ReadMember(ctx, 1, 2, *state, *member)) return duk_throw(ctx);
  return 1;
}

duk_ret_t GlobalSet(duk_context* ctx) {
  duk_set_top(ctx, 1);
  duk_push_current_function(ctx);         // 1
  duk_get_prop_literal(ctx, 1, kTarget);  // 2
  duk_get_prop_literal(ctx, 1, kName);    // 3
  duk_get_prop_literal(ctx, 1, kId);
  DISPID id = duk_get_int(ctx, -1);
  duk_pop(ctx);
  if (!WriteMember(ctx, TargetObject(ctx, 2), 3, id, 0)) return duk_throw(ctx);
  return 0;
}

// Member references: a proxy over a bound MethodCall function. Traps get
// (function, key, receiver), set (function, key, value, receiver) and apply
// (function, this, arguments).
bool ReadReferenced(duk_context* ctx, duk_idx_t function) {
  function = duk_normalize_index(ctx, function);
  IDispatch* object = HeldDispatch(ctx, function);
  duk_get_prop_literal(ctx, function, kName);
  duk_idx_t name = duk_get_top_index(ctx);
  duk_get_prop_literal(ctx, function, kId);
  DISPID id = duk_get_int(ctx, -1);
  duk_pop(ctx);
  HRESULT hr;
  bool ok = ReadValue(ctx, object, name, id, &hr);
  duk_remove(ctx, name);
  return ok;
}

duk_ret_t ReferenceValue(duk_context* ctx) {
  duk_push_current_function(ctx);
  duk_get_prop_literal(ctx, -1, kTarget);
  if (!ReadReferenced(ctx, -1)) return duk_throw(ctx);
  return 1;
}

duk_ret_t ReferenceGet(duk_context* ctx) {
  if (!duk_is_string(ctx, 1) || duk_is_symbol(ctx, 1)) return 0;
  const char* key = duk_get_string(ctx, 1);
  if (std::strcmp(key, "valueOf") == 0 || std::strcmp(key, "toString") == 0) {
    duk_push_c_function(ctx, ReferenceValue, 0);
    duk_dup(ctx, 0);
    duk_put_prop_string(ctx, -2, kTarget);
    return 1;
  }
  if (!ReadReferenced(ctx, 0)) return duk_throw(ctx);
  duk_dup(ctx, 1);
  duk_get_prop(ctx, -2);
  return 1;
}

duk_ret_t ReferenceSet(duk_context* ctx) {
  if (!ReadReferenced(ctx, 0)) return duk_throw(ctx);
  duk_dup(ctx, 1);
  duk_dup(ctx, 2);
  duk_put_prop(ctx, -3);
  duk_push_true(ctx);
  return 1;
}

duk_ret_t ReferenceApply(duk_context* ctx) {
  duk_idx_t count = static_cast<duk_idx_t>(duk_get_length(ctx, 2));
  IDispatch* object = HeldDispatch(ctx, 0);
  duk_get_prop_literal(ctx, 0, kId);
  DISPID id = duk_get_int(ctx, -1);
  duk_pop(ctx);
  duk_idx_t first = duk_get_top(ctx);
  for (duk_idx_t i = 0; i < count; ++i) duk_get_prop_index(ctx, 2, static_cast<duk_uarridx_t>(i));
  bool failed = false;
  {
    std::wstring error;
    if (!object || FAILED(CallHost(ctx, object, id, DISPATCH_METHOD, first, count, &error))) {
      duk_get_prop_literal(ctx, 0, kName);
      std::wstring name = ScriptValueText(ctx, -1);
      duk_pop(ctx);
      PushScriptError(ctx, name + (object ? error : L": object released"));
      failed = true;
    }
  }
  if (failed) return duk_throw(ctx);
  return 1;
}

}  // namespace

void InstallHostBridge(duk_context* ctx) {
  duk_push_global_stash(ctx);
  duk_push_bare_object(ctx);
  duk_push_c_function(ctx, TrapGet, 3);
  duk_put_prop_string(ctx, -2, "get");
  duk_push_c_function(ctx, TrapSet, 4);
  duk_put_prop_string(ctx, -2, "set");
  duk_push_c_function(ctx, TrapHas, 2);
  duk_put_prop_string(ctx, -2, "has");
  duk_push_c_function(ctx, TrapApply, 3);
  duk_put_prop_string(ctx, -2, "apply");
  duk_put_prop_string(ctx, -2, "HostHandler");
  duk_push_bare_object(ctx);
  duk_push_c_function(ctx, ReferenceGet, 3);
  duk_put_prop_string(ctx, -2, "get");
  duk_push_c_function(ctx, ReferenceSet, 4);
  duk_put_prop_string(ctx, -2, "set");
  duk_push_c_function(ctx, ReferenceApply, 3);
  duk_put_prop_string(ctx, -2, "apply");
  duk_put_prop_string(ctx, -2, "MemberHandler");
  duk_push_bare_object(ctx);
  duk_put_prop_string(ctx, -2, kCalled);
  duk_push_bare_object(ctx);
  duk_put_prop_string(ctx, -2, kValued);
  duk_push_c_function(ctx, ReleaseHeld, 1);
  duk_put_prop_string(ctx, -2, kReleaseHeld);
  duk_pop(ctx);
}

void PushHostObject(duk_context* ctx, IDispatch* object) {
  if (!object) {
    duk_push_null(ctx);
    return;
  }
  PushTarget(ctx, object);
  duk_push_global_stash(ctx);
  duk_get_prop_string(ctx, -1, "HostHandler");
  duk_remove(ctx, -2);
  duk_push_proxy(ctx, 0);
}

IDispatch* HostObjectAt(duk_context* ctx, duk_idx_t index) {
  return duk_is_function(ctx, index) ? HeldDispatch(ctx, index) : nullptr;
}

void MarkNameUse(duk_context* ctx, const std::string& name, bool called) {
  duk_push_global_stash(ctx);
  if (called) {
    duk_get_prop_literal(ctx, -1, kCalled);
    duk_push_lstring(ctx, name.data(), name.size());
    if (!duk_has_prop(ctx, -2)) ScriptHeap::From(ctx)->AddCalledName();
    duk_pop(ctx);
  } else {
    duk_get_prop_literal(ctx, -1, kCalled);
    duk_get_prop_literal(ctx, -2, kValued);
    duk_push_lstring(ctx, name.data(), name.size());
    duk_dup_top(ctx);
    const bool wasCalled = duk_has_prop(ctx, -4);
    const bool wasValued = duk_has_prop(ctx, -2);
    if (wasCalled && !wasValued) ScriptHeap::From(ctx)->NextUseGeneration();
    duk_pop_2(ctx);
  }
  duk_get_prop_string(ctx, -1, called ? kCalled : kValued);
  duk_push_lstring(ctx, name.data(), name.size());
  duk_push_true(ctx);
  duk_put_prop(ctx, -3);
  duk_pop_2(ctx);
}

void DefineHostGlobal(duk_context* ctx, IDispatch* object, DISPID id, const std::string& name, bool direct) {
  duk_push_global_object(ctx);
  duk_push_lstring(ctx, name.data(), name.size());
  duk_idx_t key = duk_get_top_index(ctx);
  PushTarget(ctx, object);
  duk_idx_t target = duk_get_top_index(ctx);
  if (direct) {
    // Only ever called: the global is the calling function itself.
    PushBoundFunction(ctx, MethodCall, object, id, key);
    duk_remove(ctx, target);
    duk_def_prop(ctx, -3,
                 DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_CLEAR_WRITABLE | DUK_DEFPROP_SET_CONFIGURABLE |
                     DUK_DEFPROP_CLEAR_ENUMERABLE);
  } else {
    PushAccessor(ctx, GlobalGet, target, id, key);
    PushAccessor(ctx, GlobalSet, target, id, key);
    duk_remove(ctx, target);
    duk_def_prop(ctx, -4,
                 DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_CONFIGURABLE |
                     DUK_DEFPROP_CLEAR_ENUMERABLE);
  }
  duk_pop(ctx);
}
