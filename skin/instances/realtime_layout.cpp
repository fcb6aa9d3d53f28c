// The realtime layout: a linear layout whose control lays out, draws and
// hit-tests the content itself. Without such a control it answers as a
// linear layout.
#include "skin/elements/layout_elements.h"
#include "skin/instances/ctrl_content.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/layout_instances.h"
#include "skin/toolkit/skin_log.h"

// Hands the work of a linear layout to the content control behind it, looked up anew through
// GetContentCtrl in each method that needs it. Drawing, hit tests, mouse state and the placing of
// children go to that control, and the base class steps in when there is none. Command, tooltip
// and cursor queries also fall back to the base when the control declines them. Points pass
// between client and content coordinates through the control's two conversion calls.
CQVSCtrlRealtimeLayout::CQVSCtrlRealtimeLayout(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                               CQVSCtrlInst* ctrl, std::unique_ptr<CQVSObject> owned)
    : CQVSDrawElementLineLearLayoutInst(definition, controlDefinition, ctrl, nullptr),
      m_pOwned(std::move(owned)) {}

// The children go first, while the object in m_pOwned still exists. Left to the implicit order,
// m_pOwned would be destroyed before the base class's destructor runs.
CQVSCtrlRealtimeLayout::~CQVSCtrlRealtimeLayout() {
  m_children.DeleteAllInstances();
  m_pOwned.reset();
}

// Null without a control, or when the control's proxy is not a content control; callers must test
// for it.
CQVSCtrlContent* CQVSCtrlRealtimeLayout::GetContentCtrl() const {
  return m_pCtrl != nullptr ? dynamic_cast<CQVSCtrlContent*>(m_pCtrl->GetProxy()) : nullptr;
}

int CQVSCtrlRealtimeLayout::SetChangedMouseState(CQVSInstHost* proxy, DWORD mouseState, POINT point,
                                                 RECT* update) {
  CQVSCtrlContent* content = GetContentCtrl();
  if (content == nullptr)
    return CQVSDrawElementLineLearLayoutInst::SetChangedMouseState(proxy, mouseState, point, update);
  CQVList2& pending = m_children.List(QVS_LIST_STATE);
  // An invisible layout leaves its pending children queued for a later call.
  if (!IsVisible() || pending.GetCount() == 0) return 0;
  // The group's own state is merged in before the children see it: disabled is set or cleared to
  // match the definition, while checked and selected are only ever added.
  if (const auto* def = dynamic_cast<CQVSDrawElementGroup*>(m_pDef)) {
    if (!def->m_bEnable)
      mouseState |= QVS_MS_DISABLED;
    else
      mouseState &= ~QVS_MS_DISABLED;
    if (def->m_bCheck) mouseState |= QVS_MS_CHECKED;
    if (def->m_bSelect) mouseState |= QVS_MS_SELECTED;
  }
  content->ContentToClientPoint(&point);
  int changed = 0;
  // Takes the head anew each round instead of walking the links, so a child that is queued during
  // the loop is handled too.
  while (CQVListNode* node = pending.GetHead()) {
    pending.Remove(node);
    CQVSDrawElementInst* child = FromNode(node);
    // The bits are read and cleared before the call, so bits the call sets again are not lost. A
    // child with bits of its own gets the full SetMouseState; one without them passes the change
    // on through SetChangedMouseState.
    const DWORD bits = child->m_dwPendingState;
    child->m_dwPendingState = 0;
    changed |= bits ? child->SetMouseState(proxy, mouseState, point.x, point.y, update, nullptr)
                    : child->SetChangedMouseState(proxy, mouseState, point, update);
  }
  content->ClientToContentPoint(&point);
  return changed;
}

// The control's return value says whether it took the query, and answer holds the result. A query
// taken with FALSE therefore ends here and does not reach the linear layout.
BOOL CQVSCtrlRealtimeLayout::GetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                      CQVSDrawElementInst** instance) {
  BOOL answer = FALSE;
  CQVSCtrlContent* content = GetContentCtrl();
  if (content != nullptr && content->ContentGetCmdId(x, y, displayMask, cmd, cmdObject, instance, &answer))
    return answer;
  return CQVSDrawElementLineLearLayoutInst::GetCmdId(x, y, displayMask, cmd, cmdObject, instance);
}

