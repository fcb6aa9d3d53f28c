#include "skin/instances/simple_instances.h"

// Working draft.
CQVSDrawElementImageInst::CQVSDrawElementImageInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                                   CQVSCtrlInst* ctrl)
    : CQVSDrawElementInst(definition, controlDefinition, ctrl) {}
CQVSDrawElementImageInst::~CQVSDrawElementImageInst() { delete m_pCache; }
BOOL CQVSDrawElementImageInst::NeedSaveBackground() { return FALSE; }
int CQVSDrawElementImageInst::SetProp(const wchar_t* name, const wchar_t* value, const wchar_t* path,
                                      int hint) {
  return CQVSDrawElementInst::SetProp(name, value, path, hint);
}
int CQVSDrawElementImageInst::GetImage(CQVString* out, const wchar_t* path) {
  return CQVSDrawElementInst::GetImage(out, path);
}
BOOL CQVSDrawElementImageInst::IsLoaded() { return FALSE; }
BOOL CQVSDrawElementImageInst::Load(HDC /*dc*/) { return FALSE; }
int CQVSDrawElementImageInst::GetFixedSize(CQVSWndPxy* proxy, HDC dc, const RECT* rect, BOOL autoWidth,
                                           BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                                           int* height) {
  return CQVSDrawElementInst::GetFixedSize(proxy, dc, rect, autoWidth, widthFixed, width, autoHeight,
                                           heightFixed, height);
}
int CQVSDrawElementImageInst::Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp,
                                   const RECT* clip) {
  return CQVSDrawElementInst::Draw(proxy, dc, rect, stamp, clip);
}
void CQVSDrawElementImageInst::SetParentClipColor(COLORREF /*color*/) {}
void CQVSDrawElementImageInst::OnImageFrame(UINT /*frame*/) {}
void CQVSDrawElementImageInst::ReleaseImage() {}
int CQVSDrawElementImageInst::PaintImage(int /*effect*/, HDC /*dc*/, const RECT& /*dest*/) { return 0; }
int CQVSDrawElementImageInst::BuildCache() { return 0; }
