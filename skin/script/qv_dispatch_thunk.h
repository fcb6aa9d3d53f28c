// How dispatch map entries reach typed member functions and variables.
//
// Invoke converts each argument to the parameter's type code and leaves it in
// a QvDispArg; a thunk made from the member function reads the slots as the
// function's C++ parameter types, calls it and leaves its result in a slot.
// The map macros check at compile time that a function's signature (or a
// variable's type) is the one its entry's type codes describe, so a slot is
// always read as the type it was written with.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/com/automation.h"
#include "skin/toolkit/qv_string.h"

class CQVDispatchTarget;

// One argument or result between its VARIANT and the member function.
union QvDispArg {
  SHORT iVal;
  LONG lVal;  // also VT_ERROR and VT_BOOL (as 1 or 0)
  ULONG ulVal;
  FLOAT fltVal;
  DOUBLE dblVal;  // also VT_DATE
  CY cyVal;
  BYTE bVal;
  void* byref;     // texts, interfaces, VARIANT pointers and by-reference parameters
  VARIANT varVal;  // a VT_VARIANT result, owned by the slot's reader
};

// Calls a member (or, for an entry's change notification, one without
// parameters); result is null for functions without a result.
typedef void (*QVDISPFUNC)(CQVDispatchTarget* target, const QvDispArg* args, QvDispArg* result);
// The address of a variable-backed property inside the target.
typedef void* (*QVDISPMEMBER)(CQVDispatchTarget* target);

// The parameter-string byte where the optional (named) parameters begin.
#define QVDISP_OPTIONAL_MARKER 0xFF

// The type code a parameter-string byte stands for: bit 0x40 means by reference.
constexpr VARTYPE QvDispParamType(unsigned char code) {
  return (code & 0x40) ? static_cast<VARTYPE>(VT_BYREF | (code & ~0x40)) : code;
}

namespace qvdisp {

template <class T, class U>
constexpr bool kIs = std::is_same_v<std::remove_cv_t<T>, U>;

static_assert(std::is_same_v<LONG, BOOL> && std::is_same_v<LONG, SCODE>,
              "VT_I4, VT_BOOL and VT_ERROR share the 32-bit slot");

// Whether a C++ parameter type receives the slot written for a type code.
template <class T>
constexpr bool Receives(VARTYPE vt) {
  if constexpr (kIs<T, SHORT>) return vt == VT_I2;
  if constexpr (kIs<T, LONG>) return vt == VT_I4 || vt == VT_ERROR || vt == VT_BOOL;
  if constexpr (kIs<T, ULONG>) return vt == VT_UI4;
  if constexpr (kIs<T, FLOAT>) return vt == VT_R4;
  if constexpr (kIs<T, DOUBLE>) return vt == VT_R8 || vt == VT_DATE;
  if constexpr (kIs<T, CY>) return vt == VT_CY;
  if constexpr (kIs<T, BYTE>) return vt == VT_UI1;
  if constexpr (kIs<T, const wchar_t*> || kIs<T, wchar_t*>) return vt == VT_BSTR;
  if constexpr (kIs<T, IDispatch*>) return vt == VT_DISPATCH;
  if constexpr (kIs<T, IUnknown*>) return vt == VT_UNKNOWN;
  if constexpr (kIs<T, VARIANT*> || kIs<T, const VARIANT*>)
    return vt == VT_VARIANT || vt == (VT_VARIANT | VT_BYREF);
  if constexpr (kIs<T, SHORT*>) return vt == (VT_I2 | VT_BYREF);
  if constexpr (kIs<T, LONG*>)
    return vt == (VT_I4 | VT_BYREF) || vt == (VT_ERROR | VT_BYREF) || vt == (VT_BOOL | VT_BYREF);
  if constexpr (kIs<T, FLOAT*>) return vt == (VT_R4 | VT_BYREF);
  if constexpr (kIs<T, DOUBLE*>) return vt == (VT_R8 | VT_BYREF) || vt == (VT_DATE | VT_BYREF);
  if constexpr (kIs<T, CY*>) return vt == (VT_CY | VT_BYREF);
  if constexpr (kIs<T, BYTE*>) return vt == (VT_UI1 | VT_BYREF);
  if constexpr (kIs<T, BSTR*>) return vt == (VT_BSTR | VT_BYREF);
  if constexpr (kIs<T, IDispatch**>) return vt == (VT_DISPATCH | VT_BYREF);
  if constexpr (kIs<T, IUnknown**>) return vt == (VT_UNKNOWN | VT_BYREF);
  return false;
}

// Whether a C++ result type is what the entry's result type code promises.
// A returned BSTR or interface reference passes to the caller.
template <class R>
constexpr bool Returns(VARTYPE vt) {
  if constexpr (std::is_void_v<R>) return vt == VT_EMPTY;
  if constexpr (kIs<R, BSTR>) return vt == VT_BSTR;
  if constexpr (kIs<R, VARIANT>) return vt == VT_VARIANT;
  if constexpr (!std::is_void_v<R> && !kIs<R, BSTR> && !kIs<R, VARIANT> && !std::is_pointer_v<R>)
    return Receives<R>(vt);
  if constexpr (kIs<R, IDispatch*>) return vt == VT_DISPATCH;
  if constexpr (kIs<R, IUnknown*>) return vt == VT_UNKNOWN;
  return false;
}

// Whether a member variable can back a property of the type code.
template <class T>
constexpr bool Holds(VARTYPE vt) {
  if constexpr (kIs<T, CQVString>) return vt == VT_BSTR;
  if constexpr (kIs<T, VARIANT>) return vt == VT_VARIANT;
  if constexpr (kIs<T, IDispatch*>) return vt == VT_DISPATCH;
  if constexpr (kIs<T, IUnknown*>) return vt == VT_UNKNOWN;
  if constexpr (!kIs<T, CQVString> && !kIs<T, VARIANT> && !std::is_pointer_v<T>) return Receives<T>(vt);
  return false;
}

template <class R, class... P>
consteval bool SignatureMatches(const char* params, VARTYPE value, VARTYPE result) {
  VARTYPE codes[sizeof...(P) + 1] = {};
  std::size_t n = 0;
  for (const char* p = params; p && *p; ++p) {
    auto code = static_cast<unsigned char>(*p);
    if (code == QVDISP_OPTIONAL_MARKER) continue;
    if (n == sizeof...(P)) return false;
    codes[n++] = QvDispParamType(code);
  }
  if (value != VT_EMPTY) {
    if (n == sizeof...(P)) return false;
    codes[n++] = value;
  }
  if (n != sizeof...(P)) return false;
  if constexpr (sizeof...(P) == 0) {
    return Returns<R>(result);
  } else {
    std::size_t i = 0;
    bool ok = true;
    ((ok = ok && Receives<P>(codes[i++])), ...);
    return ok && Returns<R>(result);
  }
}

template <class T>
T ReadSlot(const QvDispArg& a) {
  if constexpr (std::is_pointer_v<T>)
    return static_cast<T>(a.byref);
  else if constexpr (kIs<T, SHORT>)
    return a.iVal;
  else if constexpr (kIs<T, LONG>)
    return a.lVal;
  else if constexpr (kIs<T, ULONG>)
    return a.ulVal;
  else if constexpr (kIs<T, FLOAT>)
    return a.fltVal;
  else if constexpr (kIs<T, DOUBLE>)
    return a.dblVal;
  else if constexpr (kIs<T, CY>)
    return a.cyVal;
  else
    return a.bVal;
}

template <class R>
void WriteSlot(QvDispArg& a, R r) {
  if constexpr (std::is_pointer_v<R>)
    a.byref = const_cast<void*>(static_cast<const void*>(r));
  else if constexpr (kIs<R, VARIANT>)
    a.varVal = r;
  else if constexpr (kIs<R, SHORT>)
    a.iVal = r;
  else if constexpr (kIs<R, LONG>)
    a.lVal = r;
  else if constexpr (kIs<R, ULONG>)
    a.ulVal = r;
  else if constexpr (kIs<R, FLOAT>)
    a.fltVal = r;
  else if constexpr (kIs<R, DOUBLE>)
    a.dblVal = r;
  else if constexpr (kIs<R, CY>)
    a.cyVal = r;
  else
    a.bVal = r;
}

template <class C, class R, class... P, class F, std::size_t... I>
void CallWith(C* self, F fn, const QvDispArg* args, QvDispArg* result, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (self->*fn)(ReadSlot<P>(args[I])...);
  } else {
    R r = (self->*fn)(ReadSlot<P>(args[I])...);
    if (result)
      WriteSlot<R>(*result, r);
    else if constexpr (kIs<R, VARIANT>)
      VariantClear(&r);  // defensive: Invoke always asks for a result it frees
  }
}

