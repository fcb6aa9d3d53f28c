// The trees' shared item model: the item link, the notification records,
// expanding, the selection and hover swaps and the references to nodes.
// Navigation is in tree_core_nav.cpp, deleting in tree_core_delete.cpp and
// the visible range, hit test and relayout hints in tree_core_range.cpp.
#include "skin/windowed/trees/tree_core.h"

#include "skin/instances/element_instance.h"

namespace {

// A flag on top of the collapse code: it also clears TVIS_EXPANDEDONCE. 0x8000 with
// kActionCollapse gives the 0x8001 reported to the host.
constexpr UINT kCollapseReset = 0x8000;
constexpr UINT kActionCollapse = 1;
constexpr UINT kActionExpand = 2;
constexpr UINT kActionCollapseReset = 0x8001;

}  // namespace

CQVSDrawElementInst* CQVSTreeItemLink::GetContent() {
  if (!m_bContentLooked) {
    // Set before the search so that a missing child is remembered too; an item without one is not
    // searched again.
    m_bContentLooked = true;
    m_pContent = Instance()->FindChild(L"content");
  }
  return m_pContent;
}

// --- records ---

void CQVSTreeItems::FillItem(QVSNMTVITEM* out, QVTREENODE* node) {
  CQVSTreeItemLink* item = LinkOf(node);
  // Without a linked item the record's half stays zeroed, as Notify made it.
  if (item == nullptr) return;
  out->mask = m_rules.itemMask;
  out->hItem = m_tree.HandleOf(node);
  out->state = item->GetState();
  out->pszId = item->GetRecordId();
  out->lParam = item->GetData();
}

// The host may delete nodes while it handles the record, so callers look the node's link up again
// before they touch the item.
LRESULT CQVSTreeItems::Notify(int code, UINT action, QVTREENODE* first, QVTREENODE* second,
                              const POINT* point) {
  QVSNMTREECTRL record{};
  record.action = action;
  FillItem(&record.itemOld, first);
  FillItem(&record.itemNew, second);
  if (point != nullptr) record.ptDrag = *point;
  return SendTreeNotify(code, &record.hdr);
}

// --- expanding ---

