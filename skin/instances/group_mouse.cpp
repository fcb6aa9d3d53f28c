// The group instance and the mouse: its own state handed down to its children
// (disabled, checked, selected, expanded), the incremental state passes, hit
// codes and cursors. Where children overlap, the one drawn last (the topmost)
// answers first, as at the window's top level: a child that fills the group
// behind others (a background picture) does not shadow those drawn over it.
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/group_internal.h"

using qvs_group::GroupDef;
using qvs_group::TakeAll;

namespace {

// Closed intervals on both axes: touching edges meet.
bool Meets(const RECT& a, const RECT& b) {
  // A child that ends at x = 10 meets an area that starts at x = 10, where IntersectRect would
  // report no overlap.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

// Bits are only added, never taken away, so the disabled bit of an outer group also reaches the
// children of an enabled group inside it. Without a group definition the state passes through
// unchanged.
DWORD CQVSDrawElementGroupInst::ChildMouseState(DWORD mouseState) {
  const CQVSDrawElementGroup* def = GroupDef(this);
  if (def == nullptr) return mouseState;
  if (!def->m_bEnable) mouseState |= QVS_MS_DISABLED;
  if (def->m_bCheck) mouseState |= QVS_MS_CHECKED;
  if (def->m_bSelect) mouseState |= QVS_MS_SELECTED;
  // Added only when neither bit has come from above, so an outer group's expanded or collapsed
  // state wins over that of a group nested in it.
  if (!(mouseState & (QVS_MS_EXPANDED | QVS_MS_COLLAPSED)))
    mouseState |= def->m_bExpand ? QVS_MS_EXPANDED : QVS_MS_COLLAPSED;
  return mouseState;
}

// The group's own state takes the same three bits its children get, but not the expanded or
// collapsed one.
BOOL CQVSDrawElementGroupInst::SetStateFlags(DWORD mouseState) {
  const CQVSDrawElementGroup* def = GroupDef(this);
  if (def != nullptr) {
    if (!def->m_bEnable) mouseState |= QVS_MS_DISABLED;
    if (def->m_bCheck) mouseState |= QVS_MS_CHECKED;
    if (def->m_bSelect) mouseState |= QVS_MS_SELECTED;
  }
  return CQVSDrawElementInst::SetStateFlags(mouseState);
}

BOOL CQVSDrawElementGroupInst::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y,
                                             RECT* update, const RECT* within) {
  // The group decides its own visibility first: its children ask for it.
  BOOL changed = CQVSDrawElementInst::SetMouseState(proxy, mouseState, x, y, update, within);
  const DWORD childState = ChildMouseState(mouseState);
  // A pass without a limiting rectangle reaches all the children, so their pending entries are
  // dropped beforehand, and a mark made during the pass stays queued. With a rectangle, only the
  // children it meets are unlinked, in SetChildrenMouseState, and the others keep waiting.
  if (within == nullptr) TakeAll(m_children.List(QVS_LIST_STATE));
  if (m_children.GetChildCount() > 0 && SetChildrenMouseState(proxy, childState, x, y, update, within))
    changed = TRUE;
  return changed;
}

BOOL CQVSDrawElementGroupInst::SetChildrenMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y,
                                                     RECT* update, const RECT* within) {
  CQVList2& pending = m_children.List(QVS_LIST_STATE);
  BOOL changed = FALSE;
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = FromNode(node);
    if (within != nullptr) {
      if (!Meets(child->GetArea(), *within)) continue;
      // The owner test makes sure the node is on this list before it is removed from it.
      if (child->Node(QVS_LIST_STATE).GetOwner() == &pending) pending.Remove(&child->Node(QVS_LIST_STATE));
    }
    // The loop goes on after a change, because the later children need the new state as well.
    if (child->SetMouseState(proxy, mouseState, x, y, update, within)) changed = TRUE;
  }
  return changed;
}

