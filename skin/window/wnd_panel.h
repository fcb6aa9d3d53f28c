// CQVSWndPanel: the runtime record of one window the engine handles (skinned
// with a control object, hosting windowless controls, or both). It subclasses
// the window with QVSWndProc, owns the control object it made and the
// windowless controls, tracks hover, capture and engine focus among them,
// relays mouse messages to its tooltip window, composes windowless drawing in
// an off-screen surface and routes every message to the right proxy.
#pragma once

#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/qv_dc.h"
#include "skin/toolkit/qv_list.h"
#include "skin/toolkit/qv_ref_ptr.h"
#include "skin/toolkit/qv_string.h"

class CQVSSet;
class CQVSObject;
class CQVSWndPxy;
class CQVSWndless;
class CQVSDrawElementInst;
class CQVSDispWindow;
struct IDispatch;

// Window procedure of every window with a panel.
LRESULT CALLBACK QVSWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// FindChildPxy flags.
constexpr UINT QVS_FINDPXY_WNDLESS = 0x1;
constexpr UINT QVS_FINDPXY_CHILDWND = 0x2;
constexpr UINT QVS_FINDPXY_NESTED = 0x4;

// The timer base of the n-th windowless control a panel takes in (n from 1):
// 2457 + n * 65536, its first user timer 7 above; the window proxy keeps 2457.
UINT QvsWndlessTimerBase(UINT ordinal);

class CQVSWndPanel {
 public:
  CQVSWndPanel(HWND hwnd, CQVSSet* set);
  virtual ~CQVSWndPanel();  // runs OnDelete
  CQVSWndPanel(const CQVSWndPanel&) = delete;
  CQVSWndPanel& operator=(const CQVSWndPanel&) = delete;

  // Command-UI pass (the flag of WM_IDLEUPDATECMDUI) over the visible skinned
  // child windows, the control object and the visible top-level windowless
  // controls.
  virtual int UpdateCmdUI(BOOL disableIfNoHandler);

  // --- subclassing ---
  BOOL InstallWndProc(HWND hwnd);
  BOOL UninstallWndProc();

  // --- control object ---
  // Type form: makes the control object by window class or control type.
  int SkinWindow(HWND hwnd, const wchar_t* pxyId, int ctrlType, CQVSObject* skinObj, BOOL skinChildren,
                 int ignored, CQVSWndPxy** control);
  // Object form: attaches a prepared control object (not owned).
  int SkinWindow(HWND hwnd, CQVSWndPxy* control, int ignored, CQVSObject* skinObj);
  int UnskinWindow(BOOL unskinChildren);

