// The window manager's engine life and skin sets.
#include "skin/window/wnd_mang.h"

#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window.h"
#include "platform/win/module.h"
#include "skin/instances/pxy_records.h"
#include "skin/model/script_hooks.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/scrollbar/scrollbar_hooks.h"
#include "skin/window/scrollbar/skin_scrollbar.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_panel.h"

UINT QVS_MSG_UPDATEUI = 0;
UINT QVS_MSG_INITMENUPOPUP = 0;
UINT QVS_MSG_EXECSCRIPT = 0;
UINT QVS_MSG_SYSTRAYNOTIFY = 0;
COLORREF g_clrQvsBtnFace = 0;
COLORREF g_clrQvsBtnHighlight = 0;
COLORREF g_clrQvs3DLight = 0;
COLORREF g_clrQvsBtnShadow = 0;
BOOL g_bQvsLayeredSupported = FALSE;

namespace {

ULONG_PTR g_gdiplusToken = 0;
Gdiplus::GdiplusStartupInput g_gdiplusInput;
// The logger the engine made itself; one a host or test set up stays theirs.
CQVMlog* g_ownLog = nullptr;

}  // namespace

int QvsObjectTypeOfCtlType(int ctlType) {
  static const int kTypes[20] = {45, 48, 50, 52, 55, 57, 59, 61, 63, 67,
                                 71, 73, 74, 76, 79, 83, 85, 87, 89, 91};
  return ctlType >= 0 && ctlType < 20 ? kTypes[ctlType] : -1;
}

CQVSWndMang::CQVSWndMang() {
  CQVSSet::SetUnloadHook([](CQVSSet* set) { CQVSWndMang::Get().DeleteSetsAllWndPanels(set); });
}

CQVSWndMang::~CQVSWndMang() {
  Cleanup();
  CQVSSet::SetUnloadHook(nullptr);
  m_panels.clear();
  m_sets.clear();
}

CQVSWndMang& CQVSWndMang::Get() {
  static CQVSWndMang manager;
  return manager;
}

int CQVSWndMang::GlobalInit() {
  if (g_pQVMlog == nullptr) {
    g_ownLog = CQVMlog::Create();
    g_pQVMlog = g_ownLog;
  }
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::GlobalInit", __LINE__, L"register class\n");
  QvsRegisterCtrlClasses();
  QvsRunKindRegistrars();
  g_clrQvsBtnFace = GetSysColor(COLOR_BTNFACE);
  g_clrQvsBtnHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  g_clrQvs3DLight = GetSysColor(COLOR_3DLIGHT);
  g_clrQvsBtnShadow = GetSysColor(COLOR_BTNSHADOW);
  // The owner-drawn menu bar frames its items in the same two colours.
  g_clrQvsMenu3DLight = g_clrQvs3DLight;
  g_clrQvsMenu3DShadow = g_clrQvsBtnShadow;
  QVSInitScreenScale();

  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::GlobalInit", __LINE__, L"register window message\n");
  QVS_MSG_NOTIFY = RegisterWindowMessageW(L"QVS_MSG_NOTIFY");
  QVS_MSG_UPDATEUI = RegisterWindowMessageW(L"QVS_MSG_UPDATEUI");
  QVS_MSG_INITMENUPOPUP = RegisterWindowMessageW(L"QVS_MSG_INITMENUPOPUP");
  QVS_MSG_EXECSCRIPT = RegisterWindowMessageW(L"QVS_MSG_EXECSCRIPT");
  QVS_MSG_SYSTRAYNOTIFY = RegisterWindowMessageW(L"QVS_MSG_SYSTRAYNOTIFY");

  // The window layer has the layered-window functions itself: nothing to look up.
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::GlobalInit", __LINE__, L"register layer window\n");
  g_bQvsLayeredSupported = TRUE;

  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::GlobalInit", __LINE__, L"initialize gdi plus\n");
  if (g_gdiplusToken == 0) {
    if (Gdiplus::GdiplusStartup(&g_gdiplusToken, &g_gdiplusInput, nullptr) != Gdiplus::Ok) {
      g_gdiplusToken = 0;
      return QVS_E_CREATEFAILED;
    }
  }
  InstallHooks();

  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::GlobalInit", __LINE__, L"initialize coolsb\n");
  // The bars reach their windows through the callbacks, so these go in first.
  QvsInstallWndMangScrollBarCallbacks();
  if (!QvsScrollBarHooksAttached() && !QvsAttachScrollBarHooks()) {
    MessageBoxW(nullptr, L"Could not support detour!", L"ERROR", MB_OK);
  }

  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSWndMang::GlobalInit", __LINE__, L"initialize script engine\n");
  ScriptInit();
  m_bStarted = TRUE;
  return QVS_OK;
}

void CQVSWndMang::GlobalCleanup() {
  Cleanup();
  CQVSScriptHooks::Get().FreeAllObjects();
  QvsDetachScrollBarHooks();
  QvsRemoveScrollBarCallbacks();
  QVSDeleteDefaultFont();
  if (g_gdiplusToken != 0) Gdiplus::GdiplusShutdown(g_gdiplusToken);
  g_gdiplusToken = 0;
  g_gdiplusInput = Gdiplus::GdiplusStartupInput{};
  if (g_ownLog != nullptr) {
    if (g_pQVMlog == g_ownLog) g_pQVMlog = nullptr;
    CQVMlog::DestroyGlobal(g_ownLog);
    g_ownLog = nullptr;
  }
  m_bStarted = FALSE;
}

