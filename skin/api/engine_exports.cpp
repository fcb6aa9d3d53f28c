// Engine life and skin sets.
#include "skin/api/engine_exports.h"

#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"

namespace {

// The host's main window for the script object model; only the UI thread touches it.
HWND g_mainWindow = nullptr;

}  // namespace

int qvsInit() { return g_qvsWndMang.GlobalInit(); }

int qvsCleanup() {
  g_qvsWndMang.GlobalCleanup();
  // The window belongs to the stopped engine's host; a restarted engine starts without one.
  g_mainWindow = nullptr;
  return QVS_OK;
}

int qvsSetLogLevel(LONG level) {
  if (g_pQVMlog == nullptr) return QVS_E_NOTFOUND;
  g_pQVMlog->SetThreshold(static_cast<int>(level));
  return QVS_OK;
}

int qvsSetMainWindow(HWND hwnd) {
  g_mainWindow = hwnd;
  CQVMlog::Write(g_pQVMlog, L'I', nullptr, L"qvsSetMainWindow", __LINE__, L"set main window=%08x\n",
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(hwnd)));
  return QVS_OK;
}

HWND QvsGetMainWindow() { return g_mainWindow; }

int qvsLoadSkin(const wchar_t* path, int type, void** skin, const wchar_t* xmlPart) {
  if (skin == nullptr) return QVS_E_NULLARG;
  *skin = nullptr;
  CQVSSet* set = nullptr;
  const int result = g_qvsWndMang.LoadSkin(path, type, &set, xmlPart);
  if (result == QVS_OK) *skin = set;
  return result;
}

int qvsAddSkinResource(void* skin, const wchar_t* path, int type, const wchar_t* xmlPart) {
  return g_qvsWndMang.AddSkinResource(static_cast<CQVSSet*>(skin), path, type, xmlPart);
}

int qvsUnloadSkin(void* skin) { return g_qvsWndMang.UnloadSkin(static_cast<CQVSSet*>(skin)); }