BOOL CQVSCtrlRealtimeLayout::GetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance,
                                        CQVString* text) {
  BOOL answer = FALSE;
  CQVSCtrlContent* content = GetContentCtrl();
  if (content != nullptr && content->ContentGetTooltip(x, y, ignored, instance, text, &answer)) return answer;
  return CQVSDrawElementLineLearLayoutInst::GetTooltip(x, y, ignored, instance, text);
}

// A null cursor is a valid result when the control takes the query.
HCURSOR CQVSCtrlRealtimeLayout::GetCursor(int x, int y) {
  HCURSOR cursor = nullptr;
  CQVSCtrlContent* content = GetContentCtrl();
  if (content != nullptr && content->ContentGetCursor(x, y, &cursor)) return cursor;
  return CQVSDrawElementLineLearLayoutInst::GetCursor(x, y);
}

int CQVSCtrlRealtimeLayout::Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp,
                                 const RECT* clip) {
  CQVSCtrlContent* content = GetContentCtrl();
  if (content == nullptr) return CQVSDrawElementLineLearLayoutInst::Draw(proxy, dc, rect, stamp, clip);
  POINT origin{0, 0};
  content->ClientToContentPoint(&origin);
  // Moved from where the proxy left it: the proxy's own drawing may already
  // have moved the origin to its memory rectangle.
  POINT previous{};
  GetViewportOrgEx(dc, &previous);
  // Shifts the origin by the content point that lies at client 0,0. With that point at 0,50 and a
  // previous origin of 10,20, the new origin is 10,-30, and content at y 50 lands on device y 20.
  SetViewportOrgEx(dc, previous.x - origin.x, previous.y - origin.y, nullptr);
  content->DrawContentItems(dc);
  SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
  return 1;
}

// Converts the caller's point in place to content coordinates; without a content control it stays
// as it is.
void CQVSCtrlRealtimeLayout::AdjustPoint(POINT* point) {
  CQVSCtrlContent* content = GetContentCtrl();
  if (content != nullptr && point != nullptr) content->ClientToContentPoint(point);
}

// Answers 0 and leaves bounds unwritten, whether or not there is a content control.
int CQVSCtrlRealtimeLayout::CheckChildArea(CQVSInstHost* /*proxy*/, HDC /*dc*/, const RECT* /*reference*/,
                                           int /*extra*/, RECT* /*bounds*/) {
  return 0;
}

int CQVSCtrlRealtimeLayout::RealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content,
                                             int extra) {
  CQVMlogMethod trace(g_pQVMlog, L'D', L"CQVSCtrlRealtimeLayout::RealizeChildArea", __LINE__, this,
                      L"IN: id=%s\n", m_pDef ? m_pDef->GetId().GetString() : L"");
  CQVSCtrlContent* control = GetContentCtrl();
  if (control == nullptr)
    return CQVSDrawElementLineLearLayoutInst::RealizeChildArea(proxy, dc, update, content, extra);
  // The control is not given extra; only the linear layout uses it.
  return control->ContentRealizeChildArea(proxy, dc, update, content);
}

// With a content control its answer is final, even a null one: the linear layout's children are
// not searched after it.
CQVSDrawElementInst* CQVSCtrlRealtimeLayout::ChildFromPoint(int x, int y, int displayMask, int mode) {
  CQVSCtrlContent* content = GetContentCtrl();
  if (content != nullptr) return content->ContentHitTestInstance(x, y, displayMask, mode);
  return CQVSDrawElementLineLearLayoutInst::ChildFromPoint(x, y, displayMask, mode);
}

BOOL CQVSCtrlRealtimeLayout::SetChildrenMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y,
                                                   RECT* update, const RECT* within) {
  CQVSCtrlContent* content = GetContentCtrl();
  if (content != nullptr) return content->ContentSetMouseState(proxy, mouseState, x, y, update, within);
  return CQVSDrawElementLineLearLayoutInst::SetChildrenMouseState(proxy, mouseState, x, y, update, within);
}

BOOL CQVSCtrlRealtimeLayout::ChildHitTest(int x, int y, int* code) {
  CQVSCtrlContent* content = GetContentCtrl();
  if (content != nullptr) return content->ContentHitTest(x, y, code);
  return CQVSDrawElementLineLearLayoutInst::ChildHitTest(x, y, code);
}
