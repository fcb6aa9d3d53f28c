// CQVSCtrlInst: the root of one skinned window's (or windowless control's)
// instance tree. It holds the top-level instances, lays them out (free with
// anchors, or stacking from an edge), tracks what is dirty, hovered or waiting
// for a state change, hit-tests, draws in client and non-client passes, runs
// the command-UI pass and computes the window's minimum and maximum size. It
// never paints at the moment of a change: it hands one update request per
// burst to its proxy, which lays out and paints later (QVS_MSG_PXYACT).
#pragma once

#include <memory>

#include "skin/instances/instance_container.h"
#include "skin/model/element_info.h"
#include "skin/model/skin_object.h"
#include "skin/toolkit/qv_string.h"

class CQVSInstHost;
class CQVSCtrl;
class CQVSDrawElement;
class CQVSResCmd;
class CQVSDrawElementGroup;
struct tagQVSCMDUI;

class CQVSCtrlInst : public CQVSDrawElementInstContainer, public CQVSPropertyChangeListener {
 public:
  // Stores itself in the proxy and listens to the control definition, which it owns.
  CQVSCtrlInst(CQVSInstHost* proxy, std::unique_ptr<CQVSCtrl> controlDefinition);
  virtual ~CQVSCtrlInst();

  void OnPropertyChanged(const QVS_PROPCHANGE& change) override;
  void OnPropertyDeleted(const QVS_PROPCHANGE& change) override;

  // Takes the instance into its parent group's lists (else the top level's);
  // the instance placed.
  CQVSDrawElementInst* AddChildInstance(std::unique_ptr<CQVSDrawElementInst> instance,
                                        CQVSDrawElementInst* position, BOOL post);
  int CreateInstance(CQVSDrawElement* definition, const wchar_t* name, CQVSDrawElementInst* parent,
                     CQVSDrawElementInst* after, CQVSDrawElementInst** out);
  int CreateInstance(const wchar_t* elementPath, UINT type, const wchar_t* name, const wchar_t* parentPath,
                     const wchar_t* afterPath, CQVSDrawElementInst** out);
  int CreateElement(const wchar_t* name, const QVSELMINFO* info, CQVSDrawElementInst* parent,
                    CQVSDrawElementInst* after, CQVSDrawElementInst** out);
  int CreateTextElement(const wchar_t* name, const QVSELMTXTINFO* info, CQVSDrawElementInst* parent,
                        CQVSDrawElementInst* after, CQVSDrawElementInst** out);
  int CreateCtrlElement(const wchar_t* name, const tagQVSELMCTLINFO* info, CQVSDrawElementInst* parent,
                        CQVSDrawElementInst* after, CQVSDrawElementInst** out);
  // The element definition at a path of the control skin (or the skins it
  // derives from) whose object type is type; null when none.
  CQVSDrawElement* FindElementDef(const wchar_t* path, UINT type);
  int RemoveInstance(CQVSDrawElementInst* instance);
  int DeleteAllChildInstances(CQVSDrawElementInst* parent);
  int SetCtrlProp(const wchar_t* name, const wchar_t* value);
  int SetInstProp(const wchar_t* path, CQVSDrawElementInst* parent, const wchar_t* property,
                  const wchar_t* value);
  int SetElementText(const wchar_t* path, CQVSDrawElementInst* parent, const wchar_t* text);
  int SetInstVisible(const wchar_t* path, BOOL visible);
  int ToggleInstVisible(const wchar_t* path, CQVSDrawElementInst* parent);
  CQVSDrawElementInst* GetSelectedRadio(const wchar_t* groupName, CQVSDrawElementInst* parent);
  int SetSelectedRadio(const wchar_t* path, CQVSDrawElementInst* parent);
  int LoadInstances(HDC dc);

  // Layout. proxy null: the tree's own proxy.
  int RealizeArea(CQVSInstHost* proxy, RECT* dirtyOut, const RECT* parentRect, const wchar_t* partName);
  int RequestRealize(CQVSDrawElementInst* instance, BOOL relayout);
  int InvalidateNonClient();
  int RequestRealizeDependents(CQVSDrawElementInst* instance);
  int RealizeChangedArea(CQVSInstHost* proxy, RECT* dirtyOut);
  int InvalidatePart(const wchar_t* part);
  int CombineWindowRegion(HRGN region, HDC dc, int width, int height);
  void AdjustCtrlPositions();

  // Mouse states; mouseState is the word the proxy computes for the window.
  void AddPendingState(CQVSDrawElementInst* instance, DWORD bits);
  int ApplyPendingStates(CQVSInstHost* proxy, DWORD mouseState, int reserved, RECT* dirtyOut);
  int SetChildrenMouseState(CQVSInstHost* proxy, DWORD mouseState, int reserved, RECT* dirtyOut,
                            const RECT* withinRect);
  int UpdateHoverState(CQVSInstHost* proxy, DWORD mouseState, const POINT* point, RECT* dirtyOut,
                       POINT* pointBuffer);
  void SetActiveState(BOOL active);

