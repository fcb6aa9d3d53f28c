// Control skins drawn without a window of their own, and redraw requests.
#include "skin/api/api_lookup.h"
#include "skin/api/engine_exports.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

int qvsLoadCtrlSkin(void* skin, HWND hwnd, const wchar_t* name, QVS_CTLTYPE type, void** instance) {
  if (instance != nullptr) *instance = nullptr;
  const int objectType = QvsObjectTypeOfCtlType(type);
  if (objectType < 0) return QVS_E_BADCTLTYPE;
  // A handle whose set was unloaded counts as none, after the other arguments.
  CQVSSet* set = static_cast<CQVSSet*>(skin);
  if (set != nullptr && !g_qvsWndMang.IsSkinLoaded(set)) set = nullptr;
  CQVSCtrlInst* made = nullptr;
  const int result =
      g_qvsWndMang.LoadCtrlSkin(set, hwnd, name, objectType, instance != nullptr ? &made : nullptr);
  if (result == QVS_OK) *instance = made;
  return result;
}

void qvsFreeCtrlSkin(void* skin, void* instance) {
  if (skin == nullptr || instance == nullptr) return;
  // Unloading the set freed its control skins with it.
  if (!g_qvsWndMang.IsSkinLoaded(static_cast<CQVSSet*>(skin))) return;
  static_cast<CQVSSet*>(skin)->DestroyCtrlInstance(static_cast<CQVSCtrlInst*>(instance));
}

int qvsSetCtrlArea(HWND hwnd, void* instance, const RECT* rect, const wchar_t* element) {
  return g_qvsWndMang.SetCtrlArea(hwnd, static_cast<CQVSCtrlInst*>(instance), rect, element);
}

int qvsDrawCtrl(HWND hwnd, void* instance, HDC dc) {
  return g_qvsWndMang.DrawCtrl(hwnd, static_cast<CQVSCtrlInst*>(instance), dc);
}

int qvsRedraw(HWND hwnd, void* instance, const RECT* rect, int relayout, int rescroll) {
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  CQVSWndPxy* proxy = tree != nullptr ? QvsPxyOf(tree->GetProxy()) : nullptr;
  if (proxy == nullptr) return QVS_E_NOTFOUND;
  // A rectangle of all bits set is the proxy's own "no area".
  static const RECT kNoArea{-1, -1, -1, -1};
  proxy->RequestUpdate(0, rect == QVS_REDRAW_NOAREA ? &kNoArea : rect, relayout, FALSE, TRUE, rescroll);
  return QVS_OK;
}
