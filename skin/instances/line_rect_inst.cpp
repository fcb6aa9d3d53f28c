#include "skin/instances/simple_instances.h"

// Working draft: the base drawing until the kinds draw themselves.
CQVSDrawElementLineInst::~CQVSDrawElementLineInst() = default;
int CQVSDrawElementLineInst::Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp,
                                  const RECT* clip) {
  return CQVSDrawElementInst::Draw(proxy, dc, rect, stamp, clip);
}
CQVSDrawElementRectInst::~CQVSDrawElementRectInst() = default;
int CQVSDrawElementRectInst::Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp,
                                  const RECT* clip) {
  return CQVSDrawElementInst::Draw(proxy, dc, rect, stamp, clip);
}
