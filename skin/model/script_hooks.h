// How the floors below scripting reach it: the process-wide script engine
// (none until scripting starts) and the hooks that make, fire and close the
// script objects of element instances, proxies, panels and controls.
// Scripting fills the hooks when the library loads; until then every hook
// does nothing and makes no object.
#pragma once

#include <cstdarg>
#include <memory>

#include "platform/win/stream.h"
#include "skin/model/skin_types.h"

class CQVSDispMethod;
class CQVSDispElementInst;
class CQVSDispPxy;
class CQVSDispWindow;
class CQVSDrawElementInst;
class CQVSWndPxy;
class CQVSWndPanel;

class CQVSScriptEngine {
 public:
  virtual ~CQVSScriptEngine() = default;
  // 0 when the UTF-8 script of the stream was added; 15 when the stream cannot be
  // read, 27 without a script control, 28 when the engine refuses the script.
  virtual int AddScript(IStream* stream) = 0;
  // 0 when the text was added; 27 without a script control, 28 when refused.
  virtual int AddScript(const wchar_t* text) = 0;
  // 0 when the script file (relative to the program folder unless it starts
  // with '/') was added; 27 without a script control, 28 when refused.
  virtual int AddScriptFile(const wchar_t* file) = 0;

  // Calls the script procedure (its name compared exactly) on this thread.
  // The arguments are described by the type string, one VARIANT type code per
  // argument; the window's script object goes first when the window is
  // skinned. 0 whether or not the procedure ran (a failure is logged); 27
  // without a script control; 10 for a type byte the string may not hold.
  virtual int SyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) = 0;
  // As SyncExecuteMethodV, run on a worker thread while this thread keeps
  // handling its messages; returns when the procedure has ended.
  virtual int AsyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) = 0;
  int SyncExecuteMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...);
  // The script control's last error text; empty without a control.
  virtual const wchar_t* GetScriptError() = 0;

  // The running engine, or null; set by the scripting subsystem when it starts.
  static CQVSScriptEngine* Get();
  static void Set(CQVSScriptEngine* engine);
};

// The kinds of things that have a script object. An element kind's owner is
// a CQVSDrawElementInst; a proxy kind's owner is the CQVSWndPxy of the class
// named, which scripting's maker casts back to it.
// The owner's hold on its script object: the object counts the scripts'
// references itself, and the owner's own one is let go by closing the object
// (CQVSScriptHooks::CloseObject), after which the last script reference frees
// it. An owner whose object is freed under it (engine stop) releases the
// pointer without closing.
struct QvsScriptObjectCloser {
  template <class T>
  void operator()(T* object) const;
};
template <class T>
using QvsScriptObjectPtr = std::unique_ptr<T, QvsScriptObjectCloser>;

enum class QvsScriptKind {
  kElement,
  kTextElement,
  kGroupElement,
  kGridLayout,
  kMutexLayout,
  kCtrlElement,
  kProxy,         // CQVSWndPxy
  kWindowless,    // CQVSWndless
  kPane,          // CQVSPaneCtrl
  kTree,          // CQVSTreeCtrl
  kListBox,       // CQVSListBox
  kToolbar,       // CQVSToolbarCtrl
  kListLess,      // CQVSListLess
  kToolLess,      // CQVSToolLess
  kProgressLess,  // CQVSProgressLess
  kButtonLess,    // CQVSButtonLess
};

class CQVSScriptHooks {
 public:
  virtual ~CQVSScriptHooks() = default;
  // The script object of an element instance, a proxy or a skinned window's
  // panel, holding its owner's reference; null without scripting.
  virtual QvsScriptObjectPtr<CQVSDispElementInst> MakeElementObject(QvsScriptKind kind,
                                                                    CQVSDrawElementInst* owner) = 0;
  virtual QvsScriptObjectPtr<CQVSDispPxy> MakeProxyObject(QvsScriptKind kind, CQVSWndPxy* owner) = 0;
  virtual QvsScriptObjectPtr<CQVSDispWindow> MakeWindowObject(CQVSWndPanel* owner, HWND hwnd) = 0;
  // The owner lets go (CQVSDispObject::Close); QvsScriptObjectPtr calls it.
  virtual void CloseObject(CQVSDispElementInst* object) = 0;
  virtual void CloseObject(CQVSDispPxy* object) = 0;
  virtual void CloseObject(CQVSDispWindow* object) = 0;
  // An element's onclick; TRUE when a handler took the click.
  virtual BOOL FireClick(CQVSDispElementInst* object) = 0;
  // A proxy's onload.
  virtual void FireLoad(CQVSDispPxy* object) = 0;
  // A proxy's script timer of that offset; TRUE when the object had it.
  virtual BOOL FireTimer(CQVSDispPxy* object, UINT offset) = 0;
  // A tool bar's onselectchanged; the object of another kind fires nothing
  // and answers FALSE.
  virtual BOOL FireSelectChanged(CQVSDispPxy* object, const wchar_t* oldId, const wchar_t* newId) = 0;
  // Runs a call carried by QVS_MSG_EXECSCRIPT on the object of that id (an
  // object freed since the post runs nothing), then deletes a posted record.
  virtual void ExecuteMethod(UINT objectId, CQVSDispMethod* method) = 0;
  // Frees every live script object (engine stop).
  virtual void FreeAllObjects() = 0;
  // Starts the script engine (0, or its failure) and stops it.
  virtual int StartEngine() = 0;
  virtual void StopEngine() = 0;

  // The hooks in force: scripting's once it filled them, else ones that do nothing.
  static CQVSScriptHooks& Get();
  static void Set(CQVSScriptHooks* hooks);
};

template <class T>
void QvsScriptObjectCloser::operator()(T* object) const {
  CQVSScriptHooks::Get().CloseObject(object);
}