void CQVSTreeItems::Expand(QVTREENODE* node, UINT code) {
  CQVSTreeItemLink* item = LinkOf(node);
  if (item == nullptr) return;  // the root, a position or a stale handle
  const bool expanded = item->IsExpanded();
  const UINT kind = code & 3;
  if (kind == 0 && !m_rules.codeZeroToggles) return;
  // Code 3 on a collapsed item expands it and on an expanded one collapses it. 0x8001 has low bits
  // 1, so it collapses, and its high bit asks for the reset.
  const bool expand = kind == 2 || ((kind == 0 || kind == 3) && !expanded);
  if (expand == expanded) return;
  // Opening or closing an item without children moves no other item, so a layout is asked for only
  // where the tree's rules want one.
  const bool layout = node->firstChild != nullptr || m_rules.childlessExpandLayout;
  if (expand) {
    // The answer does not stop the expansion.
    Notify(QVS_TVN_ITEMEXPANDING, kActionExpand, nullptr, node, nullptr);
    // The host may have deleted the node while it was told; the old item pointer must not be used
    // before this lookup.
    if ((item = LinkOf(node)) == nullptr) return;
    item->SetState(item->GetState() | TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    OnExpandChanged(item, true);
    if (layout) RequestTreeRelayout(node, QVS_TRL_EXPAND);
    Notify(QVS_TVN_ITEMEXPANDED, kActionExpand, nullptr, node, nullptr);
    return;
  }
  const bool reset = (code & kCollapseReset) != 0;
  const UINT action = reset ? kActionCollapseReset : kActionCollapse;
  Notify(QVS_TVN_ITEMEXPANDING, action, nullptr, node, nullptr);
  if ((item = LinkOf(node)) == nullptr) return;
  // A plain collapse keeps TVIS_EXPANDEDONCE, so the item still shows that it was open before;
  // only a reset drops it.
  DWORD state = item->GetState() & ~static_cast<DWORD>(TVIS_EXPANDED);
  if (reset) state &= ~static_cast<DWORD>(TVIS_EXPANDEDONCE);
  item->SetState(state);
  OnExpandChanged(item, false);
  if (layout) {
    // Children stay; a visible end inside the subtree is searched again.
    if (IsInSubtree(m_pFirstVisible, node)) m_pFirstVisible = nullptr;
    // The collapsed item itself may remain an end of the range, since IsInSubtree does not count a
    // node as part of its own subtree.
    if (IsInSubtree(m_pLastVisible, node)) m_pLastVisible = nullptr;
    RequestTreeRelayout(node, QVS_TRL_COLLAPSE);
  }
  Notify(QVS_TVN_ITEMEXPANDED, action, nullptr, node, nullptr);
}

// --- selection and hover ---

QVTREENODE* CQVSTreeItems::SwapSelection(QVTREENODE* node) {
  // Nothing is sent to the host here; the old node is returned for the caller to use. Swapping a
  // node with itself clears the marks and sets them again, so it ends selected.
  QVTREENODE* old = m_pSelected;
  if (CQVSTreeItemLink* oldItem = LinkOf(old)) {
    oldItem->Instance()->SetProp(L"select", L"false", nullptr, 0);
    oldItem->SetState(oldItem->GetState() & ~static_cast<DWORD>(TVIS_SELECTED));
  }
  m_pSelected = node;
  if (CQVSTreeItemLink* item = LinkOf(node)) {
    item->Instance()->SetProp(L"select", L"true", nullptr, 0);
    item->SetState(item->GetState() | TVIS_SELECTED);
  }
  return old;
}

void CQVSTreeItems::SetHover(QVTREENODE* node, POINT point) {
  if (node == m_pHover) return;
  QVTREENODE* old = m_pHover;
  // Stored before the host is told, so a call to SetHover from inside the leave notification
  // compares with the new node. The enter is then sent only if the hover is still on this node.
  m_pHover = node;
  if (LinkOf(old) != nullptr) Notify(QVS_TVN_MOUSELEAVE, 0, nullptr, old, &point);
  if (LinkOf(node) != nullptr && node == m_pHover) Notify(QVS_TVN_MOUSEENTER, 0, nullptr, node, &point);
}

// --- references ---

bool CQVSTreeItems::IsInSubtree(QVTREENODE* node, QVTREENODE* root) const {
  // A node that is no longer live has no parent chain to walk and counts as outside. The walk
  // starts at the parent: with C under B under A, C is in A's subtree but A is not.
  if (!m_tree.IsLive(node)) return false;
  for (QVTREENODE* up = node->parent; up != nullptr; up = up->parent)
    if (up == root) return true;
  return false;
}

// With subtree set, references to the node itself stay, so deleting an item takes a second call
// without it. The subtree call must come before the nodes are deleted, because it follows their
// parent links.
void CQVSTreeItems::ForgetNode(QVTREENODE* node, bool subtree) {
  QVTREENODE** refs[] = {&m_pFirstVisible, &m_pLastVisible,  &m_pSelected,
                         &m_pLeftPressed,  &m_pRightPressed, &m_pHover};
  for (QVTREENODE** ref : refs) {
    if (*ref == nullptr) continue;
    if ((!subtree && *ref == node) || (subtree && IsInSubtree(*ref, node))) *ref = nullptr;
  }
  ForgetOwnNode(node, subtree);
}

// Only the pointers are dropped: items keep their state bits, and the owner's own references are
// not touched as they are in ForgetNode.
void CQVSTreeItems::ClearNodes() {
  m_pFirstVisible = m_pLastVisible = m_pSelected = nullptr;
  m_pLeftPressed = m_pRightPressed = m_pHover = nullptr;
}
