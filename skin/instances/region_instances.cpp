#include "skin/instances/region_instances.h"

// Working draft.
CQVSDrawElementRgnInst::~CQVSDrawElementRgnInst() = default;
int CQVSDrawElementRgnInst::CombineReigon(HRGN /*region*/, HDC /*dc*/, int /*width*/, int /*height*/) {
  return 0;
}
int CQVSDrawElementRgnInst::Draw(CQVSWndPxy*, HDC, const RECT*, DWORD, const RECT*) { return 1; }
CQVSDrawElementRgnsInst::~CQVSDrawElementRgnsInst() = default;
int CQVSDrawElementRgnsInst::CombineReigon(HRGN /*region*/, HDC /*dc*/, int /*width*/, int /*height*/) {
  return 0;
}
int CQVSDrawElementRgnsInst::Draw(CQVSWndPxy*, HDC, const RECT*, DWORD, const RECT*) { return 1; }
