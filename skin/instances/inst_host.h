// CQVSInstHost: what an element instance tree asks of the thing it draws
// for (a window or a windowless control): its skin set and ids, its
// coordinates and areas, invalidation and the deferred update, its drawing
// context, its timers and the few notifications the tree sends it. The
// window floor's proxy (CQVSWndPxy) implements it.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"

#include "skin/toolkit/qv_string.h"

class CQVSSet;
class CQVSCtrlInst;
class CQVSDrawElement;
class CQVSDrawElementInst;
struct tagQVSCMDUI;

// What DrawInstanceToMemory draws: one instance over its saved background.
struct QVSELMDRAW {
  CQVSDrawElementInst* pInstance;
  RECT rcClip;  // skin coordinates; empty means the instance's area
};

class CQVSInstHost {
 public:
  // --- what it is ---
  virtual CQVSSet* GetSkinSet() const = 0;
  virtual CQVSCtrlInst* GetInstance() const = 0;
  virtual void SetInstance(CQVSCtrlInst* instance) = 0;
  virtual UINT GetPxyId() const = 0;
  virtual HWND GetHwnd() = 0;
  virtual BOOL IsWindowless() = 0;
  // The window of the panel it belongs to (a windowless control's host window), or null.
  virtual HWND GetPanelHwnd() = 0;
  virtual BOOL HasVisibleStyle() = 0;
  virtual int GetPxyTextLength() = 0;
  virtual int GetPxyText(wchar_t* buffer, int size) = 0;
  virtual void GetText(CQVString& text) = 0;
  virtual HWND FindChildWindow(const wchar_t* name, int id) = 0;
  // The path of the control element that holds it, in the tree of its host.
  virtual void SetParentElementPath(const wchar_t* path) = 0;

  // --- areas and coordinates ---
  // Kind 1: the content rectangle; any other kind the skin rectangle.
  virtual BOOL GetAreaRect(int kind, RECT* rect) = 0;
  virtual int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) = 0;
  virtual BOOL SetSkinSize(int cx, int cy) = 0;
  virtual void SkinToWindow(int* x, int* y) = 0;
  virtual void ScreenToSkin(int* x, int* y) = 0;
  virtual void SkinToClient(RECT* rect) = 0;
  virtual BOOL WindowToClient(POINT* pt) = 0;

  // --- invalidation, the deferred update and drawing ---
  virtual int InvalidateWindowRect(const RECT* rect, BOOL erase, int flag) = 0;
  virtual void QueueUpdate(const RECT* rect, BOOL refreshStates, BOOL fullRealize) = 0;
  virtual void AddPendingStateRefresh() = 0;
  virtual BOOL HasWholeStateRefresh() const = 0;
  virtual HDC GetPxyWindowDC() = 0;
  virtual int ReleasePxyDC(HDC dc) = 0;
  virtual int DrawInstanceToMemory(const QVSELMDRAW* record) = 0;

  // --- timers ---
  virtual UINT_PTR SetPxyTimer(UINT_PTR id, UINT elapse) = 0;
  virtual BOOL KillPxyTimer(UINT_PTR id) = 0;

  // --- what the tree tells it ---
  virtual int CopySkinInfoTo(CQVSDrawElement* definition) = 0;
  virtual int SetSkinProp(const wchar_t* name, const wchar_t* value) = 0;
  virtual void OnPxyInstPropChanged(const wchar_t* property) = 0;
  virtual void OnPxyUpdateCmdUI(tagQVSCMDUI* record) = 0;
  // The tooltip the panel shows names an instance by address: an instance
  // leaving the tree takes the tooltip along when it is or holds its tool.
  virtual CQVSDrawElementInst* GetTooltipTool() = 0;
  virtual void RemoveTooltip(CQVSDrawElementInst* tool) = 0;

  // The process-wide hover pass marker (set while a hover pass runs).
  static int s_nHoverPass;

  virtual ~CQVSInstHost() = default;
};

// What the window floor answers for the trees, entered when the library
// loads: whether the host registered under an id is still that host (a
// handler the tree called may have destroyed it), and an instance going (a
// drag running on it forgets it).
struct QVSHOSTHOOKS {
  BOOL (*isLive)(UINT id, const CQVSInstHost* host);
  void (*instanceGone)(const CQVSDrawElementInst* instance);
};
void QvsSetHostHooks(const QVSHOSTHOOKS& hooks);
// Without hooks every host is live and nothing is told.
BOOL QvsIsLiveHost(UINT id, const CQVSInstHost* host);
void QvsInstanceGone(const CQVSDrawElementInst* instance);
