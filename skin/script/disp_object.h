// The base of every object scripts can touch: its type name (the member
// "type"), its place in the list of live objects, the handlers it keeps
// (script functions such as onclick and onload) and how it fires them, and
// how a member that touches a window is carried to the thread that owns it.
//
// Lifetime: an object starts with one reference, its owner's (a panel, a
// proxy, an element instance). Scripts and hosts add their own. When the
// owner goes it closes the object: the object forgets its owner and its
// handlers, drops the owner's reference and is freed as soon as no script
// holds it. FreeAllObjects at engine stop frees whatever is left.
//
// Threads: scripts may run on a worker thread (an asynchronous procedure
// call). A member that touches a window, a proxy, an element tree or a
// control runs its work through OnUIThread, which carries it to the thread
// that owns the object's window and waits for it there; a member of an
// object whose owner is gone gives the empty value of its type.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/win/types.h"
#include "skin/script/qv_dispatch.h"
#include "skin/toolkit/qv_ref_ptr.h"
#include "skin/toolkit/qv_string.h"

class CQVSDispObject;

// A script function kept by an object (onclick, onload, a timer callback).
// Storing one takes a reference and releases the one held before; reading
// gives it with a reference added for the caller.
class CQVSScriptHandler {
 public:
  CQVSScriptHandler() = default;
  CQVSScriptHandler(const CQVSScriptHandler&) = delete;
  CQVSScriptHandler& operator=(const CQVSScriptHandler&) = delete;

  // Null empties the holder.
  void Set(IDispatch* handler);
  void Clear() { Set(nullptr); }
  // The handler with a reference added, or null.
  IDispatch* Get() const;
  BOOL IsSet() const { return m_pHandler != nullptr; }

 private:
  QvRefPtr<IDispatch> m_pHandler;
};

// One member call carried to the thread that owns a window: its name (for
// the log), the work, and whether the work ran there.
class CQVSDispMethod {
 public:
  explicit CQVSDispMethod(const wchar_t* name, BOOL deleteAfterRun = TRUE);
  virtual ~CQVSDispMethod() = default;

  CQVString m_strName;
  std::vector<CQVString> m_params;
  BOOL m_bDelete;  // a posted record: the receiver deletes it after running it
  LRESULT m_lResult = 0;
  std::function<void()> m_body;  // the member's work; empty for a named-only call
  BOOL m_bRan = FALSE;           // set on the window's thread once the work ran
};

class CQVSDispObject : public CQVDispatchTarget {
  QV_DECLARE_DISPATCH_MAP()

 public:
  ~CQVSDispObject() override;

  // Used in log lines.
  virtual const wchar_t* GetObjectName() const { return GetTypeName(); }
  // The owner lets go: the object forgets it (overrides clear their owner
  // pointer and handlers, then call this), drops the owner's reference and is
  // freed when that was the last one.
  virtual void Close();
  virtual const wchar_t* GetTypeName() const { return L"skinobj"; }
  // Runs a carried call on the window's thread: a call with work runs it
  // (0); a call without is unknown here (logged, QVS_E_NOTSUPPORTED).
  virtual int ExecuteUIMethod(CQVSDispMethod* method);

  // Calls the handler with this object as its one argument; failures are
  // logged under the name ("invoke %s failed:...") with the engine's error.
  void FireDispatch(const wchar_t* name, const CQVSScriptHandler& handler);

  // The id QVS_MSG_EXECSCRIPT carries; never reused.
  UINT GetDispId() const { return m_nDispId; }
  BOOL IsClosed() const { return m_bAutoDelete; }
  // The live object of an id, or null.
  static CQVSDispObject* FindObject(UINT id);
  // Frees every live object, oldest first, logging each with its count.
  static void FreeAllObjects();
  static size_t GetLiveCount();

  // Runs the call on the thread (at once on it) and waits; TRUE when the
  // work ran, FALSE when the thread ended or this object went first.
  BOOL SendUIMethod(DWORD threadId, CQVSDispMethod* method);

  // The thread that serves this object's members: the one that made it (the
  // owner's window thread: objects are made there).
  DWORD GetUIThread() const { return m_dwUIThread; }

 protected:
  CQVSDispObject();

  // Runs work on the object's thread and returns its result; `empty` when
  // the work could not run there (thread gone). The name
  // is the carried call's, for the log ("UISetWindowPos", ...).
  template <class R, class F>
  R OnUIThread(const wchar_t* name, R empty, F&& work) {
    R result = empty;
    RunOnUIThread(name, [&] { result = work(); });
    return result;
  }
  template <class F>
  void OnUIThread(const wchar_t* name, F&& work) {
    RunOnUIThread(name, std::function<void()>(std::forward<F>(work)));
  }
  BOOL RunOnUIThread(const wchar_t* name, const std::function<void()>& work);

 private:
  UINT m_nDispId;
  const DWORD m_dwUIThread;

  // The member "type": the type name; writes change nothing.
  BSTR JSGetType();
  void JSSetType(BSTR value);
};

// The owner's reference on a script object, let go by closing the object.
struct CQVSDispObjectCloser {
  void operator()(CQVSDispObject* object) const { object->Close(); }
};
template <class T>
using QvsOwnedDispObject = std::unique_ptr<T, CQVSDispObjectCloser>;

// Helpers for members: a new string for a text (null gives an empty
// string), and an object's IDispatch with a reference for the caller (null
// stays null).
BSTR QvsDispString(const wchar_t* text);
IDispatch* QvsDispObjectRef(CQVSDispObject* object);
