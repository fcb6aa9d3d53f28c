// Element properties by name and by record. The element does the work (its
// setters apply the change to the instance: relayout or repaint as the
// property demands); these fronts check the handle, find the element by path
// in the window form and, after a change that succeeded, ask for the update.
#include "skin/api/api_lookup.h"
#include "skin/api/element_exports.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/qv_string.h"

namespace {

CQVSDrawElementInst* AsElement(void* element) { return static_cast<CQVSDrawElementInst*>(element); }

// Element form: a change on the element itself; its own tree asks for the update.
template <class Change>
int ChangeElement(void* element, int redraw, Change change) {
  if (element == nullptr) return QVS_E_NULLARG;
  const int code = change(AsElement(element));
  return QvsApiRequestUpdate(code, AsElement(element), redraw);
}

// Window form: the element at the path (`missing` when there is none); the
// window's tree asks for the update.
template <class Change>
int ChangeAtPath(HWND hwnd, void* instance, const wchar_t* path, void* parent, int missing, int redraw,
                 Change change) {
  CQVSCtrlInst* tree = nullptr;
  CQVSDrawElementInst* element = nullptr;
  const int found = QvsApiLookup(hwnd, instance, path, parent, missing, &tree, &element);
  if (found != QVS_OK) return found;
  const int code = change(element);
  return QvsApiRequestUpdate(code, tree, redraw);
}

}  // namespace

// --- properties by name ---

int qvsSetElementProp(void* element, const wchar_t* name, const wchar_t* value, const wchar_t* child,
                      int redraw) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeElement(element, redraw,
                       [&](CQVSDrawElementInst* at) { return at->SetProp(name, value, child, 0); });
}

int qvsSetElementProp(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name,
                      const wchar_t* value, void* parent, int redraw) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeAtPath(hwnd, instance, path, parent, QVS_E_NOTFOUND, redraw,
                      [&](CQVSDrawElementInst* at) { return at->SetProp(name, value, nullptr, 0); });
}

int qvsSetElementPropInt(void* element, const wchar_t* name, int value, const wchar_t* /*unused*/,
                         int redraw) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeElement(element, redraw,
                       [&](CQVSDrawElementInst* at) { return at->SetPropInt(name, value, 0, 0); });
}

int qvsSetElementPropInt(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name, int value,
                         void* parent, int redraw) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeAtPath(hwnd, instance, path, parent, QVS_E_NOTFOUND, redraw,
                      [&](CQVSDrawElementInst* at) { return at->SetPropInt(name, value, 0, 0); });
}

int qvsSetElementPropBool(void* element, const wchar_t* name, int value, const wchar_t* /*unused*/,
                          int redraw) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeElement(element, redraw,
                       [&](CQVSDrawElementInst* at) { return at->SetPropBool(name, value, 0, 0); });
}

int qvsSetElementPropBool(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name, int value,
                          void* parent, int redraw) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeAtPath(hwnd, instance, path, parent, QVS_E_NOTFOUND, redraw,
                      [&](CQVSDrawElementInst* at) { return at->SetPropBool(name, value, 0, 0); });
}

// The element form asks for no update: the change waits for the window's next one.
int qvsToggleElementProp(void* element, const wchar_t* name, const wchar_t* /*unused*/, int /*unused2*/) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeElement(element, 0, [&](CQVSDrawElementInst* at) { return at->ToggleProp(name, 0, 0); });
}

int qvsToggleElementProp(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* name, void* parent,
                         int redraw) {
  if (name == nullptr) return QVS_E_NULLARG;
  return ChangeAtPath(hwnd, instance, path, parent, QVS_E_NOTFOUND, redraw,
                      [&](CQVSDrawElementInst* at) { return at->ToggleProp(name, 0, 0); });
}

int qvsGetElementProp(void* element, const wchar_t* name, wchar_t* buffer, int length, const wchar_t* child) {
  if (element == nullptr || name == nullptr || buffer == nullptr) return QVS_E_NULLARG;
  CQVString text;
  const int code = AsElement(element)->GetProp(name, &text, child);
  if (code != QVS_OK) return code;
  return QvsApiCopyText(text.GetString(), buffer, length);
}

int qvsGetElementPropInt(void* element, const wchar_t* name, int* value, const wchar_t* child) {
  if (element == nullptr || name == nullptr || value == nullptr) return QVS_E_NULLARG;
  return AsElement(element)->GetPropInt(name, value, child);
}

int qvsGetElementPropBool(void* element, const wchar_t* name, int defaultValue, const wchar_t* child) {
  if (element == nullptr) return QVS_E_NULLARG;
  if (name == nullptr) return defaultValue;
  return AsElement(element)->GetPropBool(name, defaultValue, child);
}

// --- properties by record ---

int qvsGetElementProp(void* element, tagQVSELMINFO* info, const wchar_t* /*unused*/) {
  if (element == nullptr || info == nullptr) return QVS_E_NULLARG;
  return AsElement(element)->GetElmInfo(info);
}

int qvsSetElementProp(void* element, const tagQVSELMINFO* info, const wchar_t* /*unused*/, int redraw) {
  if (info == nullptr) return QVS_E_NULLARG;
  return ChangeElement(element, redraw, [&](CQVSDrawElementInst* at) { return at->SetElmInfo(info, 0); });
}

int qvsSetElementProp(HWND hwnd, void* instance, const wchar_t* path, const tagQVSELMINFO* info, void* parent,
                      int redraw) {
  if (info == nullptr) return QVS_E_NULLARG;
  return ChangeAtPath(hwnd, instance, path, parent, QVS_E_WNDNOTFOUND, redraw,
                      [&](CQVSDrawElementInst* at) { return at->SetElmInfo(info, 0); });
}

int qvsSetElementProp(void* element, const tagQVSELMTXTINFO* info, const wchar_t* /*unused*/, int redraw) {
  if (info == nullptr) return QVS_E_NULLARG;
  return ChangeElement(element, redraw, [&](CQVSDrawElementInst* at) { return at->SetElmTxtInfo(info, 0); });
}
