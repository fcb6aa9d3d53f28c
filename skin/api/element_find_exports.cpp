// Finding, drawing, creating and deleting elements.
#include "skin/api/api_lookup.h"
#include "skin/api/element_exports.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/window/wnd_mang.h"

// Gives the host a C-style front for elements, turning untyped handles and paths into element
// instances and passing the work to the window manager, the skin instance or the element. The
// create functions share one path: clear the caller's handle, check the arguments, call the
// creator with a local pointer, then store that pointer whatever code came back. Deletion goes
// through whichever owner still holds the element. Lookups write their out handle on failure too,
// so a host reads null there instead of an old value.
int qvsFindElement(HWND hwnd, void* instance, const wchar_t* path, void* parent, void** element) {
  CQVSDrawElementInst* found = QvsApiElementAt(hwnd, instance, path, parent);
  if (element != nullptr) *element = found;
  return found != nullptr ? QVS_OK : QVS_E_WNDNOTFOUND;
}

int qvsDrawElement(HWND hwnd, void* instance, const wchar_t* path, HDC dc, const RECT* rect) {
  return g_qvsWndMang.DrawElement(hwnd, static_cast<CQVSCtrlInst*>(instance), path, dc, rect);
}

namespace {

// The object type of an element kind, or -1 for a kind the host may not name.
int DefinitionType(QVS_ELMTYPE type) { return QvsObjectTypeOfElmType(static_cast<int>(type)); }

// The cast checks nothing at run time, so a handle must have started as a CQVSDrawElementInst
// pointer. StoreOut keeps this true by taking that type before it turns into void*.
CQVSDrawElementInst* AsElement(void* element) { return static_cast<CQVSDrawElementInst*>(element); }

// A host that doesn't need the handle may pass null. The creators call this first with nullptr, so
// an early return can't leave an old handle in the caller's variable.
void StoreOut(void** out, CQVSDrawElementInst* made) {
  if (out != nullptr) *out = made;
}

}  // namespace

int qvsCreateElement(HWND hwnd, void* instance, const wchar_t* definition, QVS_ELMTYPE type,
                     const wchar_t* newName, void* parent, void** element) {
  StoreOut(element, nullptr);
  const int objectType = DefinitionType(type);
  // This must come before the cast to UINT below, where -1 would turn into 4294967295 and pass as
  // an object type.
  if (objectType < 0) return QVS_E_INVALIDARG;
  CQVSDrawElementInst* made = nullptr;
  const int code =
      g_qvsWndMang.CreateElement(hwnd, static_cast<CQVSCtrlInst*>(instance), definition,
                                 static_cast<UINT>(objectType), newName, AsElement(parent), nullptr, &made);
  StoreOut(element, made);
  return code;
}

int qvsCreateElement(HWND hwnd, void* instance, const wchar_t* definition, QVS_ELMTYPE type,
                     const wchar_t* newName, const wchar_t* parentPath, void** element) {
  StoreOut(element, nullptr);
  const int objectType = DefinitionType(type);
  if (objectType < 0) return QVS_E_INVALIDARG;
  // The parent is given as a path here, so the tree is resolved first and creates the element
  // itself, instead of going through g_qvsWndMang. A bad kind is reported before a missing window.
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_WNDNOTFOUND;
  CQVSDrawElementInst* made = nullptr;
  const int code =
      tree->CreateInstance(definition, static_cast<UINT>(objectType), newName, parentPath, nullptr, &made);
  StoreOut(element, made);
  return code;
}

int qvsCreateTextElement(HWND hwnd, void* instance, const wchar_t* newName, const tagQVSELMTXTINFO* info,
                         void* parent, void* after, void** element) {
  StoreOut(element, nullptr);
  CQVSDrawElementInst* made = nullptr;
  const int code = g_qvsWndMang.CreateTextElement(hwnd, static_cast<CQVSCtrlInst*>(instance), newName, info,
                                                  AsElement(parent), AsElement(after), &made);
  StoreOut(element, made);
  return code;
}

int qvsCreateCtrlElement(HWND hwnd, void* instance, const wchar_t* newName, const tagQVSELMCTLINFO* info,
                         void* parent, const wchar_t* afterPath, void** element) {
  StoreOut(element, nullptr);
  CQVSDrawElementInst* made = nullptr;
  const int code = g_qvsWndMang.CreateCtrlElement(hwnd, static_cast<CQVSCtrlInst*>(instance), newName, info,
                                                  AsElement(parent), afterPath, &made);
  StoreOut(element, made);
  return code;
}

int qvsGetParentElement(void* element, void** parent) {
  if (element == nullptr) return QVS_E_NULLARG;
  // A top-level element has no parent group: the caller then gets null in parent together with
  // QVS_E_NOTFOUND.
  CQVSDrawElementInst* group = AsElement(element)->GetParent();
  if (parent != nullptr) *parent = group;
  return group != nullptr ? QVS_OK : QVS_E_NOTFOUND;
}

int qvsDeleteElement(void* element) {
  if (element == nullptr) return QVS_E_NULLARG;
  CQVSDrawElementInst* doomed = AsElement(element);
  // Owners are tried in order: the tree, then the parent group. Plain delete is reached only when
  // both are null, because freeing an element that an owner still lists would leave that owner
  // with a dangling pointer.
  if (CQVSCtrlInst* tree = doomed->GetCtrlInst()) return tree->RemoveInstance(doomed);
  if (CQVSDrawElementGroupInst* group = doomed->GetParent()) return group->Children().RemoveInstance(doomed);
  delete doomed;  // the host's handle of an element in no tree: the host's to free
  return QVS_OK;
}

int qvsDeleteAllChildElements(void* element) {
  if (element == nullptr) return QVS_E_NULLARG;
  CQVSCtrlInst* tree = AsElement(element)->GetCtrlInst();
  // An element outside any tree gets this code even if it is a group, since the tree does the
  // deleting.
  if (tree == nullptr) return QVS_E_NOTGROUP;
  return tree->DeleteAllChildInstances(AsElement(element));
}

int qvsGetElementId(void* element, wchar_t* buffer, int length, const wchar_t* child) {
  if (element == nullptr) return QVS_E_NULLARG;
  CQVSDrawElementInst* at = AsElement(element);
  // The child name only redirects a group; any other element answers its own id.
  if (child != nullptr && *child != L'\0' && dynamic_cast<CQVSDrawElementGroupInst*>(at) != nullptr)
    at = at->FindChild(child);
  // A child name that finds nothing leaves at null, so a missing child, a missing definition and a
  // null handle all answer QVS_E_NULLARG.
  CQVSDrawElement* definition = at != nullptr ? at->GetDefinition() : nullptr;
  if (definition == nullptr) return QVS_E_NULLARG;
  return QvsApiCopyText(definition->GetId().GetString(), buffer, length);
}
