// The tree window's layout: the walk that shows, hides and indents the items
// (and in the realtime mode places them), the relayout requests, the visible
// range (first and last item in the view), the content size, the realtime
// scroll and the content hooks the realtime layout asks, and hit tests.
#include <algorithm>
#include <string>

#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

namespace {

constexpr UINT kRangeDelayMs = 50;

}  // namespace

// --- relayout requests ---

void CQVSTreeCtrl::RequestTreeRelayout(QVTREENODE* node, int type) {
  QVTREENODE* root = m_tree.GetRootNode();
  if (node == QVTREE_ROOT || node == root) node = nullptr;
  // Every pass walks the whole tree while the full-relayout flag is set
  // (always): the start is remembered only without it.
  if (!m_bFullRelayout && node != nullptr &&
      (m_pRelayoutStart == nullptr || m_tree.CompareNodeOrder(node, m_pRelayoutStart) < 0))
    m_pRelayoutStart = node;
  NoteRelayout(node, type);
  PostLayoutPass(1);
}

// --- the layout pass ---

void CQVSTreeCtrl::RealizeItem(CQVSTreeCtrlItem* item, int y, int width) {
  CQVSDrawElement* def = item->GetDefinition();
  if (def == nullptr) return;
  const RECT reference{0, y, width, y + def->m_height.m_scaled};
  RECT update{};
  item->RealizeArea(this, nullptr, &update, &reference, nullptr, 0, 0, 0, 0);
  item->SetMouseState(this, 0, -1, -1, &update, nullptr);
}

bool CQVSTreeCtrl::Overlaps(QVTREENODE* node, const RECT& view) {
  CQVSTreeCtrlItem* item = ItemAt(node);
  if (item == nullptr) return false;
  const RECT& area = item->GetArea();
  return area.bottom > view.top && area.top < view.bottom;
}

void CQVSTreeCtrl::LayoutNode(QVTREENODE* node, BOOL visible, int indent, int* y, const RECT& view,
                              bool* visibilityChanged) {
  CQVSTreeCtrlItem* item = ItemAt(node);
  if (item == nullptr) return;
  CQVSDrawElement* def = item->GetDefinition();
  if (visible && def != nullptr) {
    if (!(item->GetSizeFlags() & QVS_TIF_OWNHEIGHT))
      def->SetLayoutField(&def->m_height.m_scaled, ItemHeight());
    if (CQVSDrawElementInst* content = item->GetContent()) {
      CQVSDrawElement* contentDef = content->GetDefinition();
      if (contentDef != nullptr &&
          (contentDef->m_left.m_scaled != indent || !(contentDef->m_ullBits & QVS_ELMBIT_LEFT)))
        content->SetPropInt(L"left", indent, 0, 0);
    }
    if (GetScrollMode() == 2) {
      RealizeItem(item, *y, view.right - view.left);
      *y += def->m_height.m_scaled;
      if (Overlaps(node, view)) {
        if (m_pFirstVisible == nullptr) m_pFirstVisible = node;
        m_pLastVisible = node;
      }
    }
  }
  if (def != nullptr && (def->m_bVisible != 0) != (visible != 0)) {
    item->SetProp(L"visible", visible ? L"true" : L"false", nullptr, 0);
    *visibilityChanged = true;
  }
  const BOOL childrenVisible = visible && item->IsExpanded();
  for (QVTREENODE* child = node->firstChild; child != nullptr; child = child->next)
    LayoutNode(child, childrenVisible, indent + Indent(), y, view, visibilityChanged);
}

void CQVSTreeCtrl::DoLayout() {
  if (m_pContainer == nullptr) return;
  const int mode = GetScrollMode();
  const RECT view = ItemViewRect();
  if (mode == 2) m_pFirstVisible = m_pLastVisible = nullptr;
  bool visibilityChanged = false;
  int y = 0;
  for (QVTREENODE* node = m_tree.GetRootNode()->firstChild; node != nullptr; node = node->next)
    LayoutNode(node, TRUE, Indent(), &y, view, &visibilityChanged);
  if (mode == 1 && HasVScroll()) PlaceContent(1);
  if (mode == 2) {
    m_dwScrollFlags = 0;
    m_nPendingRanges = 0;
    CQVSDrawElement* def = m_pContainer->GetDefinition();
    const int width = std::max(1, static_cast<int>(view.right - view.left));
    if (def != nullptr && (y != m_nContentHeight || def->m_width.m_scaled != width)) {
      m_nContentHeight = y;
      def->PutPropText(L"width", std::to_wstring(width).c_str(), L"API", nullptr);
      def->PutPropText(L"height", std::to_wstring(std::max(1, y)).c_str(), L"API", nullptr);
      m_pInstance->RequestRealize(m_pContainer, TRUE);
    }
  } else {
    // The container places the items when the update runs; the range follows.
    SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs);
  }
  QueueUpdate(nullptr, visibilityChanged, FALSE);
}

void CQVSTreeCtrl::CalcContentSize() {
  CQVSCtrlBase::CalcContentSize();
  m_szContentInst.cx = 0;
  if (GetScrollMode() == 2) m_szContentInst.cy = m_nContentHeight;
}

// --- the visible range ---

