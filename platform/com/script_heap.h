// Inside the script control: the duktape heap with its lock, and the bridges
// between duktape values and VARIANTs, host objects and script objects.
//
// duktape reports errors by longjmp, which skips C++ destructors: native
// functions here finish their C++ work in an inner scope and only then throw,
// and calls from C++ into the heap go through protected calls.
#pragma once

#include <duktape.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/com/automation.h"

class ScriptHeap : public std::enable_shared_from_this<ScriptHeap> {
 public:
  // A heap with the built-ins a skin script may use and nothing else.
  static std::shared_ptr<ScriptHeap> Create();
  ~ScriptHeap();
  ScriptHeap(const ScriptHeap&) = delete;
  ScriptHeap& operator=(const ScriptHeap&) = delete;

  std::recursive_mutex& Lock() { return m_lock; }
  // Null once closed. Use it only with the lock held.
  duk_context* Context() const { return m_ctx; }
  // Destroys the heap now: its finalizers release the host objects it holds,
  // so references between host and script objects cannot keep it alive.
  void Close();

  static ScriptHeap* From(duk_context* ctx);

  // Changes when a name the code only called is used otherwise: host objects
  // then drop the functions they cached for their members.
  unsigned UseGeneration() const { return m_useGeneration; }
  void NextUseGeneration() { ++m_useGeneration; }

 private:
  ScriptHeap() = default;
  std::recursive_mutex m_lock;
  duk_context* m_ctx = nullptr;
  unsigned m_useGeneration = 0;
};

// Text: duktape keeps CESU-8 (characters beyond the BMP as surrogate pairs,
// as the language sees them).
std::string ToScriptText(const wchar_t* text, size_t length);
std::wstring FromScriptText(const char* text, size_t length);
void PushScriptText(duk_context* ctx, const std::wstring& text);
// The value at index as text (ToString without calling script code for objects).
std::wstring ScriptValueText(duk_context* ctx, duk_idx_t index);

// VARIANT -> script value. A dispatch object becomes a host proxy.
void PushVariant(duk_context* ctx, const VARIANT& value);
// Script value -> VARIANT (owned by the caller): numbers become VT_I4 when
// whole and in range, else VT_R8; dates VT_DATE; host proxies their
// IDispatch; other objects and functions an IDispatch over the script object.
HRESULT ReadVariant(duk_context* ctx, duk_idx_t index, VARIANT* out);

// Host objects.
void PushHostObject(duk_context* ctx, IDispatch* object);
// The IDispatch behind a host proxy at index (no reference added), or null.
IDispatch* HostObjectAt(duk_context* ctx, duk_idx_t index);
// Defines the global name as an accessor of the host member (reads, writes
// and calls as through a proxy), or, direct, as a function calling it (for
// names the code only calls). Call inside a protected call.
void DefineHostGlobal(duk_context* ctx, IDispatch* object, DISPID id, const std::string& name, bool direct);

// How the code uses a name: called (followed by '(') or otherwise. A host
// member whose name is called gives a function calling it, so members taking
// no arguments can be called; one also used otherwise gives a reference that
// calls the member when called and reads it first for anything else. Call
// inside a protected call.
void MarkNameUse(duk_context* ctx, const std::string& name, bool called);

// Script objects as IDispatch (a new reference), for objects and functions
// handed to the host.
IDispatch* NewScriptObjectDispatch(duk_context* ctx, duk_idx_t index);

// Pushes an Error whose line and file are those of the script code that made
// the current native call, so the control reports the script's line.
void PushScriptError(duk_context* ctx, const std::wstring& message);

// Prepares a new heap for host objects (their shared proxy handler).
void InstallHostBridge(duk_context* ctx);
