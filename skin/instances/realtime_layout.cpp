// The realtime layout: a linear layout whose control lays out, draws and
// hit-tests the content itself.
#include "skin/instances/ctrl_content.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/layout_instances.h"
#include "skin/window/wnd_pxy.h"

CQVSCtrlRealtimeLayout::CQVSCtrlRealtimeLayout(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                               CQVSCtrlInst* ctrl, CQVSObject* owned)
    : CQVSDrawElementLineLearLayoutInst(definition, controlDefinition, ctrl, nullptr), m_pOwned(owned) {}

CQVSCtrlRealtimeLayout::~CQVSCtrlRealtimeLayout() { delete m_pOwned; }

CQVSCtrlContent* CQVSCtrlRealtimeLayout::GetContentCtrl() const {
  return m_pCtrl != nullptr ? dynamic_cast<CQVSCtrlContent*>(m_pCtrl->GetProxy()) : nullptr;
}

int CQVSCtrlRealtimeLayout::SetChangedMouseState(CQVSWndPxy* proxy, DWORD mouseState, POINT point,
                                                 RECT* update) {
  return CQVSDrawElementLineLearLayoutInst::SetChangedMouseState(proxy, mouseState, point, update);
}

BOOL CQVSCtrlRealtimeLayout::GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                      CQVSDrawElementInst** instance) {
  return CQVSDrawElementLineLearLayoutInst::GetCmdId(x, y, displayMask, cmd, cmdObject, instance);
}

BOOL CQVSCtrlRealtimeLayout::GetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance,
                                        CQVString* text) {
  return CQVSDrawElementLineLearLayoutInst::GetTooltip(x, y, ignored, instance, text);
}

HCURSOR CQVSCtrlRealtimeLayout::GetCursor(int x, int y) {
  return CQVSDrawElementLineLearLayoutInst::GetCursor(x, y);
}

int CQVSCtrlRealtimeLayout::Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) {
  return CQVSDrawElementLineLearLayoutInst::Draw(proxy, dc, rect, stamp, clip);
}

void CQVSCtrlRealtimeLayout::AdjustPoint(POINT* point) { CQVSDrawElementLineLearLayoutInst::AdjustPoint(point); }

int CQVSCtrlRealtimeLayout::CheckChildArea(CQVSWndPxy* /*proxy*/, HDC /*dc*/, const RECT* /*reference*/,
                                           int /*extra*/, RECT* /*bounds*/) {
  return 0;
}

int CQVSCtrlRealtimeLayout::RealizeChildArea(CQVSWndPxy* proxy, HDC dc, RECT* update, const RECT* content,
                                             int extra) {
  return CQVSDrawElementLineLearLayoutInst::RealizeChildArea(proxy, dc, update, content, extra);
}

CQVSDrawElementInst* CQVSCtrlRealtimeLayout::ChildFromPoint(int x, int y, int displayMask, int mode) {
  return CQVSDrawElementLineLearLayoutInst::ChildFromPoint(x, y, displayMask, mode);
}

BOOL CQVSCtrlRealtimeLayout::SetChildrenMouseState(CQVSWndPxy* proxy, DWORD mouseState, int x, int y,
                                                   RECT* update, const RECT* within) {
  return CQVSDrawElementLineLearLayoutInst::SetChildrenMouseState(proxy, mouseState, x, y, update, within);
}

BOOL CQVSCtrlRealtimeLayout::ChildHitTest(int x, int y, int* code) {
  return CQVSDrawElementLineLearLayoutInst::ChildHitTest(x, y, code);
}