template <auto Fn>
struct Thunk;

template <class C, class R, class... P, R (C::*Fn)(P...)>
struct Thunk<Fn> {
  static consteval bool Matches(const char* params, VARTYPE value, VARTYPE result) {
    return SignatureMatches<R, P...>(params, value, result);
  }
  static void Call(CQVDispatchTarget* target, const QvDispArg* args, QvDispArg* result) {
    CallWith<C, R, P...>(static_cast<C*>(target), Fn, args, result, std::index_sequence_for<P...>{});
  }
};

template <class C, class R, class... P, R (C::*Fn)(P...) const>
struct Thunk<Fn> {
  static consteval bool Matches(const char* params, VARTYPE value, VARTYPE result) {
    return SignatureMatches<R, P...>(params, value, result);
  }
  static void Call(CQVDispatchTarget* target, const QvDispArg* args, QvDispArg* result) {
    CallWith<const C, R, P...>(static_cast<const C*>(target), Fn, args, result,
                               std::index_sequence_for<P...>{});
  }
};

template <auto M>
struct MemberThunk;

template <class C, class T, T C::*M>
struct MemberThunk<M> {
  static constexpr bool Matches(VARTYPE vt) { return Holds<T>(vt); }
  static void* Address(CQVDispatchTarget* target) { return &(static_cast<C*>(target)->*M); }
};

// Compile-time checked thunks for the map macros: a mismatch stops the build.
template <auto Fn>
consteval QVDISPFUNC Function(const char* params, VARTYPE result) {
  if (!Thunk<Fn>::Matches(params, VT_EMPTY, result)) throw "dispatch entry does not match its function";
  return &Thunk<Fn>::Call;
}

// A property write: the entry's parameters followed by the value.
template <auto Fn>
consteval QVDISPFUNC Setter(const char* params, VARTYPE value) {
  if (!Thunk<Fn>::Matches(params, value, VT_EMPTY)) throw "dispatch entry does not match its set function";
  return &Thunk<Fn>::Call;
}

template <auto Fn>
consteval QVDISPFUNC Notify() {
  if (!Thunk<Fn>::Matches(nullptr, VT_EMPTY, VT_EMPTY)) throw "a change notification takes nothing";
  return &Thunk<Fn>::Call;
}

template <auto M>
consteval QVDISPMEMBER Member(VARTYPE vt) {
  if (!MemberThunk<M>::Matches(vt)) throw "dispatch entry does not match its variable";
  return &MemberThunk<M>::Address;
}

}  // namespace qvdisp
