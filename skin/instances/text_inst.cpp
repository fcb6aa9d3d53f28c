#include "skin/instances/simple_instances.h"

// Working draft.
CQVSDrawElementTextInst::~CQVSDrawElementTextInst() = default;
int CQVSDrawElementTextInst::CreateDispatch() { return CQVSDrawElementInst::CreateDispatch(); }
void CQVSDrawElementTextInst::ApplyChange(const QVSINSTCHANGE& change) {
  CQVSDrawElementInst::ApplyChange(change);
}
const wchar_t* CQVSDrawElementTextInst::GetText(CQVString* out, const wchar_t* path) {
  return CQVSDrawElementInst::GetText(out, path);
}
int CQVSDrawElementTextInst::SetText(const wchar_t* text, const wchar_t* path, int hint) {
  return CQVSDrawElementInst::SetText(text, path, hint);
}
BOOL CQVSDrawElementTextInst::Load(HDC /*dc*/) { return FALSE; }
int CQVSDrawElementTextInst::GetFixedSize(CQVSWndPxy* proxy, HDC dc, const RECT* rect, BOOL autoWidth,
                                          BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                                          int* height) {
  return CQVSDrawElementInst::GetFixedSize(proxy, dc, rect, autoWidth, widthFixed, width, autoHeight,
                                           heightFixed, height);
}
int CQVSDrawElementTextInst::RealizeArea(CQVSWndPxy* proxy, HDC dc, RECT* update, const RECT* reference,
                                         const wchar_t* part, int hintX, int hintY, DWORD placement,
                                         int extra) {
  return CQVSDrawElementInst::RealizeArea(proxy, dc, update, reference, part, hintX, hintY, placement, extra);
}
int CQVSDrawElementTextInst::Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp,
                                  const RECT* clip) {
  return CQVSDrawElementInst::Draw(proxy, dc, rect, stamp, clip);
}
void CQVSDrawElementTextInst::Measure(HDC /*dc*/) {}
