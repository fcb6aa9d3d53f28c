// Inside the script control: the duktape heap with its entry gate, and the
// bridges between duktape values and VARIANTs, host objects and script objects.
//
// The gate lets one thread at a time inside the heap (only that thread
// touches the duk_context); the thread inside may enter again at once (a host
// call that calls back into a script). No lock is held while script code or
// the host runs: the gate's own small mutex guards only who is inside and the
// queue. An entry from another thread meanwhile is either held back (queued
// with copies of what it needs and run, in arrival order, by the thread
// inside when its outermost entry leaves) or, when it must answer now, waits
// for the heap while the waiting thread keeps handling its messages, so a
// thread the script's host waits on keeps serving it.
//
// duktape reports errors by longjmp, which skips C++ destructors: native
// functions here finish their C++ work in an inner scope and only then throw,
// and calls from C++ into the heap go through protected calls.
#pragma once

#include <duktape.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/automation.h"

// A call held back for the thread inside the heap: Run does it there.
// Dropping it unrun frees what it holds.
class HeldWork {
 public:
  virtual ~HeldWork() = default;
  virtual void Run() = 0;
};

// Copies of call arguments, owned (cleared when it goes).
class VariantCopies {
 public:
  VariantCopies() = default;
  VariantCopies(const VariantCopies&) = delete;
  VariantCopies& operator=(const VariantCopies&) = delete;
  ~VariantCopies();
  // A by-reference value is copied as the value it points to: the caller's
  // variable may be gone when a held call runs. A value that cannot be
  // copied is kept as empty, in its place.
  void Append(const VARIANT& value);
  std::vector<VARIANT>& Values() { return m_values; }

 private:
  std::vector<VARIANT> m_values;
};

class ScriptHeap : public std::enable_shared_from_this<ScriptHeap> {
 public:
  class Entry;

  // A heap with the built-ins a skin script may use and nothing else.
  static std::shared_ptr<ScriptHeap> Create();
  ~ScriptHeap();
  ScriptHeap(const ScriptHeap&) = delete;
  ScriptHeap& operator=(const ScriptHeap&) = delete;

  // Null once closed. Use it only from inside (an Entry).
  duk_context* Context() const { return m_ctx; }
  // Drops the held-back work, then, inside, destroys the heap: its finalizers
  // release the host objects it holds, so references between host and script
  // objects cannot keep it alive. Held-back entries are refused from then on.
  void Close();

  static ScriptHeap* From(duk_context* ctx);

  // Changes when a name the code only called is used otherwise: host objects
  // then drop the functions they cached for their members.
  unsigned UseGeneration() const { return m_useGeneration; }
  void NextUseGeneration() { ++m_useGeneration; }
  // Counts the names the code calls: a name newly called turns reads of
  // host members by that name from values into functions.
  unsigned CalledNames() const { return m_calledNames; }
  void AddCalledName() { ++m_calledNames; }

  // The native side of the host target and of the bound host function read
  // last, by their heap pointers: a script calling one member over and over
  // finds them without property look-ups. An object is forgotten when it is
  // finalized, all of them when the heap closes.
  struct LastHost {
    void* target = nullptr;
    void* targetState = nullptr;
    void* function = nullptr;
    IDispatch* functionObject = nullptr;
    void Forget(void* object) {
      if (target == object) target = targetState = nullptr;
      if (function == object) {
        function = nullptr;
        functionObject = nullptr;
      }
    }
  };
  LastHost& Last() { return m_last; }

 private:
  enum class Admission { kInside, kHeld, kClosed };

  ScriptHeap();
  // With m_gate held: enters when no other thread is inside.
  bool TakeLocked(std::thread::id self);
  Admission EnterOrHold(std::unique_ptr<HeldWork>& work);
  void WaitToEnter();
  void Leave();

  duk_context* m_ctx = nullptr;
  unsigned m_useGeneration = 0;
  unsigned m_calledNames = 0;
  LastHost m_last;

  std::mutex m_gate;  // guards the members below; never held while script or host code runs
  std::thread::id m_owner;
  unsigned m_depth = 0;
  std::deque<std::unique_ptr<HeldWork>> m_held;
  bool m_closed = false;
  unsigned m_waiters = 0;
  HANDLE m_freed = nullptr;  // manual reset: set when the heap became free while someone waited
  bool m_freedSet = false;
};

// The calling thread inside the heap while it lives.
class ScriptHeap::Entry {
 public:
  // For calls that must answer now: waits until no other thread is inside,
  // handling the calling thread's messages meanwhile.
  explicit Entry(ScriptHeap& heap);
  // For calls that may be held back: enters at once when no other thread is
  // inside; otherwise the work moves into the queue (Held), or, once the heap
  // is closed, stays with the caller (neither Inside nor Held).
  template <class Work>
  Entry(ScriptHeap& heap, std::unique_ptr<Work>& work) : m_heap(heap), m_keep(heap.weak_from_this().lock()) {
    std::unique_ptr<HeldWork> held(work.release());
    m_admission = heap.EnterOrHold(held);
    work.reset(static_cast<Work*>(held.release()));
  }
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  bool Inside() const { return m_admission == Admission::kInside; }
  bool Held() const { return m_admission == Admission::kHeld; }

 private:
  ScriptHeap& m_heap;
  // Held-back work run on leaving may drop the last other owner of the heap.
  std::shared_ptr<ScriptHeap> m_keep;
  Admission m_admission = Admission::kInside;
};

// Text: duktape keeps CESU-8 (characters beyond the BMP as surrogate pairs,
// as the language sees them).
std::string ToScriptText(const wchar_t* text, size_t length);
std::wstring FromScriptText(const char* text, size_t length);
void PushScriptText(duk_context* ctx, const wchar_t* text, size_t length);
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
// A script object of this heap handed back by the host is pushed as itself
// (the same function, not a proxy of it); false, pushing nothing, for any
// other object. Call inside a protected call.
bool PushOwnScriptObject(duk_context* ctx, IDispatch* object);

// Pushes an Error whose line and file are those of the script code that made
// the current native call, so the control reports the script's line.
void PushScriptError(duk_context* ctx, const std::wstring& message);

// Prepares a new heap for host objects (their shared proxy handler).
void InstallHostBridge(duk_context* ctx);
