// The script object of a window or windowless-control proxy ("skinpxy"):
// the control skin's properties, the proxy's element instances and new
// ones, script timers, the proxy's text and its handlers. Made by the proxy
// (CreateDispatchPxy), closed when the proxy lets go of it.
#pragma once

#include <unordered_map>

#include "skin/script/disp_object.h"

class CQVSWndPxy;
class CQVSCtrlInst;

class CQVSDispPxy : public CQVSDispObject {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispPxy(CQVSWndPxy* owner);
  // Stops its script timers while its proxy is still there and releases the
  // handlers and the timers' callbacks it still holds.
  ~CQVSDispPxy() override;
  // Logs, stops the proxy's script timers, forgets the proxy, drops the
  // handlers and lets go of the proxy's reference.
  void Close() override;
  const wchar_t* GetTypeName() const override { return L"skinpxy"; }

  // The proxy got this object: its onload handler, then the control skin's
  // "onload" procedure with this object. 1 when the handler ran.
  virtual int FireOnLoad();
  // A timer of the proxy fell due: 1 when the id is one of this object's
  // script timers (its callback ran), else 0.
  virtual BOOL OnScriptTimer(UINT id);
  // Starts a script timer (repeat: an interval); its id, 0 on failure.
  UINT StartScriptTimer(IDispatch* callback, UINT elapse, BOOL repeat);

  CQVSWndPxy* GetOwner() const { return m_pOwner; }
  CQVSScriptHandler& OnLoadHandler() { return m_onLoad; }

  BSTR JSGetProp(const wchar_t* name);
  LONG JSSetProp(const wchar_t* name, const wchar_t* value);
  IDispatch* JSGetElement(const wchar_t* path);
  IDispatch* JSCreateElement(const wchar_t* id, const wchar_t* parentPath, const wchar_t* templ,
                             const wchar_t* insertAfter);
  IDispatch* JSCreateCtrlElement(const wchar_t* id, const wchar_t* parentPath, LONG wndId,
                                 const wchar_t* wndName, LONG wndless, LONG create, const wchar_t* wndSkin,
                                 const wchar_t* insertAfter);
  BSTR JSGetElementProp(const wchar_t* path, const wchar_t* name);
  LONG JSSetElementProp(const wchar_t* path, const wchar_t* name, const wchar_t* value);
  ULONG JSSetTimeout(IDispatch* callback, ULONG elapse);
  LONG JSClearTimeout(ULONG id);
  ULONG JSSetInternal(IDispatch* callback, ULONG elapse);
  IDispatch* JSGetWindow();
  void JSSetWindow(IDispatch* value);
  IDispatch* JSGetParent();
  void JSSetParent(IDispatch* value);
  BSTR JSGetText();
  void JSSetText(const wchar_t* text);
  IDispatch* JSGetOnLoad();
  void JSSetOnLoad(IDispatch* handler);
  IDispatch* JSGetOnUnload();
  void JSSetOnUnload(IDispatch* handler);
  IDispatch* JSGetOnClick();
  void JSSetOnClick(IDispatch* handler);
  IDispatch* JSGetOnBlur();
  void JSSetOnBlur(IDispatch* handler);
  IDispatch* JSGetOnFocus();
  void JSSetOnFocus(IDispatch* handler);

 protected:
  // A script timer: an interval keeps running, a timeout ends after its call.
  struct ScriptTimer {
    BOOL repeat = FALSE;
    CQVSScriptHandler callback;
  };
  // Stops the proxy's timer of the id and drops the record (its callback released).
  void StopScriptTimer(UINT id);
  // The same for every script timer of the object.
  void StopAllTimers();
  // The proxy's instance tree; null once closed or without one.
  CQVSCtrlInst* Tree() const;

 private:
  // setTimeout and setInternal: a null callback is refused (logged under the method's name).
  ULONG StartFromScript(const wchar_t* method, IDispatch* callback, ULONG elapse, BOOL repeat);
  IDispatch* GetHandler(const CQVSScriptHandler& handler);
  void SetHandler(CQVSScriptHandler& handler, IDispatch* function);

 protected:
  CQVSWndPxy* m_pOwner;
  std::unordered_map<UINT, ScriptTimer> m_timers;
  CQVSScriptHandler m_onLoad;
  CQVSScriptHandler m_onUnload;
  CQVSScriptHandler m_onClick;
  CQVSScriptHandler m_onBlur;
  CQVSScriptHandler m_onFocus;
};

// The script object of a windowless control without a kind of its own.
class CQVSDispWndLess : public CQVSDispPxy {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispWndLess(CQVSWndPxy* owner) : CQVSDispPxy(owner) {}
  const wchar_t* GetTypeName() const override { return L"skinless"; }
};
