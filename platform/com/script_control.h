// The script control: JScript run in-process on duktape, for hosts that give
// scripts their automation objects and call the functions the scripts define.
//
// Scripts see only the objects given with AddObject and the language's own
// built-ins: there is no file, process, network or module access and no
// object factory. A host object reaches scripts as a proxy whose reads,
// writes and calls go through its IDispatch; with addMembers its members are
// also global names.
//
// One thread at a time is inside a control; no lock is held while a script
// runs or calls its host, and the thread inside may call back into the
// control at once (a host call that runs another procedure). Calls from
// another thread meanwhile never wait for that thread's script:
// - Run, and calls and property writes of a script object the host holds,
//   are held back: they return S_FALSE with an empty result at once and run,
//   with copies of their arguments and in the order they came, when the
//   thread inside leaves its outermost call. A held-back Run that fails
//   records its error as any Run does. What is still held back when the
//   control goes is dropped (its arguments released).
// - Calls that must answer now (AddCode, AddObject, get_Procedures, the
//   AllowUI and Language properties, the Error object, a script object's
//   property reads) wait until the control is free, handling the calling
//   thread's messages meanwhile, so a thread the script's host waits on keeps
//   serving it. A script object's GetIDsOfNames never waits.
//
// A script error (syntax or run time) makes the call fail with
// DISP_E_EXCEPTION and is kept in the Error object until it is cleared or
// replaced.
#pragma once

#include "platform/com/automation.h"
#include "platform/com/safearray.h"

// The class id under which the script control is created.
extern const CLSID CLSID_ScriptControl;

// The last script error: the description, the source line it lies in and its
// 1-based line number (0 when unknown). Clear empties all three.
struct IScriptError : IUnknown {
  virtual HRESULT get_Description(BSTR* text) = 0;
  virtual HRESULT get_Text(BSTR* text) = 0;
  virtual HRESULT get_Line(LONG* line) = 0;
  virtual HRESULT Clear() = 0;

 protected:
  ~IScriptError() = default;
};

struct IScriptProcedure : IUnknown {
  virtual HRESULT get_Name(BSTR* name) = 0;

 protected:
  ~IScriptProcedure() = default;
};

// The global functions the added code defines, in the order they were
// defined; items are numbered from 1 (a VT_I4 or a text index).
struct IScriptProcedureCollection : IUnknown {
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Item(VARIANT index, IScriptProcedure** procedure) = 0;

 protected:
  ~IScriptProcedureCollection() = default;
};

struct IScriptControl : IUnknown {
  virtual HRESULT put_AllowUI(VARIANT_BOOL allow) = 0;
  virtual HRESULT get_AllowUI(VARIANT_BOOL* allow) = 0;
  // "JScript" (any case) is the one language; anything else is E_INVALIDARG.
  // Code, objects and calls wait for it: before, they give E_UNEXPECTED.
  virtual HRESULT put_Language(BSTR language) = 0;
  virtual HRESULT get_Language(BSTR* language) = 0;
  // The object becomes the global name; the control holds a reference to it.
  virtual HRESULT AddObject(BSTR name, IDispatch* object, VARIANT_BOOL addMembers) = 0;
  // Compiles and runs the code as global code.
  virtual HRESULT AddCode(BSTR code) = 0;
  // Calls the global function with the array's elements as its arguments (a
  // null array or pointer: none). The result, owned by the caller, may be null.
  // S_FALSE with an empty result: held back while another thread is inside.
  virtual HRESULT Run(BSTR procedureName, SAFEARRAY** parameters, VARIANT* result) = 0;
  virtual HRESULT get_Procedures(IScriptProcedureCollection** procedures) = 0;
  virtual HRESULT get_Error(IScriptError** error) = 0;

 protected:
  ~IScriptControl() = default;
};

// Creates a script control (the caller owns the one reference):
// REGDB_E_CLASSNOTREG for another class id, E_OUTOFMEMORY when no script heap
// can be made.
HRESULT CreateScriptControl(REFCLSID clsid, IScriptControl** control);

#ifndef REGDB_E_CLASSNOTREG
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#endif
