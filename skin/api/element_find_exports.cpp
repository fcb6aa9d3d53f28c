// Finding, drawing, creating and deleting elements.
#include "skin/api/api_lookup.h"
#include "skin/api/element_exports.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"

int qvsFindElement(HWND hwnd, void* instance, const wchar_t* path, void* parent, void** element) {
  if (element != nullptr) *element = nullptr;
  CQVSDrawElementInst* found = nullptr;
  if (QvsApiLookup(hwnd, instance, path, parent, QVS_E_WNDNOTFOUND, nullptr, &found) != QVS_OK)
    return QVS_E_WNDNOTFOUND;
  if (element != nullptr) *element = found;
  return QVS_OK;
}