void CQVSTreeCtrl::UpdateVisibleRange() {
  MoveVisibleRange(ItemViewRect());
  if (GetScrollMode() == 2) QueueUpdate(nullptr, FALSE, FALSE);
}

void CQVSTreeCtrl::ScrollPosition(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollPosition(bar, code, position);
  // Both ends are searched again from where they were, in the direction the
  // view moved (from the head when there is none): a page costs the items
  // passed over, not the items above the view.
  m_dwScrollFlags |= GetBar(1).si.nPos > old ? 0x22 : 0x11;
  UpdateVisibleRange();
}

// The view moved over the items: the range follows once the scrolling rests.
void CQVSTreeCtrl::ScrollContent(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollContent(bar, code, position);
  if (bar == 1) m_dwScrollFlags |= GetBar(1).si.nPos > old ? 0x12 : 0x21;
  SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs);
}

void CQVSTreeCtrl::ScrollView(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollView(bar, code, position);
  if (bar == 1) m_dwScrollFlags |= GetBar(1).si.nPos > old ? 0x12 : 0x21;
  SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs);
}

void CQVSTreeCtrl::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyViewRectChanged(record);
  if (record == nullptr || m_pContainer == nullptr) return;
  if (GetScrollMode() == 2) {
    if (!(record->uFlags & SWP_NOSIZE)) RequestTreeRelayout(nullptr, QVS_TRL_HEIGHT);
    return;
  }
  if (record->rcNew.top > record->rcOld.top) m_dwScrollFlags |= 0x01;
  if (record->rcNew.top < record->rcOld.top) m_dwScrollFlags |= 0x02;
  if (record->rcNew.bottom > record->rcOld.bottom) m_dwScrollFlags |= 0x10;
  if (record->rcNew.bottom < record->rcOld.bottom) m_dwScrollFlags |= 0x20;
  if (m_pFirstVisible == nullptr) m_dwScrollFlags |= 0x04;
  if (m_pLastVisible == nullptr) m_dwScrollFlags |= 0x40;
  SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs);
}

// --- hit tests and the realtime layout's hooks ---

bool CQVSTreeCtrl::RangeStale() const {
  return m_nPendingRanges != 0 || m_dwScrollFlags != 0 || ItemOf(m_pFirstVisible) == nullptr ||
         ItemOf(m_pLastVisible) == nullptr;
}

QVTREENODE* CQVSTreeCtrl::HitTest(POINT point, UINT* flags) {
  if (GetScrollMode() == 2) {
    ClientToContentPoint(&point);
  } else if (RangeStale()) {
    // The range timer has not run since the items moved: a click or hover
    // now must not search a stale or empty range. The timer, when it runs,
    // only confirms the range.
    UpdateVisibleRange();
  }
  QVTREENODE* node = HitNode(point);
  if (flags != nullptr) *flags = node != nullptr ? 7 : 0;
  return node;
}

CQVSDrawElementInst* CQVSTreeCtrl::ContentHitTestInstance(int x, int y, int displayMask, int flags) {
  if (ItemOf(m_pFirstVisible) == nullptr || ItemOf(m_pLastVisible) == nullptr) return nullptr;
  const POINT point{x, y};
  for (QVTREENODE* node = m_pFirstVisible; node != nullptr; node = NextShown(node)) {
    CQVSTreeCtrlItem* item = ItemAt(node);
    if (PtInRect(&item->GetArea(), point)) {
      CQVSDrawElementInst* inner = item->ChildFromPoint(x, y, displayMask, flags);
      return inner != nullptr ? inner : item;
    }
    if (node == m_pLastVisible) break;
  }
  return nullptr;
}

BOOL CQVSTreeCtrl::ContentSetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                        const RECT* within) {
  BOOL changed = FALSE;
  if (ItemOf(m_pFirstVisible) == nullptr || ItemOf(m_pLastVisible) == nullptr) return changed;
  for (QVTREENODE* node = m_pFirstVisible; node != nullptr; node = NextShown(node)) {
    if (ItemAt(node)->SetMouseState(proxy, mouseState, x, y, update, within)) changed = TRUE;
    if (node == m_pLastVisible) break;
  }
  return changed;
}

BOOL CQVSTreeCtrl::ContentHitTest(int x, int y, int* code) {
  if (ItemOf(m_pFirstVisible) == nullptr || ItemOf(m_pLastVisible) == nullptr) return FALSE;
  for (QVTREENODE* node = m_pFirstVisible; node != nullptr; node = NextShown(node)) {
    if (ItemAt(node)->HitTest(x, y, code)) return TRUE;
    if (node == m_pLastVisible) break;
  }
  return FALSE;
}

int CQVSTreeCtrl::ContentRealizeChildArea(CQVSInstHost*, HDC, RECT*, const RECT*) {
  // The layout pass places the items itself.
  return QVS_OK;
}

void CQVSTreeCtrl::DrawContentItems(HDC dc) {
  if (ItemOf(m_pFirstVisible) == nullptr || ItemOf(m_pLastVisible) == nullptr) return;
  for (QVTREENODE* node = m_pFirstVisible; node != nullptr; node = NextShown(node)) {
    ItemAt(node)->Draw(this, dc, nullptr, 0, nullptr);
    if (node == m_pLastVisible) break;
  }
}
