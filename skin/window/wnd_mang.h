// CQVSWndMang: the skin engine's one window manager. It starts and stops the
// engine, keeps the loaded skin sets and one panel per handled window, skins
// and unskins windows, creates windowless controls and control windows, holds
// the engine's keyboard focus and the recolouring state, and installs the two
// thread hooks. Everything runs on the thread that owns the skinned windows.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_screen.h"
#include "skin/toolkit/qv_string.h"

class CQVSSet;
class CQVSObject;
class CQVSCtrl;
class CQVSWndPanel;
class CQVSWndPxy;
class CQVSWndless;
class CQVSCtrlInst;
class CQVSDrawElement;
class CQVSDrawElementInst;
class CQVSScriptEngine;
class CQVSMenuCtrl;
struct tagQVSCMDUI;
struct tagQVSELMINFO;
struct tagQVSELMTXTINFO;
struct tagQVSELMCTLINFO;

// Registered by GlobalInit ("QVS_MSG_NOTIFY" is in pxy_records.h; the host may replace it).
extern UINT QVS_MSG_UPDATEUI;
extern UINT QVS_MSG_INITMENUPOPUP;
// wParam: the script object's id (CQVSDispObject::GetDispId), lParam: the CQVSDispMethod.
extern UINT QVS_MSG_EXECSCRIPT;
extern UINT QVS_MSG_SYSTRAYNOTIFY;

// The four system colours the skinned scroll bars read at engine start.
extern COLORREF g_clrQvsBtnFace;
extern COLORREF g_clrQvsBtnHighlight;
extern COLORREF g_clrQvs3DLight;
extern COLORREF g_clrQvsBtnShadow;
// Whether the layered-window functions exist (always, in this window layer).
extern BOOL g_bQvsLayeredSupported;

// Window properties of skinned windows.
#define QVS_PROP_SKINED L"QVS_SKINED"
#define QVS_PROP_NCLBTNDOWN L"QVS_NCLBTNDOWN"
#define QVS_PROP_NOSKIN L"QVS_NOSKIN"
#define QVS_PROP_WNDLESSLIST L"QVS_WNDLESSLIST"
#define QVS_PROP_SETODM L"QVS_SETODM"
#define QVS_PROP_APPLYRGN L"QVS_APPLYRGN"

// The API's control types 0..19 as object type ids; -1 above 19.
int QvsObjectTypeOfCtlType(int ctlType);

class CQVSWndMang {
 public:
  CQVSWndMang();
  virtual ~CQVSWndMang();  // Cleanup, then both maps emptied
  CQVSWndMang(const CQVSWndMang&) = delete;
  CQVSWndMang& operator=(const CQVSWndMang&) = delete;

  // The process-wide manager, built when the library loads.
  static CQVSWndMang& Get();

  // --- engine life ---
  int GlobalInit();
  void GlobalCleanup();
  int Cleanup();
  void FreeAll();
  void FreeAllPanels();
  int ScriptInit();
  void ScriptClean();
  BOOL InstallHooks();
  BOOL IsStarted() const { return m_bStarted; }

  // --- skin sets ---
  int LoadSkin(const wchar_t* path, int type, CQVSSet** set, const wchar_t* xmlPart);
  int AddSkinResource(CQVSSet* set, const wchar_t* path, int type, const wchar_t* xmlPart);
  int UnloadSkin(CQVSSet* set);
  BOOL IsSkinLoaded(CQVSSet* set) const;
  size_t GetSkinCount() const { return m_sets.size(); }

  // --- windows and panels ---
  int __SkinWindow(CQVSSet* set, HWND hwnd, const wchar_t* pxyId, const wchar_t* skinName, int ctrlType,
                   CQVSObject* skinObj, BOOL skinChildren, BOOL replace, CQVSWndPxy* prepared,
                   CQVSWndPxy** control);
  int UnskinWindow(HWND hwnd, BOOL unskinChildren);
  CQVSObject* FindBestMatchCtrlSkinObj(CQVSSet* set, HWND hwnd, const wchar_t* skinName, int ctrlType);
  CQVSWndPanel* GetWndPanel(CQVSSet* set, HWND hwnd);
  // The window's panel, or null; never creates one.
  CQVSWndPanel* FindWndPanel(HWND hwnd) const;
  void CheckFreeWndPanel(HWND hwnd);
  int DeleteWndPanel(HWND hwnd);
  int DeleteSetsAllWndPanels(CQVSSet* set);
  CQVSWndPxy* FindPxy(HWND hwnd) const;
  CQVSCtrlInst* FindSkinInst(HWND hwnd) const;
  CQVSWndPanel* GetFocusPanel() const;
  CQVSWndPanel* FindPanelByTypeAndText(const wchar_t* title, const wchar_t* typeName);
  int UpdatePanelCmdUI(HWND hwnd, BOOL disableIfNoHandler);
  size_t GetPanelCount() const { return m_panels.size(); }

