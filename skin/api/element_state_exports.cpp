// Showing, checking and enabling elements, their texts and tooltips. A setter
// that changes nothing answers its own code and asks for no update.
#include "skin/api/api_lookup.h"
#include "skin/api/element_exports.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"

namespace {

// Spells a host's int as property text for SetByPath; any nonzero value, such as 2 or -1, counts
// as TRUE.
const wchar_t* Flag(int value) { return value != 0 ? L"TRUE" : L"FALSE"; }

// The instance's state bits (of the group's named child when one is given);
// 0 when that child is missing.
DWORD StateOf(CQVSDrawElementInst* element, const wchar_t* child) {
  DWORD flags = 0;
  // A null element also gives 0, so callers can pass a lookup result straight in. The 0 can't be
  // told apart from an element with no bits set, which suits a test for a set bit but not one for
  // a clear bit.
  return element != nullptr && element->GetFlags(&flags, child) == QVS_OK ? flags : 0;
}

// Sets one property through the skin instance, which logs a path that finds
// nothing (17); the update is asked for after a change that succeeded.
int SetByPath(HWND hwnd, void* instance, const wchar_t* path, void* parent, const wchar_t* name,
              const wchar_t* value, int redraw) {
  // Resolved once, so the property change and the update request go to the same tree.
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  const int code = tree->SetInstProp(path, static_cast<CQVSDrawElementInst*>(parent), name, value);
  return QvsApiRequestUpdate(code, tree, redraw);
}

}  // namespace

int qvsIsElementVisible(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  CQVSDrawElementInst* element = QvsApiElementAt(hwnd, instance, path, parent);
  const CQVSDrawElement* def = element != nullptr ? element->GetDefinition() : nullptr;
  // Reads the element's own flag in its definition and does not look at its parents. A path that
  // finds nothing answers 0, the same as a hidden element.
  return def != nullptr && def->m_bVisible ? 1 : 0;
}

int qvsSetElementVisible(void* element, int visible, const wchar_t* child, int redraw) {
  if (element == nullptr) return QVS_E_NULLARG;
  auto* at = static_cast<CQVSDrawElementInst*>(element);
  // The int is reduced to a bool first, and child lets a group pass the change to one of its named
  // children.
  const int code = at->SetVisible(visible != 0, child, 0);
  return QvsApiRequestUpdate(code, at, redraw);
}

int qvsSetElementVisible(HWND hwnd, void* instance, const wchar_t* path, int visible, void* parent,
                         int redraw) {
  // As in the element form: the visibility it already has changes nothing.
  CQVSDrawElementInst* element = QvsApiElementAt(hwnd, instance, path, parent);
  const CQVSDrawElement* def = element != nullptr ? element->GetDefinition() : nullptr;
  // Both sides are compared as truth values, so 1 and 5 count as the same visibility.
  // QVS_E_CREATEFAILED here means "nothing to change", and no update is asked for. A missing
  // element does not stop here: def is null, and the call goes on to SetByPath, which gives the
  // lookup's own code.
  if (def != nullptr && (def->m_bVisible != 0) == (visible != 0)) return QVS_E_CREATEFAILED;
  return SetByPath(hwnd, instance, path, parent, L"visible", visible != 0 ? L"true" : L"false", redraw);
}

int qvsToggleElementVisible(HWND hwnd, void* instance, const wchar_t* path, void* parent, int redraw) {
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  // The tree finds the element and flips it in one call, so there is no "already so" case as in
  // the setter above.
  const int code = tree->ToggleInstVisible(path, static_cast<CQVSDrawElementInst*>(parent));
  return QvsApiRequestUpdate(code, tree, redraw);
}

int qvsIsElementChecked(void* element, const wchar_t* child) {
  // Returns the masked bit itself, not a value reduced to 1, so callers should test for nonzero.
  return static_cast<int>(StateOf(static_cast<CQVSDrawElementInst*>(element), child) & QVS_INST_CHECKED);
}

int qvsIsElementChecked(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  // A path that finds nothing passes null on, and StateOf turns that into 0, so it reads as
  // unchecked.
  return qvsIsElementChecked(QvsApiElementAt(hwnd, instance, path, parent), nullptr);
}

int qvsSetElementChecked(HWND hwnd, void* instance, const wchar_t* path, int checked, void* parent,
                         int redraw) {
  // Unlike qvsSetElementVisible, this does not compare with the current state first; whether
  // anything changes is left to the property setter.
  return SetByPath(hwnd, instance, path, parent, L"check", Flag(checked), redraw);
}

int qvsIsElementEnabled(void* element, const wchar_t* child) {
  auto* at = static_cast<CQVSDrawElementInst*>(element);
  DWORD flags = 0;
  // StateOf won't do here: it answers 0 when the lookup fails, and 0 has no disabled bit, so a
  // missing child would read as enabled. The failure is caught on its own and answers 0, not
  // enabled.
  if (at == nullptr || at->GetFlags(&flags, child) != QVS_OK) return 0;
  return (flags & QVS_INST_DISABLED) == 0 ? 1 : 0;
}

int qvsIsElementEnabled(HWND hwnd, void* instance, const wchar_t* path, void* parent) {
  return qvsIsElementEnabled(QvsApiElementAt(hwnd, instance, path, parent), nullptr);
}

int qvsSetElementEnabled(HWND hwnd, void* instance, const wchar_t* path, int enabled, void* parent,
                         int redraw) {
  return SetByPath(hwnd, instance, path, parent, L"enable", Flag(enabled), redraw);
}

int qvsSetElementText(void* element, const wchar_t* text, const wchar_t* child, int redraw) {
  if (element == nullptr) return QVS_E_NULLARG;
  auto* at = static_cast<CQVSDrawElementInst*>(element);
  // The text goes to the element as given, null included, while the window form below replaces
  // null with an empty string.
  const int code = at->SetText(text, child, 0);
  return QvsApiRequestUpdate(code, at, redraw);
}

int qvsSetElementText(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* text, void* parent,
                      int redraw) {
  CQVSCtrlInst* tree = QvsApiInstance(hwnd, instance);
  if (tree == nullptr) return QVS_E_NOTFOUND;
  // Goes through the tree's own text call instead of SetByPath, so no property name is involved.
  const int code = tree->SetElementText(path, static_cast<CQVSDrawElementInst*>(parent), text ? text : L"");
  return QvsApiRequestUpdate(code, tree, redraw);
}

int qvsSetElementTooltip(HWND hwnd, void* instance, const wchar_t* path, const wchar_t* text, void* parent) {
  // The redraw argument is fixed at 0, so setting a tooltip asks for no update. Null text is sent
  // as an empty string.
  return SetByPath(hwnd, instance, path, parent, L"tooltip", text ? text : L"", 0);
}
