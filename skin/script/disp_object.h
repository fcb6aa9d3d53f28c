// The script objects the skin runtime holds: every element instance, proxy
// and panel can have one, made on demand and released by its owner. Script
// code reaches windows only through QVS_MSG_EXECSCRIPT, which names its object
// by id: a call whose object is gone by the time it arrives is dropped.
// The members scripts see are added by the script object model.
#pragma once

#include <vector>

#include "platform/win/types.h"
#include "skin/script/qv_dispatch.h"
#include "skin/toolkit/qv_string.h"

class CQVSWndPxy;
class CQVSWndPanel;
class CQVSDrawElementInst;

// A script call carried to the window's thread.
class CQVSDispMethod {
 public:
  explicit CQVSDispMethod(const wchar_t* name, BOOL deleteAfterRun = TRUE);
  virtual ~CQVSDispMethod() = default;

  CQVString m_strName;
  std::vector<CQVString> m_params;
  BOOL m_bDelete;  // the receiver deletes the record after running it
  LRESULT m_lResult = 0;
};

// A script handler slot: a script function (an IDispatch whose default
// member is the function) called with one argument. With the owns flag the
// slot holds a reference on the handler.
class CQVSScriptHandler {
 public:
  CQVSScriptHandler() = default;
  ~CQVSScriptHandler() { Clear(); }
  CQVSScriptHandler(const CQVSScriptHandler&) = delete;
  CQVSScriptHandler& operator=(const CQVSScriptHandler&) = delete;

  void Set(IDispatch* handler, BOOL owns);
  void Clear();
  BOOL IsSet() const { return m_pHandler != nullptr; }
  // Calls the handler with the argument; TRUE when it ran.
  BOOL Fire(IDispatch* argument);

 private:
  IDispatch* m_pHandler = nullptr;
  BOOL m_bOwns = FALSE;
};

class CQVSDispObject : public CQVDispatchTarget {
 public:
  ~CQVSDispObject() override;

  // The owner lets go: the object forgets its owner (and its handlers) and
  // waits for FreeAllObjects (scripts may still hold it).
  virtual void Close();
  virtual const wchar_t* GetTypeName() const { return L"skinobj"; }
  // Runs a marshalled call on this thread; QVS_E_NOTSUPPORTED for a method
  // the object does not know.
  virtual int ExecuteUIMethod(CQVSDispMethod* method);

  // The id QVS_MSG_EXECSCRIPT carries; never reused.
  UINT GetDispId() const { return m_nDispId; }
  // The live object of an id, or null.
  static CQVSDispObject* FindObject(UINT id);
  // Deletes every live script object; an owner still holding one forgets it.
  static void FreeAllObjects();
  static size_t GetLiveCount();

 protected:
  CQVSDispObject();

 private:
  UINT m_nDispId;
};

// The script object of a window proxy.
class CQVSDispPxy : public CQVSDispObject {
 public:
  explicit CQVSDispPxy(CQVSWndPxy* owner);
  ~CQVSDispPxy() override;
  void Close() override;
  const wchar_t* GetTypeName() const override { return L"skinpxy"; }
  // Runs the proxy's "onload" handler when one is set; 1 when it ran.
  virtual int FireOnLoad();
  // Runs the script timer of that offset; nonzero when the offset is one of its timers.
  virtual BOOL OnScriptTimer(UINT offset);
  CQVSWndPxy* GetOwner() const { return m_pOwner; }
  CQVSScriptHandler& OnLoadHandler() { return m_onLoad; }

 protected:
  CQVSWndPxy* m_pOwner;
  CQVSScriptHandler m_onLoad;
};

// The script object of a windowless control.
class CQVSDispWndLess : public CQVSDispPxy {
 public:
  explicit CQVSDispWndLess(CQVSWndPxy* owner) : CQVSDispPxy(owner) {}
  const wchar_t* GetTypeName() const override { return L"skinless"; }
};

// The script window object a panel makes for its window.
class CQVSDispWindow : public CQVSDispObject {
 public:
  CQVSDispWindow(CQVSWndPanel* panel, HWND hwnd);
  void Close() override;
  const wchar_t* GetTypeName() const override { return L"skinwnd"; }
  CQVSWndPanel* GetPanel() const { return m_pPanel; }
  HWND GetHwnd() const { return m_hWnd; }

 private:
  CQVSWndPanel* m_pPanel;
  HWND m_hWnd;
};

// The script object of an element instance.
class CQVSDispElementInst : public CQVSDispObject {
 public:
  explicit CQVSDispElementInst(CQVSDrawElementInst* owner);
  ~CQVSDispElementInst() override;
  void Close() override;
  const wchar_t* GetTypeName() const override { return L"skinElement"; }
  // Runs the element's "onclick" handler when one is set; TRUE when it ran.
  virtual BOOL FireOnClick();
  CQVSDrawElementInst* GetOwner() const { return m_pOwner; }
  CQVSScriptHandler& OnClickHandler() { return m_onClick; }

 protected:
  CQVSDrawElementInst* m_pOwner;
  CQVSScriptHandler m_onClick;
};

// The script objects of the layouts that scripts can steer and of control
// elements; they answer as element objects until their own members come.
class CQVSDispElementMutexLayoutInst : public CQVSDispElementInst {
 public:
  using CQVSDispElementInst::CQVSDispElementInst;
};

class CQVSDispElementGridLayoutInst : public CQVSDispElementInst {
 public:
  using CQVSDispElementInst::CQVSDispElementInst;
};

class CQVSDispElementCtrlInst : public CQVSDispElementInst {
 public:
  using CQVSDispElementInst::CQVSDispElementInst;
};