int CQVSWndMang::Cleanup() {
  ScriptClean();
  FreeAll();
  if (m_hCallWndRetHook != nullptr) {
    UnhookWindowsHookEx(m_hCallWndRetHook);
    m_hCallWndRetHook = nullptr;
  }
  if (m_hGetMessageHook != nullptr) {
    UnhookWindowsHookEx(m_hGetMessageHook);
    m_hGetMessageHook = nullptr;
  }
  return QVS_OK;
}

void CQVSWndMang::FreeAll() {
  FreeAllPanels();
  // The sets leave the map before they unload, so their unload finds nothing to change here.
  std::unordered_map<CQVSSet*, std::unique_ptr<CQVSSet>> sets;
  sets.swap(m_sets);
  for (auto& [key, set] : sets) {
    set->Unload();
    set.reset();
  }
}

void CQVSWndMang::FreeAllPanels() {
  // Each panel leaves the map only after it let its window go: unskinning
  // still finds the window's data through the map (its skinned scroll bars
  // hand their numbers back and are freed). A panel going may take its
  // children's panels along, so the map is read afresh each time.
  while (!m_panels.empty()) {
    const auto first = m_panels.begin();
    DeletePanelEntry(first->first, first->second.get());
  }
  m_hFocusWnd = nullptr;
  m_pFocusCtrl = nullptr;
}

int CQVSWndMang::ScriptInit() {
  // The script control needs no per-thread set-up: the engine is made at once.
  const int result = CQVSScriptHooks::Get().StartEngine();
  m_pScriptEngine = CQVSScriptEngine::Get();
  return result;
}

void CQVSWndMang::ScriptClean() {
  if (m_pScriptEngine == nullptr) return;
  // The engine's control goes first, then its application object.
  CQVSScriptHooks::Get().StopEngine();
  m_pScriptEngine = nullptr;
}

BOOL CQVSWndMang::InstallHooks() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const DWORD thread = GetCurrentThreadId();
  if (m_hCallWndRetHook == nullptr) {
    m_hCallWndRetHook =
        SetWindowsHookExW(WH_CALLWNDPROCRET, &CQVSWndMang::QVSCallWndRetHook, instance, thread);
  }
  if (m_hCallWndRetHook != nullptr && m_hGetMessageHook == nullptr) {
    m_hGetMessageHook = SetWindowsHookExW(WH_GETMESSAGE, &CQVSWndMang::QVSGetMessageHook, instance, thread);
  }
  return m_hCallWndRetHook != nullptr && m_hGetMessageHook != nullptr;
}

// --- skin sets ---

namespace {

// Packed skin files are named by their extension.
bool IsPackedPath(const wchar_t* path, int type) {
  return type == 1 || wcsstr(path, L".db") != nullptr || wcsstr(path, L".DB") != nullptr;
}

int LoadSetPart(CQVSSet* set, const wchar_t* path, int type, const wchar_t* xmlPart) {
  return IsPackedPath(path, type) ? set->OpenStorage(path, xmlPart) : set->LoadXMLFile(path);
}

}  // namespace

int CQVSWndMang::LoadSkin(const wchar_t* path, int type, CQVSSet** set, const wchar_t* xmlPart) {
  CQVMlogMethod trace(g_pQVMlog, L'I', L"CQVSWndMang::LoadSkin", __LINE__, this,
                      L"IN:file=%s,type=%d,xml=%s\n", path ? path : L"", type, xmlPart ? xmlPart : L"");
  if (set != nullptr) *set = nullptr;
  if (path == nullptr || *path == L'\0') return QVS_E_NULLARG;
  auto loaded = std::make_unique<CQVSSet>();
  const int result = LoadSetPart(loaded.get(), path, type, xmlPart);
  if (result != QVS_OK) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSWndMang::LoadSkin", __LINE__,
                   L"open skin file failed:file=%s,ret=%d\n", path, result);
    return result;
  }
  CQVSSet* key = loaded.get();
  m_sets[key] = std::move(loaded);
  if (set != nullptr) *set = key;
  return QVS_OK;
}

int CQVSWndMang::AddSkinResource(CQVSSet* set, const wchar_t* path, int type, const wchar_t* xmlPart) {
  if (set == nullptr || !IsSkinLoaded(set)) return QVS_E_NULLSKIN;
  if (path == nullptr || *path == L'\0') return QVS_E_NULLARG;
  return LoadSetPart(set, path, type, xmlPart);
}

int CQVSWndMang::UnloadSkin(CQVSSet* set) {
  if (set == nullptr || !IsSkinLoaded(set)) return QVS_E_NULLSKIN;
  // Out of the map before it unloads, as in FreeAll; freed at the end.
  const auto entry = m_sets.find(set);
  std::unique_ptr<CQVSSet> owned = std::move(entry->second);
  m_sets.erase(entry);
  owned->Unload();  // deletes the set's panels
  return QVS_OK;
}

BOOL CQVSWndMang::IsSkinLoaded(CQVSSet* set) const { return m_sets.count(set) != 0; }
