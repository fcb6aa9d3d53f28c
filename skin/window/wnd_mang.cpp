// The window manager's engine life, skin sets, panels, controls, focus,
// elements and recolouring. (Skeleton: every operation answers its empty value.)
#include "skin/window/wnd_mang.h"

#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"

UINT QVS_MSG_UPDATEUI = 0;
UINT QVS_MSG_INITMENUPOPUP = 0;
UINT QVS_MSG_EXECSCRIPT = 0;
UINT QVS_MSG_SYSTRAYNOTIFY = 0;
COLORREF g_clrQvsBtnFace = 0;
COLORREF g_clrQvsBtnHighlight = 0;
COLORREF g_clrQvs3DLight = 0;
COLORREF g_clrQvsBtnShadow = 0;
BOOL g_bQvsLayeredSupported = FALSE;

int QvsObjectTypeOfCtlType(int ctlType) {
  static const int kTypes[20] = {45, 48, 50, 52, 55, 57, 59, 61, 63, 67,
                                 71, 73, 74, 76, 79, 83, 85, 87, 89, 91};
  return ctlType >= 0 && ctlType < 20 ? kTypes[ctlType] : -1;
}

CQVSWndMang::CQVSWndMang() = default;
CQVSWndMang::~CQVSWndMang() { Cleanup(); }

CQVSWndMang& CQVSWndMang::Get() {
  static CQVSWndMang manager;
  return manager;
}

int CQVSWndMang::GlobalInit() { return QVS_OK; }
void CQVSWndMang::GlobalCleanup() {}
int CQVSWndMang::Cleanup() { return QVS_OK; }
void CQVSWndMang::FreeAll() {}
void CQVSWndMang::FreeAllPanels() {}
int CQVSWndMang::ScriptInit() { return QVS_OK; }
void CQVSWndMang::ScriptClean() {}
BOOL CQVSWndMang::InstallHooks() { return FALSE; }

int CQVSWndMang::LoadSkin(const wchar_t*, int, CQVSSet**, const wchar_t*) { return QVS_E_NOTSUPPORTED; }
int CQVSWndMang::AddSkinResource(CQVSSet*, const wchar_t*, int, const wchar_t*) { return QVS_E_NOTSUPPORTED; }
int CQVSWndMang::UnloadSkin(CQVSSet*) { return QVS_E_NULLSKIN; }
BOOL CQVSWndMang::IsSkinLoaded(CQVSSet* set) const { return m_sets.count(set) != 0; }

int CQVSWndMang::__SkinWindow(CQVSSet*, HWND, const wchar_t*, const wchar_t*, int, CQVSObject*, BOOL, BOOL,
                              CQVSWndPxy*, CQVSWndPxy** control) {
  if (control) *control = nullptr;
  return QVS_E_NOTSUPPORTED;
}
int CQVSWndMang::UnskinWindow(HWND, BOOL) { return QVS_OK; }
CQVSObject* CQVSWndMang::FindBestMatchCtrlSkinObj(CQVSSet*, HWND, const wchar_t*, int) { return nullptr; }
CQVSWndPanel* CQVSWndMang::GetWndPanel(CQVSSet*, HWND) { return nullptr; }
CQVSWndPanel* CQVSWndMang::FindWndPanel(HWND hwnd) const {
  auto it = m_panels.find(hwnd);
  return it == m_panels.end() ? nullptr : it->second;
}
void CQVSWndMang::CheckFreeWndPanel(HWND) {}
int CQVSWndMang::DeleteWndPanel(HWND) { return QVS_OK; }
int CQVSWndMang::DeleteSetsAllWndPanels(CQVSSet*) { return QVS_OK; }
CQVSWndPxy* CQVSWndMang::FindPxy(HWND) const { return nullptr; }
CQVSCtrlInst* CQVSWndMang::FindSkinInst(HWND) const { return nullptr; }
CQVSWndPanel* CQVSWndMang::GetFocusPanel() const { return nullptr; }
CQVSWndPanel* CQVSWndMang::FindPanelByTypeAndText(const wchar_t*, const wchar_t*) { return nullptr; }
int CQVSWndMang::UpdatePanelCmdUI(HWND, BOOL) { return QVS_E_WNDNOTFOUND; }

int CQVSWndMang::CreateWindowsLess(CQVSSet*, HWND, CQVSObject*, const wchar_t*, const wchar_t*, UINT,
                                   CQVSWndPxy*, CQVSWndless** control) {
  if (control) *control = nullptr;
  return QVS_E_NOTSUPPORTED;
}
int CQVSWndMang::DeleteWndless(HWND, CQVSWndless*) { return QVS_E_NOTFOUND; }
int CQVSWndMang::CreateCtrlWindowByType(CQVSSet*, CQVSWndPxy*, const wchar_t*, CQVSObject*, const wchar_t*,
                                        const RECT*, HWND, HWND* hwnd, CQVSWndPxy** out) {
  if (hwnd) *hwnd = nullptr;
  if (out) *out = nullptr;
  return QVS_E_NOTSUPPORTED;
}
int CQVSWndMang::CreateCtrlWindow(CQVSSet*, const wchar_t*, CQVSObject*, const wchar_t*, const wchar_t*,
                                  DWORD, DWORD, const RECT*, HMENU, HWND, CQVSWndPxy*, HWND* hwnd,
                                  CQVSWndPxy** out) {
  if (hwnd) *hwnd = nullptr;
  if (out) *out = nullptr;
  return QVS_E_NOTSUPPORTED;
}
int CQVSWndMang::LoadCtrlSkin(CQVSSet*, HWND, const wchar_t*, int, CQVSCtrlInst** instance) {
  if (instance) *instance = nullptr;
  return QVS_E_NOTSUPPORTED;
}
int CQVSWndMang::FreeCtrlSkin(CQVSCtrlInst*) { return QVS_OK; }
int CQVSWndMang::LoadMenuW(CQVSSet*, const wchar_t*, const wchar_t*, HWND, CQVSMenuCtrl** out) {
  if (out) *out = nullptr;
  return QVS_E_NOTSUPPORTED;
}
int CQVSWndMang::TrackPopupMenu(CQVSSet*, const wchar_t*, const wchar_t*, UINT, int, int, HWND, const RECT*) {
  return QVS_E_NOTSUPPORTED;
}

