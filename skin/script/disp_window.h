// The script object of a skinned window ("skinwnd"): show, hide, place and
// size it, its title, its child windows and their objects, its proxy's
// object and the host object handed over with qvsSetExternal. Made by the
// window's panel, closed when the panel goes.
#pragma once

#include "platform/win/geometry.h"
#include "skin/script/disp_object.h"

class CQVSWndPanel;

class CQVSDispWindow : public CQVSDispObject {
  QV_DECLARE_DISPATCH_MAP()

 public:
  CQVSDispWindow(CQVSWndPanel* panel, HWND hwnd);
  // Logs, forgets the panel and lets go of the panel's reference.
  void Close() override;
  const wchar_t* GetTypeName() const override { return L"skinwnd"; }
  CQVSWndPanel* GetPanel() const { return m_pPanel; }
  HWND GetHwnd() const { return m_hWnd; }

  BOOL JSShowWindow();
  BOOL JSHideWindow();
  BOOL JSSetWindowPos(LONG insertAfter, LONG x, LONG y, LONG width, LONG height, ULONG flags);
  IDispatch* JSGetSkinless(const wchar_t* name, BOOL nested);
  IDispatch* JSGetChildPxy(const wchar_t* name, BOOL nested, LONG findType);
  LONG JSGetChildHandle(LONG id);
  LONG JSGetChildHandleByText(const wchar_t* title);
  IDispatch* JSGetChild(LONG id);
  IDispatch* JSGetChildByText(const wchar_t* title);
  LONG JSGetWindow();
  void JSSetWindow(LONG value);
  IDispatch* JSGetParent();
  void JSSetParent(IDispatch* value);
  IDispatch* JSGetExternal();
  void JSSetExternal(IDispatch* value);
  IDispatch* JSGetSkin();
  void JSSetSkin(IDispatch* value);
  BSTR JSGetTitle();
  void JSSetTitle(const wchar_t* title);
  LONG JSGetWidth();
  void JSSetWidth(LONG width);
  LONG JSGetHeight();
  void JSSetHeight(LONG height);

 private:
  // FALSE (logged under the method's name) when the object has no window handle.
  BOOL HandleValid(const wchar_t* method);
  // The panel window's child by control id or by its text (first in z order,
  // any case); null, logged, when none. On the window's thread.
  HWND ChildById(LONG id);
  HWND ChildByText(const wchar_t* title);
  // The window's rectangle on the screen; empty once the panel is gone.
  RECT WindowRect();

  CQVSWndPanel* m_pPanel;
  const HWND m_hWnd;
};
