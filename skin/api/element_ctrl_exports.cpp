// Control elements (the window or windowless control they host), the item
// skin of group elements, and radio groups.
#include "skin/api/api_lookup.h"
#include "skin/api/element_exports.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wndless.h"

namespace {

// The control element at the path; 18 when the window is not skinned, the
// path finds nothing or the element hosts no control.
CQVSDrawElementCtrlInst* CtrlElement(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  // A dynamic_cast of null gives null, so a failed look-up and an element of another kind reach
  // the callers as the same null.
  return dynamic_cast<CQVSDrawElementCtrlInst*>(QvsApiElementAt(hwnd, instance, path, parent));
}

}  // namespace

int qvsGetCtrlElementWindow(HWND hwnd, void* instance, const wchar_t* path, HWND* window, void* parent) {
  // Tested before the look-up, so a null output pointer answers QVS_E_NULLARG even when the path
  // would find nothing.
  if (window == nullptr) return QVS_E_NULLARG;
  CQVSDrawElementCtrlInst* element = CtrlElement(hwnd, instance, path, parent);
  HWND hosted = element != nullptr ? element->GetCtrlWindow() : nullptr;
  *window = hosted;
  // The output has been written by now, with null on failure, so the caller's old value never
  // survives. A control element that hosts no window at the moment also answers QVS_E_NOTFOUND.
  return hosted != nullptr ? QVS_OK : QVS_E_NOTFOUND;
}

int qvsSetCtrlElementWindow(HWND hwnd, void* instance, const wchar_t* path, HWND window, void* parent) {
  CQVSDrawElementCtrlInst* element = CtrlElement(hwnd, instance, path, parent);
  // Once the element is found, its own result code goes to the caller unchanged.
  return element != nullptr ? element->SetCtrlWindow(window) : QVS_E_NOTFOUND;
}

int qvsSetCtrlElementWndless(HWND hwnd, void* instance, const wchar_t* path, void* control, void* parent) {
  CQVSDrawElementCtrlInst* element = CtrlElement(hwnd, instance, path, parent);
  // The control must be passed as a CQVSWndless pointer, since the cast from void* neither checks
  // nor adjusts it.
  return element != nullptr ? element->SetCtrlWndless(static_cast<CQVSWndless*>(control)) : QVS_E_NOTFOUND;
}

int qvsSetGroupElementWindowProp(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name,
                                 const wchar_t* value, void* parent, int redraw) {
  auto* group = dynamic_cast<CQVSDrawElementGroupInst*>(QvsApiElementAt(hwnd, instance, path, parent));
  if (group == nullptr) return QVS_E_NOTFOUND;
  // The code is kept so that a refused property asks for no update: the helper acts only on QVS_OK
  // with a nonzero redraw. It finds the tree through the group itself, so none has to be looked up
  // here.
  const int code = group->SetGroupProp(name, value, 0);
  return QvsApiRequestUpdate(code, group, redraw);
}

int qvsGetSelectRadioGroup(HWND hwnd, void* instance, const wchar_t* group, void* parent, void** element) {
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  // The parent is passed on even when null, leaving the scope of the search to the tree.
  CQVSDrawElementInst* checked = tree->GetSelectedRadio(group, static_cast<CQVSDrawElementInst*>(parent));
  if (checked == nullptr) return QVS_E_NOTFOUND;
  // Written only on success; when no radio element is found, the caller's variable keeps its
  // earlier value, unlike the output of qvsGetCtrlElementWindow.
  if (element != nullptr) *element = checked;
  return QVS_OK;
}

int qvsSetSelectRadioGroup(HWND hwnd, void* instance, const wchar_t* path, void* parent, int /*unused*/) {
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  // The "check" changes queue the window's update themselves.
  return tree->SetSelectedRadio(path, static_cast<CQVSDrawElementInst*>(parent));
}
