// The script objects of element instances: made on demand when a script
// asks for an element, kept by the instance, closed when the instance goes.
// Scripts read and change the element's properties, visibility, place and
// size, alignment, command and tooltip, and give it a click handler; text
// elements add their text, groups their children, mutex layouts their
// selection, control elements the hosted control's proxy object.
#pragma once

#include "skin/script/disp_object.h"

class CQVSDrawElementInst;

class CQVSDispElementInst : public CQVSDispObject {
  QV_DECLARE_DISPATCH_MAP()

 public:
  explicit CQVSDispElementInst(CQVSDrawElementInst* owner);
  ~CQVSDispElementInst() override;
  // Logs, forgets the instance, drops the click handler and lets go of the
  // instance's reference.
  void Close() override;
  const wchar_t* GetTypeName() const override { return L"skinElement"; }
  const wchar_t* GetObjectName() const override;

  // The instance was clicked: TRUE when a click handler ran (the click then
  // counts as handled whatever the handler did).
  virtual BOOL FireOnClick();
  CQVSDrawElementInst* GetOwner() const { return m_pOwner; }
  CQVSScriptHandler& OnClickHandler() { return m_onClick; }

  IDispatch* JSGetPxy();
  BSTR JSGetProp(const wchar_t* name);
  LONG JSSetProp(const wchar_t* name, const wchar_t* value);
  BOOL JSGetVisible();
  void JSSetVisible(BOOL visible);
  LONG JSGetIndex();
  void JSSetIndex(LONG index);
  BSTR JSGetLeft();
  void JSSetLeft(const wchar_t* value);
  BSTR JSGetTop();
  void JSSetTop(const wchar_t* value);
  BSTR JSGetRight();
  void JSSetRight(const wchar_t* value);
  BSTR JSGetBottom();
  void JSSetBottom(const wchar_t* value);
  LONG JSGetLeftPos();
  void JSSetLeftPos(LONG value);
  LONG JSGetTopPos();
  void JSSetTopPos(LONG value);
  LONG JSGetRightPos();
  void JSSetRightPos(LONG value);
  LONG JSGetBottomPos();
  void JSSetBottomPos(LONG value);
  BSTR JSGetWidth();
  void JSSetWidth(const wchar_t* value);
  BSTR JSGetHeight();
  void JSSetHeight(const wchar_t* value);
  LONG JSGetWidthPos();
  void JSSetWidthPos(LONG value);
  LONG JSGetHeightPos();
  void JSSetHeightPos(LONG value);
  BOOL JSGetAutoWidth();
  void JSSetAutoWidth(BOOL value);
  BOOL JSGetAutoHeight();
  void JSSetAutoHeight(BOOL value);
  BSTR JSGetHorzAlign();
  void JSSetHorzAlign(const wchar_t* value);
  BSTR JSGetVertAlign();
  void JSSetVertAlign(const wchar_t* value);
  BSTR JSGetCommand();
  void JSSetCommand(const wchar_t* value);
  BSTR JSGetTooltip();
  void JSSetTooltip(const wchar_t* value);
  IDispatch* JSGetOnClick();
  void JSSetOnClick(IDispatch* handler);
  void JSOffsetPos(LONG dx, LONG dy);

 protected:
  // Runs work(instance) on the instance's thread after logging the member
  // (method) with the element's name; `empty` when the instance is gone. Only
  // the members of this file use them (defined there).
  template <class R, class F>
  R OnInst(const wchar_t* uiName, const wchar_t* method, R empty, F&& work);
  template <class F>
  void OnInst(const wchar_t* uiName, const wchar_t* method, F&& work);
  // A property of the element as a new string (empty when unknown or gone).
  BSTR PropText(const wchar_t* uiName, const wchar_t* method, const wchar_t* prop);
  // Writes a property of the element from text; the write's code (0 when gone).
  LONG PropWrite(const wchar_t* uiName, const wchar_t* method, const wchar_t* prop, const wchar_t* value);
  // Overwrites one edge (0 left, 1 top, 2 right, 3 bottom) of the laid-out area.
  void SetAreaEdge(const wchar_t* uiName, const wchar_t* method, int side, LONG value);
  LONG AreaEdge(const wchar_t* uiName, const wchar_t* method, int side);

  CQVSDrawElementInst* m_pOwner;
  CQVSScriptHandler m_onClick;
};

// The script object of an instance, made on demand, with a reference for
// the caller; null for a null instance. On the instance's thread.
IDispatch* QvsElementObjectRef(CQVSDrawElementInst* instance);

class CQVSDispElementTextInst : public CQVSDispElementInst {
  QV_DECLARE_DISPATCH_MAP()

 public:
  using CQVSDispElementInst::CQVSDispElementInst;
  const wchar_t* GetTypeName() const override { return L"skinTextElement"; }
  BSTR JSGetText();
  void JSSetText(const wchar_t* text);
};

class CQVSDispElementGroupInst : public CQVSDispElementInst {
  QV_DECLARE_DISPATCH_MAP()

 public:
  using CQVSDispElementInst::CQVSDispElementInst;
  const wchar_t* GetTypeName() const override { return L"skinGroupElement"; }
  IDispatch* JSGetElement(const wchar_t* path);
  // A text, or null for an empty path (a script then sees null, not "").
  VARIANT JSGetElementProp(const wchar_t* path, const wchar_t* name);
  LONG JSSetElementProp(const wchar_t* path, const wchar_t* name, const wchar_t* value);
};

class CQVSDispElementMutexLayoutInst : public CQVSDispElementGroupInst {
  QV_DECLARE_DISPATCH_MAP()

 public:
  using CQVSDispElementGroupInst::CQVSDispElementGroupInst;
  const wchar_t* GetTypeName() const override { return L"skinMutexLayout"; }
  BSTR JSGetDefaultElement();
  void JSSetDefaultElement(const wchar_t* value);
  BSTR JSGetSelectElement();
  void JSSetSelectElement(const wchar_t* value);
};

class CQVSDispElementGridLayoutInst : public CQVSDispElementGroupInst {
  QV_DECLARE_DISPATCH_MAP()

 public:
  using CQVSDispElementGroupInst::CQVSDispElementGroupInst;
  const wchar_t* GetTypeName() const override { return L"skinGridLayout"; }
};

class CQVSDispElementCtrlInst : public CQVSDispElementInst {
  QV_DECLARE_DISPATCH_MAP()

 public:
  using CQVSDispElementInst::CQVSDispElementInst;
  const wchar_t* GetTypeName() const override { return L"skinCtrlElement"; }
  IDispatch* JSGetCtrlPxy();
};