  // Hit tests and commands (skin coordinates).
  CQVSDrawElementInst* HitTestInstance(int displayMask, int x, int y);
  int HitTest(int* code, int x, int y);
  int GetCmdAtPoint(int displayMask, UINT* cmd, CQVSResCmd** cmdObject, CQVSDrawElementInst** instance, int x,
                    int y);
  int FireCmdAtPoint(int displayMask, UINT* cmd, CQVSResCmd** cmdObject, CQVSDrawElementInst** instance,
                     int x, int y);
  HCURSOR GetCursorAtPoint(int x, int y);
  int UpdateCmdUI(CQVSInstHost* proxy, BOOL disableIfNoHandler);

  // Drawing.
  int DrawArea(CQVSInstHost* proxy, HDC dc, int displayMask, int reserved, DWORD stamp, const RECT* clip);
  int DrawPart(CQVSInstHost* proxy, HDC dc, const wchar_t* part);
  int DrawInstance(CQVSInstHost* proxy, CQVSDrawElementInst* instance, HDC dc, int r1, int r2, int r3,
                   const RECT* clip);
  int RedrawInstance(CQVSDrawElementInst* instance);

  // Update requests to the proxy.
  void RequestUpdateRect(const RECT* rect, BOOL refreshStates, BOOL fullRealize);
  void RequestUpdate();
  int CalcMinMaxSize(HDC dc);
  int OnImageFrame(int reserved, CQVSDrawElementInst* instance);

  CQVSInstHost* GetProxy() const { return m_pProxy; }
  void SetProxy(CQVSInstHost* proxy) { m_pProxy = proxy; }
  CQVSCtrl* GetCtrlDef() const { return m_pCtrlDef; }
  RECT& DirtyRect() { return m_rcDirty; }
  int GetClientInstanceCount() const { return m_nClientInstances; }
  BOOL IsActive() const { return (m_dwState & 1) != 0; }
  // A tree made without a skinned window owns its proxy and frees it with itself.
  void TakeProxy(std::unique_ptr<CQVSInstHost> proxy);
  // The proxy it owns is the one going: it is no longer freed here.
  void ForgetOwnedProxy() { static_cast<void>(m_ownedProxy.release()); }
  int GetMinWidth() const { return m_nMinWidth; }
  int GetMinHeight() const { return m_nMinHeight; }
  int GetMaxWidth() const { return m_nMaxWidth; }
  int GetMaxHeight() const { return m_nMaxHeight; }

 private:
  // An instance by path under a parent group instance, or at the top level.
  CQVSDrawElementInst* FindAt(const wchar_t* path, CQVSDrawElementInst* parent);
  // Whether a new instance can go under parent (null: the top level), after
  // after (null or a position code: by its index).
  bool CanPlace(CQVSDrawElementInst* parent, CQVSDrawElementInst* after) const;
  int LayoutMode() const;
  // An instance goes away: its area waits for the next update and the
  // panel's tooltip leaves it (or one inside it).
  void LetGo(CQVSDrawElementInst* instance);
  // result, or 1 when the dirty rectangle is not empty (then *dirtyOut grows by it).
  int Changed(int result, RECT* dirtyOut);
  int CommandAtPoint(bool fire, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                     CQVSDrawElementInst** instance, int x, int y);

  std::unique_ptr<CQVSInstHost> m_ownedProxy;  // m_pProxy when the tree owns it
  DWORD m_dwState = 1;
  int m_nPendingRelayouts = 0;
  int m_nClientInstances = 0;
  CQVSInstHost* m_pProxy;
  int m_nMinWidth = 0, m_nMinHeight = 0, m_nMaxWidth = 0, m_nMaxHeight = 0;
  std::unique_ptr<CQVSCtrl> m_ctrlDef;
  CQVSCtrl* m_pCtrlDef;  // m_ctrlDef, for look-ups
  RECT m_rcDirty{};
};

// A device context borrowed from a proxy with the control font selected.
class CQVSPxyDC {
 public:
  CQVSPxyDC(CQVSInstHost* proxy, CQVSCtrl* ctrl);
  ~CQVSPxyDC() { Release(); }
  CQVSPxyDC(const CQVSPxyDC&) = delete;
  CQVSPxyDC& operator=(const CQVSPxyDC&) = delete;
  HDC Get() const { return m_hDC; }
  void Release();

 private:
  CQVSInstHost* m_pProxy;
  HDC m_hDC = nullptr;
  HGDIOBJ m_hOldFont = nullptr;
};
