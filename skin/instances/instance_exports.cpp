#include "skin/instances/instance_exports.h"

#include "skin/model/skin_types.h"

int qvsSetLogCallback(int /*level*/, QVSLOGCALLBACK /*callback*/) { return QVS_E_NOTSUPPORTED; }

int qvsDrawPart(HWND /*hwnd*/, void* /*skin*/, const wchar_t* /*part*/, HDC /*dc*/, const RECT* /*rect*/) {
  return QVS_E_NOTSUPPORTED;
}