  // --- controls ---
  int CreateWindowsLess(CQVSSet* set, HWND hwnd, CQVSObject* ctrlInfo, const wchar_t* pxyId,
                        const wchar_t* text, UINT id, CQVSWndPxy* parent, CQVSWndless** control);
  int DeleteWndless(HWND hwnd, CQVSWndless* control);
  int CreateCtrlWindowByType(CQVSSet* set, CQVSWndPxy* control, const wchar_t* pxyId, CQVSObject* skinObj,
                             const wchar_t* name, const RECT* rect, HWND parent, HWND* hwnd,
                             CQVSWndPxy** out);
  int CreateCtrlWindow(CQVSSet* set, const wchar_t* pxyId, CQVSObject* skinObj, const wchar_t* className,
                       const wchar_t* name, DWORD exStyle, DWORD style, const RECT* rect, HMENU menuOrId,
                       HWND parent, CQVSWndPxy* control, HWND* hwnd, CQVSWndPxy** out);
  int LoadCtrlSkin(CQVSSet* set, HWND hwnd, const wchar_t* skinName, int ctrlType, CQVSCtrlInst** instance);
  // Frees an instance made by LoadCtrlSkin (and its temporary proxy).
  static int FreeCtrlSkin(CQVSCtrlInst* instance);
  int LoadMenuW(CQVSSet* set, const wchar_t* menu, const wchar_t* menuSkin, HWND owner, CQVSMenuCtrl** out);
  int TrackPopupMenu(CQVSSet* set, const wchar_t* menu, const wchar_t* menuSkin, UINT flags, int x, int y,
                     HWND owner, const RECT* exclude);

  // --- focus and hit testing ---
  HWND SetFocusCtrl(HWND hwnd, CQVSWndPxy* control);
  void OnWndSetFocus(HWND hwnd, CQVSWndPxy* control, HWND previous);
  void OnWndKillFocus(HWND hwnd, HWND newWindow);
  CQVSWndPxy* CtrlFromScreenPoint(int x, int y);
  HWND GetFocusWnd() const { return m_hFocusWnd; }
  CQVSWndPxy* GetFocusCtrl() const { return m_pFocusCtrl; }
  // A proxy leaving its panel: the engine focus no longer names it.
  void ForgetFocusCtrl(CQVSWndPxy* proxy) {
    if (proxy != nullptr && m_pFocusCtrl == proxy) m_pFocusCtrl = nullptr;
  }
  // A panel going: its window no longer holds the engine focus.
  void ForgetFocusWnd(HWND hwnd) {
    if (hwnd == nullptr || m_hFocusWnd != hwnd) return;
    m_hFocusWnd = nullptr;
    m_pFocusCtrl = nullptr;
  }

  // --- elements ("instance" null: the window's main proxy's tree) ---
  int SetCtrlArea(HWND hwnd, CQVSCtrlInst* instance, const RECT* area, const wchar_t* element);
  int DrawCtrl(HWND hwnd, CQVSCtrlInst* instance, HDC dc);
  int DrawElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* path, HDC dc, const RECT* rect);
  int FindElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* path, CQVSDrawElementInst* parent,
                  CQVSDrawElementInst** element);
  // First form: the element definition of that name and object type in the
  // window's control skin (or a skin it derives from).
  int CreateElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* elementName, UINT type,
                    const wchar_t* newName, CQVSDrawElementInst* parent, CQVSDrawElementInst* after,
                    CQVSDrawElementInst** element);
  int CreateElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* name, const tagQVSELMINFO* info,
                    CQVSDrawElementInst* parent, CQVSDrawElementInst* after, CQVSDrawElementInst** element);
  int CreateTextElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* name, const tagQVSELMTXTINFO* info,
                        CQVSDrawElementInst* parent, CQVSDrawElementInst* after,
                        CQVSDrawElementInst** element);
  // afterPath: the sibling to insert after, by path (null: at the end).
  int CreateCtrlElement(HWND hwnd, CQVSCtrlInst* instance, const wchar_t* name, const tagQVSELMCTLINFO* info,
                        CQVSDrawElementInst* parent, const wchar_t* afterPath, CQVSDrawElementInst** element);

  // --- recolouring (the state is the skin sets', CQVSSet::Recolour()); each change repaints every panel ---
  int SetSourceHls(int h, int l, int s);
  int SetSourceColor(COLORREF color);
  int SetHls(int h, int l, int s);
  int ClearHls();

  CQVSScriptEngine* GetScriptEngine() const { return m_pScriptEngine; }

  // --- thread hooks ---
  static LRESULT CALLBACK QVSCallWndRetHook(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK QVSGetMessageHook(int code, WPARAM wParam, LPARAM lParam);

 private:
  void RecolourAllPanels();
  void DeletePanelEntry(HWND hwnd, CQVSWndPanel* panel);

  HWND m_hFocusWnd = nullptr;
  CQVSWndPxy* m_pFocusCtrl = nullptr;
  // SetFocusCtrl is moving the focus itself: the window focus messages it
  // causes tell no control again.
  bool m_bMovingFocus = false;
  // The panels and the loaded skin sets are the manager's, looked up by window and by set.
  std::unordered_map<HWND, std::unique_ptr<CQVSWndPanel>> m_panels;
  std::unordered_map<CQVSSet*, std::unique_ptr<CQVSSet>> m_sets;
  HHOOK m_hCallWndRetHook = nullptr;
  HHOOK m_hGetMessageHook = nullptr;
  CQVSScriptEngine* m_pScriptEngine = nullptr;
  BOOL m_bStarted = FALSE;
};

// The process-wide manager (CQVSWndMang::Get()).
#define g_qvsWndMang (CQVSWndMang::Get())

// The default skin object name of a control type id ("button" for 50, ...), or null.
const wchar_t* QvsDefaultSkinName(int type);
// The type id of a default skin object name (any case), or 0.
int QvsTypeOfDefaultSkinName(const wchar_t* name);
