// Skinning windows and reaching a window's skin instance and control.
#include "platform/ui/window.h"
#include "skin/api/api_lookup.h"
#include "skin/api/element_exports.h"
#include "skin/api/engine_exports.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_set.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"

// Puts skins on windows and takes them off, and leads from a window handle to its skin instance or
// control, mostly by asking the shared g_qvsWndMang. Skinning first checks that the set is still
// loaded and that the control type is known, then passes the work to the manager. The lookups
// answer QVS_E_NOTFOUND when there is nothing to give, and their out-pointers may be null when
// only the code is wanted.
int qvsSkinWindow(void* skin, HWND hwnd, QVS_CTLTYPE type, const wchar_t* skinName, int skinChildren,
                  int reskin) {
  // A handle whose set was unloaded names nothing.
  if (skin == nullptr || !g_qvsWndMang.IsSkinLoaded(static_cast<CQVSSet*>(skin))) return QVS_E_NULLSKIN;
  const int objectType = QvsObjectTypeOfCtlType(type);
  if (objectType < 0) return QVS_E_BADCTLTYPE;
  return g_qvsWndMang.__SkinWindow(static_cast<CQVSSet*>(skin), hwnd, nullptr, skinName, objectType, nullptr,
                                   skinChildren, reskin, nullptr, nullptr);
}

int qvsUnskinWindow(HWND hwnd, int unskinChildren) { return g_qvsWndMang.UnskinWindow(hwnd, unskinChildren); }

int qvsSetNoSkin(HWND hwnd) {
  SetPropW(hwnd, QVS_PROP_NOSKIN, reinterpret_cast<HANDLE>(1));
  return QVS_OK;
}

int qvsHasApplySkin(HWND hwnd) { return g_qvsWndMang.FindWndPanel(hwnd) != nullptr ? 1 : 0; }

int qvsGetSkinInst(HWND hwnd, void** instance) {
  CQVSCtrlInst* found = g_qvsWndMang.FindSkinInst(hwnd);
  if (instance != nullptr) *instance = found;
  return found != nullptr ? QVS_OK : QVS_E_NOTFOUND;
}

// The code of the property change is not returned directly: it goes through QvsApiRequestUpdate
// with the redraw flag, and the host gets that call's answer.
int qvsSetSkinInstProp(HWND hwnd, void* instance, const wchar_t* name, const wchar_t* value, int redraw) {
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  const int result = tree->SetCtrlProp(name, value);
  return QvsApiRequestUpdate(result, tree, redraw);
}

// No lookup is made here, so the handle must be the CQVSWndPxy pointer of an existing control, as
// qvsGetWindowSkin gives it.
HWND qvsGetWindow(void* control) {
  return control != nullptr ? static_cast<CQVSWndPxy*>(control)->GetHwnd() : nullptr;
}

int qvsGetWindowSkin(HWND hwnd, void** control) {
  CQVSWndPxy* found = g_qvsWndMang.FindPxy(hwnd);
  if (control != nullptr) *control = found;
  return found != nullptr ? QVS_OK : QVS_E_NOTFOUND;
}

int qvsGetWindowSkin(HWND parent, UINT id, void** control) {
  return qvsGetWindowSkin(GetDlgItem(parent, static_cast<int>(id)), control);
}

int qvsGetWindowSkin(HWND hwnd, void* instance, const wchar_t* path, void* parentElement, void** control) {
  // Cleared first, so that each early return below leaves the host with null.
  if (control != nullptr) *control = nullptr;
  void* element = nullptr;
  const int found = qvsFindElement(hwnd, instance, path, parentElement, &element);
  if (found != QVS_OK) return found;
  // The element arrives as void*, which dynamic_cast cannot start from. It therefore goes back to
  // CQVSDrawElementInst first, and only then is it tested for being an element that hosts a
  // control.
  auto* host = dynamic_cast<CQVSDrawElementCtrlInst*>(static_cast<CQVSDrawElementInst*>(element));
  if (host == nullptr) return QVS_E_NOTFOUND;
  // Only a window's skin counts: a windowless control answers nothing here.
  CQVSWndData* skinned = host->GetCtrlSkinData();
  // The handle must hold the address of the CQVSWndPxy part, because qvsGetWindow casts the void*
  // straight back to that type. Storing the CQVSWndData pointer as it is could give another
  // address.
  if (control != nullptr) *control = static_cast<CQVSWndPxy*>(skinned);
  return skinned != nullptr ? QVS_OK : QVS_E_NOTFOUND;
}