  // --- windowless controls ---
  // Takes the control into its parent's children, else the panel's list;
  // refused (and freed with the argument) for another window.
  int AddWndless(HWND hwnd, std::unique_ptr<CQVSWndless> control);
  int DeleteWndless(CQVSWndless* control);
  int DeleteAllWndless();
  void OnDelete();
  CQVSWndless* FindWndlessByName(const wchar_t* pxyId, BOOL nested);
  CQVSWndPxy* FindChildPxy(const wchar_t* pxyId, UINT flags);
  CQVSWndless* HitTestWndless(int x, int y);  // window coordinates
  CQVSWndPxy* HitTestScreen(int x, int y);
  int SetWndlessPos(CQVSWndless* control, CQVSWndless* insertAfter, int x, int y, int cx, int cy, UINT flags);
  // HWND_TOP, HWND_BOTTOM, HWND_TOPMOST or HWND_NOTOPMOST as insert-after.
  int SetWndlessPos(CQVSWndless* control, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

  // --- capture ---
  // The proxy holds the panel's capture (the window takes the system's).
  void SetCaptureCtrl(CQVSWndPxy* proxy);
  void ReleaseCapture(CQVSWndPxy* proxy);

  // --- drawing ---
  int DrawClient(HDC dc);
  void Recolour();
  void PresentWndless(const RECT* rect);
  void CheckMemoryDC();
  int CreateMemoryDC();
  void FreeMemoryDC();
  void ResetMemoryDC();

  // --- radio groups ---
  void UncheckRadioGroup(CQVSWndless* button);
  static BOOL CALLBACK UncheckRadioWndProc(HWND child, LPARAM requestingPxy);

  // --- tooltips ---
  void ShowTooltip(CQVSDrawElementInst* element, const wchar_t* text);
  void UpdateTooltip(CQVSDrawElementInst* element, const wchar_t* text);
  void RemoveTooltip(CQVSDrawElementInst* element);

  // --- messages ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  LRESULT CallWndProc(UINT message, WPARAM wParam, LPARAM lParam);
  // After a panel's handling left a message unhandled: the procedure saved
  // before it, unless the window went during the handling.
  static LRESULT CallSavedProc(HWND hwnd, WNDPROC saved, UINT message, WPARAM wParam, LPARAM lParam);
  // The procedure saved when subclassing (what the window had before), or null.
  WNDPROC GetSuperProc() const { return m_pSuperProc; }

  // --- fields ---
  HWND GetHwnd() const { return m_hWnd; }
  CQVSSet* GetSkinSet() const { return m_pSet; }
  CQVSWndPxy* GetCtrlObject() const { return m_pCtrl; }
  BOOL OwnsCtrlObject() const { return m_ownedCtrl != nullptr; }
  CQVOwningList<CQVSWndless>& GetWndlessList() { return m_wndless; }
  int GetWndlessCount() const { return m_wndless.GetCount(); }
  CQVSWndPxy* GetHoverCtrl() const { return m_pHover; }
  CQVSWndPxy* GetCaptureCtrl() const { return m_pCapture; }
  CQVSWndPxy* GetFocusCtrl() const { return m_pFocus; }
  void SetFocusCtrl(CQVSWndPxy* proxy) { m_pFocus = proxy; }
  HWND GetTooltipWnd() const { return m_hTooltip; }
  CQVSDrawElementInst* GetTooltipTool() const { return m_pTooltipTool; }
  CQVSDispWindow* GetDispWindow() const { return m_pDispWindow.get(); }
  // The host object scripts read as the window object's "external" (no
  // reference added), or null. SetExternal replaces it; with addRef the panel
  // takes a reference, given back when the object is replaced or the panel goes.
  IDispatch* GetExternal() const { return m_pExternal; }
  int SetExternal(IDispatch* external, BOOL addRef);
  CQVMemDC* GetSurface() const { return m_pSurface.get(); }
  // The control type id of the window class, computed on first use.
  int GetCtrlType();
  void SetCtrlType(int type) { m_nCtrlType = type; }
  // Whether the proxy is this panel's control object or one of its windowless controls (nested too).
  BOOL OwnsProxy(CQVSWndPxy* proxy);
  // Drops every reference (hover, capture, focus) to a proxy leaving the panel.
  void ForgetProxy(CQVSWndPxy* proxy);

 private:
  // Whether hwnd is still a window and panel still its panel. Static: the
  // panel may have been freed by a host handler, so no member of it is called.
  static bool StillServes(HWND hwnd, const CQVSWndPanel* panel);
  void CreateTooltipWnd();
  void DestroyTooltipWnd();
  BOOL ProcessMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A point in the window's client coordinates to its window coordinates.
  void ClientToWindowPoint(POINT* point) const;
  // ForgetProxy for every control nested in a windowless control.
  void ForgetNested(CQVSWndless* control);

  HWND m_hWnd = nullptr;
  int m_nCtrlType = 0;
  WNDPROC m_pSuperProc = nullptr;
  CQVSSet* m_pSet = nullptr;
  CQVSWndPxy* m_pCtrl = nullptr;
  std::unique_ptr<CQVSWndPxy> m_ownedCtrl;  // m_pCtrl when the panel made it
  CQVOwningList<CQVSWndless> m_wndless;     // top-level windowless controls, head = top-most
  std::unique_ptr<CQVMemDC> m_pSurface;
  CQVSWndPxy* m_pHover = nullptr;
  CQVSWndPxy* m_pCapture = nullptr;
  BOOL m_bTracking = FALSE;
  CQVSWndPxy* m_pFocus = nullptr;
  HWND m_hTooltip = nullptr;
  CQVSDrawElementInst* m_pTooltipTool = nullptr;
  RECT m_rcTooltip{};  // the area given to the tooltip with the current tool
  QvsScriptObjectPtr<CQVSDispWindow> m_pDispWindow;
  IDispatch* m_pExternal = nullptr;
  QvRefPtr<IDispatch> m_heldExternal;  // m_pExternal when the panel holds a reference on it
  UINT m_nWndlessOrdinal = 0;          // timer blocks handed out to windowless controls
  HWND m_hCreatedFor = nullptr;        // the window the panel was made for
  BOOL m_bDeleted = FALSE;             // OnDelete ran
};
