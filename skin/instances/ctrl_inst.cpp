// Skeleton: every operation answers its empty value until it is written.
#include "skin/instances/ctrl_inst.h"

#include "skin/instances/element_instance.h"
#include "skin/window/wnd_pxy.h"

CQVSCtrlInst::CQVSCtrlInst(CQVSWndPxy* proxy, CQVSCtrl* controlDefinition)
    : m_pProxy(proxy), m_pCtrlDef(controlDefinition) {}
CQVSCtrlInst::~CQVSCtrlInst() {}
void CQVSCtrlInst::OnPropertyChanged(const QVS_PROPCHANGE& /*change*/) {}
void CQVSCtrlInst::OnPropertyDeleted(const QVS_PROPCHANGE& /*change*/) {}
void CQVSCtrlInst::AddChildInstance(CQVSDrawElementInst* /*instance*/, CQVSDrawElementInst* /*position*/,
                                    BOOL /*post*/) {}
int CQVSCtrlInst::CreateInstance(CQVSDrawElement* /*definition*/, const wchar_t* /*name*/,
                                 CQVSDrawElementInst* /*parent*/, CQVSDrawElementInst* /*after*/,
                                 CQVSDrawElementInst** /*out*/) {
  return {};
}
int CQVSCtrlInst::CreateInstance(const wchar_t* /*elementPath*/, UINT /*type*/, const wchar_t* /*name*/,
                                 const wchar_t* /*parentPath*/, const wchar_t* /*afterPath*/,
                                 CQVSDrawElementInst** /*out*/) {
  return {};
}
int CQVSCtrlInst::CreateElement(const wchar_t* /*name*/, const QVSELMINFO* /*info*/,
                                CQVSDrawElementInst* /*parent*/, CQVSDrawElementInst* /*after*/,
                                CQVSDrawElementInst** /*out*/) {
  return {};
}
int CQVSCtrlInst::CreateCtrlElement(const wchar_t* /*name*/, const tagQVSELMCTLINFO* /*info*/,
                                    CQVSDrawElementInst* /*parent*/, CQVSDrawElementInst* /*after*/,
                                    CQVSDrawElementInst** /*out*/) {
  return {};
}
int CQVSCtrlInst::RemoveInstance(CQVSDrawElementInst* /*instance*/) { return {}; }
int CQVSCtrlInst::DeleteAllChildInstances(CQVSDrawElementInst* /*parent*/) { return {}; }
int CQVSCtrlInst::SetCtrlProp(const wchar_t* /*name*/, const wchar_t* /*value*/) { return {}; }
int CQVSCtrlInst::SetInstProp(const wchar_t* /*path*/, CQVSDrawElementInst* /*parent*/,
                              const wchar_t* /*property*/, const wchar_t* /*value*/) {
  return {};
}
int CQVSCtrlInst::SetElementText(const wchar_t* /*path*/, CQVSDrawElementInst* /*parent*/,
                                 const wchar_t* /*text*/) {
  return {};
}
int CQVSCtrlInst::SetInstVisible(const wchar_t* /*path*/, BOOL /*visible*/) { return {}; }
int CQVSCtrlInst::ToggleInstVisible(const wchar_t* /*path*/, CQVSDrawElementInst* /*parent*/) { return {}; }
CQVSDrawElementInst* CQVSCtrlInst::GetSelectedRadio(const wchar_t* /*groupName*/,
                                                    CQVSDrawElementInst* /*parent*/) {
  return {};
}
int CQVSCtrlInst::SetSelectedRadio(const wchar_t* /*path*/, CQVSDrawElementInst* /*parent*/) { return {}; }
int CQVSCtrlInst::LoadInstances(HDC /*dc*/) { return {}; }
int CQVSCtrlInst::RealizeArea(CQVSWndPxy* /*proxy*/, RECT* /*dirtyOut*/, const RECT* /*parentRect*/,
                              const wchar_t* /*partName*/) {
  return {};
}
int CQVSCtrlInst::RequestRealize(CQVSDrawElementInst* /*instance*/, BOOL /*relayout*/) { return {}; }
int CQVSCtrlInst::InvalidateNonClient() { return {}; }
int CQVSCtrlInst::RequestRealizeDependents(CQVSDrawElementInst* /*instance*/) { return {}; }
int CQVSCtrlInst::RealizeChangedArea(CQVSWndPxy* /*proxy*/, RECT* /*dirtyOut*/) { return {}; }
int CQVSCtrlInst::InvalidatePart(const wchar_t* /*part*/) { return {}; }
int CQVSCtrlInst::CombineWindowRegion(HRGN /*region*/, HDC /*dc*/, int /*width*/, int /*height*/) {
  return {};
}
void CQVSCtrlInst::AdjustCtrlPositions() {}
void CQVSCtrlInst::AddPendingState(CQVSDrawElementInst* /*instance*/, DWORD /*bits*/) {}
int CQVSCtrlInst::ApplyPendingStates(CQVSWndPxy* /*proxy*/, DWORD /*mouseState*/, int /*reserved*/,
                                     RECT* /*dirtyOut*/) {
  return {};
}
int CQVSCtrlInst::SetChildrenMouseState(CQVSWndPxy* /*proxy*/, DWORD /*mouseState*/, int /*reserved*/,
                                        RECT* /*dirtyOut*/, const RECT* /*withinRect*/) {
  return {};
}
int CQVSCtrlInst::UpdateHoverState(CQVSWndPxy* /*proxy*/, DWORD /*mouseState*/, const POINT* /*point*/,
                                   RECT* /*dirtyOut*/, POINT* /*pointBuffer*/) {
  return {};
}
void CQVSCtrlInst::SetActiveState(BOOL /*active*/) {}
CQVSDrawElementInst* CQVSCtrlInst::HitTestInstance(int /*displayMask*/, int /*x*/, int /*y*/) { return {}; }
int CQVSCtrlInst::HitTest(int* /*code*/, int /*x*/, int /*y*/) { return {}; }
int CQVSCtrlInst::GetCmdAtPoint(int /*displayMask*/, UINT* /*cmd*/, CQVSResCmd** /*cmdObject*/,
                                CQVSDrawElementInst** /*instance*/, int /*x*/, int /*y*/) {
  return {};
}
int CQVSCtrlInst::FireCmdAtPoint(int /*displayMask*/, UINT* /*cmd*/, CQVSResCmd** /*cmdObject*/,
                                 CQVSDrawElementInst** /*instance*/, int /*x*/, int /*y*/) {
  return {};
}
HCURSOR CQVSCtrlInst::GetCursorAtPoint(int /*x*/, int /*y*/) { return {}; }
int CQVSCtrlInst::UpdateCmdUI(CQVSWndPxy* /*proxy*/, BOOL /*disableIfNoHandler*/) { return {}; }
int CQVSCtrlInst::DrawArea(CQVSWndPxy* /*proxy*/, HDC /*dc*/, int /*displayMask*/, int /*reserved*/,
                           DWORD /*stamp*/, const RECT* /*clip*/) {
  return {};
}
int CQVSCtrlInst::DrawPart(CQVSWndPxy* /*proxy*/, HDC /*dc*/, const wchar_t* /*part*/) { return {}; }
int CQVSCtrlInst::DrawInstance(CQVSWndPxy* /*proxy*/, CQVSDrawElementInst* /*instance*/, HDC /*dc*/,
                               int /*r1*/, int /*r2*/, int /*r3*/, const RECT* /*clip*/) {
  return {};
}
int CQVSCtrlInst::RedrawInstance(CQVSDrawElementInst* /*instance*/) { return {}; }
void CQVSCtrlInst::RequestUpdateRect(const RECT* /*rect*/, BOOL /*refreshStates*/, BOOL /*fullRealize*/) {}
void CQVSCtrlInst::RequestUpdate() {}
int CQVSCtrlInst::CalcMinMaxSize(HDC /*dc*/) { return {}; }
int CQVSCtrlInst::OnImageFrame(int /*reserved*/, CQVSDrawElementInst* /*instance*/) { return {}; }
CQVSPxyDC::CQVSPxyDC(CQVSWndPxy* proxy, CQVSCtrl*) : m_pProxy(proxy) {}
void CQVSPxyDC::Release() {}
