// Engine life, skin sets, windows and their skin instances and controls.
#include "skin/api/engine_exports.h"

#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

int qvsInit() { return g_qvsWndMang.GlobalInit(); }

int qvsCleanup() {
  g_qvsWndMang.GlobalCleanup();
  return QVS_OK;
}

int qvsLoadSkin(const wchar_t* path, int type, void** skin, const wchar_t* xmlPart) {
  if (skin == nullptr) return QVS_E_NULLARG;
  *skin = nullptr;
  CQVSSet* set = nullptr;
  const int result = g_qvsWndMang.LoadSkin(path, type, &set, xmlPart);
  if (result == QVS_OK) *skin = set;
  return result;
}

int qvsSkinWindow(void* skin, HWND hwnd, QVS_CTLTYPE type, const wchar_t* skinName, int skinChildren,
                  int reskin) {
  if (skin == nullptr) return QVS_E_NULLSKIN;
  const int objectType = QvsObjectTypeOfCtlType(type);
  if (objectType < 0) return QVS_E_BADCTLTYPE;
  return g_qvsWndMang.__SkinWindow(static_cast<CQVSSet*>(skin), hwnd, nullptr, skinName, objectType, nullptr,
                                   skinChildren, reskin, nullptr, nullptr);
}

int qvsGetSkinInst(HWND hwnd, void** instance) {
  CQVSCtrlInst* found = g_qvsWndMang.FindSkinInst(hwnd);
  if (instance != nullptr) *instance = found;
  return found != nullptr ? QVS_OK : QVS_E_NOTFOUND;
}

int qvsGetWindowSkin(HWND hwnd, void** control) {
  CQVSWndPxy* found = g_qvsWndMang.FindPxy(hwnd);
  if (control != nullptr) *control = found;
  return found != nullptr ? QVS_OK : QVS_E_NOTFOUND;
}