HWND CQVSWndMang::SetFocusCtrl(HWND, CQVSWndPxy*) { return m_hFocusWnd; }
void CQVSWndMang::OnWndSetFocus(HWND, CQVSWndPxy*, HWND) {}
void CQVSWndMang::OnWndKillFocus(HWND, HWND) {}
CQVSWndPxy* CQVSWndMang::CtrlFromScreenPoint(int, int) { return nullptr; }

int CQVSWndMang::SetCtrlArea(HWND, CQVSCtrlInst*, const RECT*, const wchar_t*) { return QVS_E_WNDNOTFOUND; }
int CQVSWndMang::DrawCtrl(HWND, CQVSCtrlInst*, HDC) { return QVS_E_WNDNOTFOUND; }
int CQVSWndMang::DrawElement(HWND, CQVSCtrlInst*, const wchar_t*, HDC, const RECT*) {
  return QVS_E_WNDNOTFOUND;
}
int CQVSWndMang::FindElement(HWND, CQVSCtrlInst*, const wchar_t*, CQVSDrawElementInst*,
                             CQVSDrawElementInst** element) {
  if (element) *element = nullptr;
  return QVS_E_WNDNOTFOUND;
}
int CQVSWndMang::CreateElement(HWND, CQVSCtrlInst*, const wchar_t*, UINT, const wchar_t*,
                               CQVSDrawElementInst*, CQVSDrawElementInst*, CQVSDrawElementInst** element) {
  if (element) *element = nullptr;
  return QVS_E_WNDNOTFOUND;
}
int CQVSWndMang::CreateElement(HWND, CQVSCtrlInst*, const wchar_t*, const tagQVSELMINFO*,
                               CQVSDrawElementInst*, CQVSDrawElementInst*, CQVSDrawElementInst** element) {
  if (element) *element = nullptr;
  return QVS_E_WNDNOTFOUND;
}
int CQVSWndMang::CreateTextElement(HWND, CQVSCtrlInst*, const wchar_t*, const tagQVSELMTXTINFO*,
                                   CQVSDrawElementInst*, CQVSDrawElementInst*,
                                   CQVSDrawElementInst** element) {
  if (element) *element = nullptr;
  return QVS_E_WNDNOTFOUND;
}
int CQVSWndMang::CreateCtrlElement(HWND, CQVSCtrlInst*, const wchar_t*, const tagQVSELMCTLINFO*,
                                   CQVSDrawElementInst*, const wchar_t*, CQVSDrawElementInst** element) {
  if (element) *element = nullptr;
  return QVS_E_WNDNOTFOUND;
}

int CQVSWndMang::SetSourceHls(int, int, int) { return QVS_OK; }
int CQVSWndMang::SetSourceColor(COLORREF) { return QVS_OK; }
int CQVSWndMang::SetHls(int, int, int) { return QVS_OK; }
int CQVSWndMang::ClearHls() { return QVS_OK; }
BOOL CQVSWndMang::IsHlsActive() const { return FALSE; }
void CQVSWndMang::GetSourceHls(short* h, short* l, short* s) const {
  *h = m_nSourceH;
  *l = m_nSourceL;
  *s = m_nSourceS;
}
void CQVSWndMang::GetTargetHls(short* h, short* l, short* s) const {
  *h = m_nTargetH;
  *l = m_nTargetL;
  *s = m_nTargetS;
}
void CQVSWndMang::RecolourAllPanels() {}
void CQVSWndMang::DeletePanelEntry(HWND, CQVSWndPanel*) {}

void CQVSWndMang::QVSFillSolidRect(HDC, const RECT*, COLORREF) {}
void CQVSWndMang::QVSFillBackgroundRect(HDC, int, int) {}
BOOL CQVSWndMang::QVSDrawTransparentBitmap(HDC, int, int, int, int, HBITMAP, int, int, COLORREF) {
  return FALSE;
}
BOOL CQVSWndMang::QVSGetCaptionButtonsRect(HWND, RECT*) { return FALSE; }
HFONT CQVSWndMang::QVSCreateDefaultFont() { return nullptr; }
void CQVSWndMang::QVSDeleteDefaultFont() {}
void CQVSWndMang::QVSInitScreenScale() { InitScreenMetrics(); }
LRESULT CALLBACK CQVSWndMang::QVSCallWndRetHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK CQVSWndMang::QVSGetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
