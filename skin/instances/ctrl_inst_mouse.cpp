// The control instance and the mouse: pending and refreshed mouse states, the
// hover pass, the active state, hit tests, commands and cursors.
#include <vector>

#include "platform/ui/input.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/inst_host.h"

using qvs_inst::AppendOnce;
using qvs_inst::Contains;
using qvs_inst::Grow;
using qvs_inst::IsEmptyArea;
using qvs_inst::IsIn;
using qvs_inst::Of;

namespace {

// The cursor in skin coordinates of the proxy.
POINT CursorPoint(CQVSInstHost* proxy) {
  POINT point{};
  GetCursorPos(&point);
  int x = point.x, y = point.y;
  proxy->ScreenToSkin(&x, &y);
  return POINT{x, y};
}

// Contains without early exits, for the hover pass's walk over every
// instance: on a grid of areas which comparison fails first changes from one
// instance to the next, so a branch on each would be mispredicted often.
bool ContainsAll(const RECT& r, int x, int y) {
  return (x >= r.left) & (x <= r.right) & (y >= r.top) & (y <= r.bottom);
}

// Lists into the empty hover list, in y-list order, every instance of the y
// list whose area contains the point and whose hover range is "self". The
// whole y list is walked: after a free layout it is not in top order, so
// stopping at the first top below the point could miss a hovered child. It is
// walked from both ends at once, two independent chains of loads instead of
// one twice as long; the hits from the back go after those from the front.
void ListUnderPoint(CQVList2& ys, CQVList2& hover, POINT at) {
  CQVListNode* firstFromBack = nullptr;
  auto take = [&](CQVListNode* node, bool fromBack) {
    CQVSDrawElementInst* child = Of(node);
    if (!ContainsAll(child->GetArea(), at.x, at.y) || child->GetHoverRange() != 0) return;
    CQVListNode& entry = child->Node(QVS_LIST_HOVER);
    entry.Detach();
    if (firstFromBack != nullptr)
      hover.InsertBefore(&entry, firstFromBack);
    else
      hover.AddTail(&entry);
    if (fromBack) firstFromBack = &entry;
  };
  CQVListNode* front = ys.GetHead();
  CQVListNode* back = ys.GetTail();
  while (front != nullptr) {
    take(front, false);
    if (front == back) break;
    take(back, true);
    front = front->GetNext();
    if (front == back) break;
    back = back->GetPrev();
  }
}

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

int CQVSCtrlInst::Changed(int result, RECT* dirtyOut) {
  if (IsEmptyArea(m_rcDirty)) return result;
  Grow(dirtyOut, m_rcDirty);
  return 1;
}

void CQVSCtrlInst::AddPendingState(CQVSDrawElementInst* instance, DWORD bits) {
  if (instance == nullptr) return;
  instance->m_dwPendingState |= bits;
  // Each group on the way up waits for its child; the top one waits here.
  for (CQVSDrawElementInst* at = instance; at != nullptr; at = at->GetParent()) {
    CQVSDrawElementGroupInst* group = at->GetParent();
    CQVList2& states = group ? group->Children().List(QVS_LIST_STATE) : List(QVS_LIST_STATE);
    if (IsIn(at, states, QVS_LIST_STATE)) return;
    AppendOnce(at, states, QVS_LIST_STATE);
  }
}

int CQVSCtrlInst::ApplyPendingStates(CQVSInstHost* proxy, DWORD mouseState, int /*reserved*/,
                                     RECT* dirtyOut) {
  if (proxy == nullptr) proxy = m_pProxy;
  CQVList2& states = List(QVS_LIST_STATE);
  // Without a proxy there is no cursor: the entries wait for a pass with one.
  if (proxy == nullptr || states.GetCount() == 0) return 0;
  const POINT point = CursorPoint(proxy);
  std::vector<CQVSDrawElementInst*> taken;
  taken.reserve(states.GetCount());
  while (CQVListNode* node = states.GetHead()) {
    taken.push_back(Of(node));
    states.Remove(node);
  }
  int result = 0;
  for (CQVSDrawElementInst* instance : taken) {
    // The pass takes the bits: a later entry for a child alone finds none.
    const DWORD bits = instance->m_dwPendingState;
    instance->m_dwPendingState = 0;
    if (bits == 0)
      result |= instance->SetChangedMouseState(proxy, mouseState, point, dirtyOut) ? 1 : 0;
    else
      result |= instance->SetMouseState(proxy, mouseState, point.x, point.y, dirtyOut, nullptr) ? 1 : 0;
  }
  return Changed(result, dirtyOut);
}

int CQVSCtrlInst::SetChildrenMouseState(CQVSInstHost* proxy, DWORD mouseState, int /*reserved*/,
                                        RECT* dirtyOut, const RECT* withinRect) {
  if (proxy == nullptr) proxy = m_pProxy;
  if (proxy == nullptr) return 0;
  const POINT point = CursorPoint(proxy);
  CQVList2& states = List(QVS_LIST_STATE);
  if (withinRect == nullptr) states.RemoveAll();
  int result = 0;
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = Of(node);
    if (withinRect != nullptr) {
      if (!Overlaps(child->GetArea(), *withinRect)) continue;
      if (IsIn(child, states, QVS_LIST_STATE)) states.Remove(&child->Node(QVS_LIST_STATE));
    }
    result |= child->SetMouseState(proxy, mouseState, point.x, point.y, dirtyOut, withinRect) ? 1 : 0;
  }
  return Changed(result, dirtyOut);
}