int CQVSDrawElementGroupInst::SetChangedMouseState(CQVSInstHost* proxy, DWORD mouseState, POINT point,
                                                   RECT* update) {
  CQVList2& pending = m_children.List(QVS_LIST_STATE);
  // A hidden group leaves its pending list as it is, so the marks are still there when it shows
  // again.
  if (!IsVisible() || pending.GetCount() == 0) return FALSE;
  const DWORD childState = ChildMouseState(mouseState);
  BOOL changed = FALSE;
  // The list is emptied before the children are called, so a child marked again meanwhile waits
  // for the next pass and does not disturb this loop.
  for (CQVSDrawElementInst* child : TakeAll(pending)) {
    const DWORD bits = child->m_dwPendingState;
    child->m_dwPendingState = 0;
    // MarkStateUpdate links a group into its parent with mask 0. If a grandchild is marked with 4,
    // the child group between has no bits here and gets the incremental call; there the grandchild
    // is found with 4 and gets the full SetMouseState.
    const BOOL result = bits ? child->SetMouseState(proxy, childState, point.x, point.y, update, nullptr)
                             : child->SetChangedMouseState(proxy, childState, point, update);
    if (result) changed = TRUE;
  }
  return changed;
}

// The point stays as it is: the children's areas use the same coordinates as the group's.
void CQVSDrawElementGroupInst::AdjustPoint(POINT* /*point*/) {}

CQVSDrawElementInst* CQVSDrawElementGroupInst::ChildFromPoint(int x, int y, int displayMask, int mode) {
  const POINT point{x, y};
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = FromNode(node);
    // The child's display area must share a bit with the mask, so a mask of 0 finds nothing.
    // PtInRect leaves out the right and bottom edges.
    if (!child->IsVisible() || !(child->GetDispArea() & displayMask) || !PtInRect(&child->GetArea(), point))
      continue;
    // In mode 1 a child that is not hit-testable lets the search go on to those beneath it.
    if (mode == 1 && (child->GetDefinition() == nullptr || !child->GetDefinition()->IsHitTestable()))
      continue;
    return child;
  }
  return nullptr;
}

BOOL CQVSDrawElementGroupInst::ChildHitTest(int x, int y, int* code) {
  const POINT point{x, y};
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = FromNode(node);
    int childCode = -1;
    // A child that answers TRUE but leaves its code at -1 does not count, and the next one beneath
    // is asked.
    if (PtInRect(&child->GetArea(), point) && child->HitTest(x, y, &childCode) && childCode != -1) {
      if (code) *code = childCode;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CQVSDrawElementGroupInst::HitTest(int x, int y, int* code) {
  const POINT point{x, y};
  // A point outside the group is refused before the children are asked, even if a child reaches
  // beyond the group.
  if (!PtInRect(&m_rcArea, point)) return FALSE;
  if (ChildHitTest(x, y, code)) return TRUE;
  // The caption buttons answer their Windows hit-test codes.
  static const int kTypeCodes[] = {0, 8, 9, 20};  // normal, minimisebtn, maximisebtn, closebtn
  const CQVSDrawElementGroup* def = GroupDef(this);
  // The range test keeps the index inside the table and sends type 0 to the base class; type 3
  // gives 20, which is HTCLOSE.
  if (def != nullptr && def->m_nGroupType > 0 && def->m_nGroupType < 4) {
    if (code) *code = kTypeCodes[def->m_nGroupType];
    return TRUE;
  }
  return CQVSDrawElementInst::HitTest(x, y, code);
}

HCURSOR CQVSDrawElementGroupInst::GetCursor(int x, int y) {
  const POINT point{x, y};
  for (CQVListNode* node = m_children.List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = FromNode(node);
    if (!child->IsVisible() || !PtInRect(&child->GetArea(), point)) continue;
    // A child without a cursor does not end the search: those beneath it are asked next, and the
    // group's own cursor comes last.
    if (HCURSOR cursor = child->GetCursor(x, y)) return cursor;
  }
  return CQVSDrawElementInst::GetCursor(x, y);
}