int CQVSCtrlInst::UpdateHoverState(CQVSInstHost* proxy, DWORD mouseState, const POINT* point, RECT* dirtyOut,
                                   POINT* pointBuffer) {
  if (proxy == nullptr) proxy = m_pProxy;
  if (proxy == nullptr) return 0;
  CQVSInstHost::s_nHoverPass = 1;
  POINT at = point ? *point : CursorPoint(proxy);
  if (point == nullptr && pointBuffer != nullptr) *pointBuffer = at;
  int result = 0;
  CQVList2& hover = List(QVS_LIST_HOVER);
  for (CQVListNode* node = hover.GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* left = Of(node);
    if (!Contains(left->GetArea(), at.x, at.y))
      result |= left->SetMouseState(proxy, mouseState, at.x, at.y, dirtyOut, nullptr) ? 1 : 0;
  }
  hover.RemoveAll();
  // The states are set once the walk is done, in y-list order: setting a
  // state moves no area, so the walk finds what it would find between them.
  ListUnderPoint(List(QVS_LIST_Y), hover, at);
  for (CQVListNode* node = hover.GetHead(); node; node = node->GetNext())
    result |= Of(node)->SetMouseState(proxy, mouseState, at.x, at.y, dirtyOut, nullptr) ? 1 : 0;
  for (CQVListNode* node = List(QVS_LIST_HOVERRANGE).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = Of(node);
    result |= child->SetMouseState(proxy, mouseState, at.x, at.y, dirtyOut, nullptr) ? 1 : 0;
    AppendOnce(child, hover, QVS_LIST_HOVER);
  }
  --CQVSInstHost::s_nHoverPass;
  return Changed(result, dirtyOut);
}

void CQVSCtrlInst::SetActiveState(BOOL active) {
  if (((m_dwState & 1) != 0) == (active != 0)) return;
  m_dwState = active ? (m_dwState | 1) : (m_dwState & ~1u);
  RequestUpdateRect(nullptr, TRUE, TRUE);
}

CQVSDrawElementInst* CQVSCtrlInst::HitTestInstance(int displayMask, int x, int y) {
  const POINT point{x, y};
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = Of(node);
    if (!child->IsVisible() || (child->GetDispArea() & displayMask) == 0) continue;
    if (!PtInRect(&child->GetArea(), point)) continue;
    if (child->GetDefinition() && child->GetDefinition()->GetType() == QVS_OBJ_REGION) continue;
    return child;
  }
  return nullptr;
}

int CQVSCtrlInst::HitTest(int* code, int x, int y) {
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = Of(node);
    if (!Contains(child->GetArea(), x, y)) continue;
    int answer = -1;
    if (!child->HitTest(x, y, &answer)) break;
    if (answer == -1) continue;
    if (code != nullptr) *code = answer;
    return 1;
  }
  const int hit = m_pCtrlDef ? m_pCtrlDef->m_nCtlHit : -300;
  if (hit == -300) return 0;
  if (code != nullptr) *code = hit;
  return 1;
}

int CQVSCtrlInst::CommandAtPoint(bool fire, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                 CQVSDrawElementInst** instance, int x, int y) {
  UINT id = 0;
  CQVSResCmd* object = nullptr;
  CQVSDrawElementInst* found = nullptr;
  CQVSDrawElementInst* hit = HitTestInstance(displayMask, x, y);
  const BOOL answered = hit ? (fire ? hit->OnClick(x, y, displayMask, &id, &object, &found)
                                    : hit->GetCmdId(x, y, displayMask, &id, &object, &found))
                            : FALSE;
  if (!answered) {
    found = nullptr;
    id = m_pCtrlDef ? static_cast<UINT>(m_pCtrlDef->GetCmdId()) : 0;
    object = m_pCtrlDef ? m_pCtrlDef->GetCmd() : nullptr;
  }
  if (cmd != nullptr) *cmd = id;
  if (cmdObject != nullptr) *cmdObject = object;
  if (instance != nullptr) *instance = found;
  return id != 0 || object != nullptr ? 1 : 0;
}

int CQVSCtrlInst::GetCmdAtPoint(int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                CQVSDrawElementInst** instance, int x, int y) {
  return CommandAtPoint(false, displayMask, cmd, cmdObject, instance, x, y);
}

int CQVSCtrlInst::FireCmdAtPoint(int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                                 CQVSDrawElementInst** instance, int x, int y) {
  return CommandAtPoint(true, displayMask, cmd, cmdObject, instance, x, y);
}

HCURSOR CQVSCtrlInst::GetCursorAtPoint(int x, int y) {
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = Of(node);
    if (!child->IsVisible() || !Contains(child->GetArea(), x, y)) continue;
    if (HCURSOR cursor = child->GetCursor(x, y)) return cursor;
    break;  // the topmost child's null answer falls back to the control's cursor
  }
  return m_pCtrlDef ? m_pCtrlDef->GetCursor() : nullptr;
}
