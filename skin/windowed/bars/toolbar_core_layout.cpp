// The tool bar's layout pass: relayout requests, item sizes and visibility
// along the bar, and the prediction of the first and last visible items.
#include <algorithm>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

// Counts the request, notes in m_dwRangeFlags which way the first and last visible items may have
// moved, and posts a pass. The node is the inserted item for an insertion and the remaining
// neighbour or parent for a removal.
template <class Base>
void CQVSToolbarCore<Base>::RequestRelayout(QVTREENODE* node, int kind) {
  ++m_nPendingLayouts;
  const bool growing = kind == QVS_TBL_INSERT || kind == QVS_TBL_EXPAND;
  // Without a live node the place of the change is unknown, so both ends of a known range are
  // marked: backward for growth, forward for removal.
  if (!m_tree.IsLive(node)) {
    if (m_pFirstVisible == nullptr) m_dwRangeFlags |= QVS_TBR_FIRSTUNKNOWN;
    if (m_pLastVisible == nullptr) m_dwRangeFlags |= QVS_TBR_LASTUNKNOWN;
    if (m_pFirstVisible != nullptr)
      m_dwRangeFlags |=
          growing ? (QVS_TBR_FIRSTBACK | QVS_TBR_LASTBACK) : (QVS_TBR_FIRSTFWD | QVS_TBR_LASTFWD);
  } else if (growing) {
    if (m_pLastVisible == nullptr) m_dwRangeFlags |= QVS_TBR_LASTUNKNOWN;
    if (m_pFirstVisible == nullptr) {
      m_dwRangeFlags |= QVS_TBR_FIRSTUNKNOWN;
    } else if (m_tree.CompareNodeOrder(node, m_pFirstVisible) < 0) {
      m_dwRangeFlags |= QVS_TBR_FIRSTBACK | QVS_TBR_LASTBACK;
    } else if (m_pLastVisible != nullptr) {
      // With C to E in view, an insertion at D pushes items out at the end and marks the last one
      // backward. One at E or beyond it marks the last one forward.
      if (node == m_pLastVisible || m_tree.CompareNodeOrder(m_pLastVisible, node) < 0)
        m_dwRangeFlags |= QVS_TBR_LASTFWD;
      else
        m_dwRangeFlags |= QVS_TBR_LASTBACK;
    }
  } else {
    if (m_pFirstVisible == nullptr) {
      // ForgetNode may have cleared the first visible item, so the neighbour takes its place until
      // DoLayout works out the range anew.
      m_pFirstVisible = node;
      m_dwRangeFlags |= QVS_TBR_FIRSTFWD | QVS_TBR_LASTFWD;
    } else if (m_pLastVisible == nullptr) {
      m_pLastVisible = node;
      m_dwRangeFlags |= QVS_TBR_LASTFWD;
    } else if (node != m_pFirstVisible && m_tree.CompareNodeOrder(node, m_pFirstVisible) < 0) {
      m_dwRangeFlags |= QVS_TBR_FIRSTFWD | QVS_TBR_LASTFWD;
    } else if (node == m_pLastVisible || m_tree.CompareNodeOrder(m_pLastVisible, node) < 0) {
      // Nothing before the last visible item moved.
    } else {
      m_dwRangeFlags |= QVS_TBR_LASTFWD;
    }
  }
  PostLayoutPass(1);
}

// One pass serves all requests counted so far. After three insertions the count is 3; the first
// pass sets it to 0, and a later pass that finds 0 returns at once.
template <class Base>
void CQVSToolbarCore<Base>::DoLayout() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::DoLayout", __LINE__, L"IN layoutcount=%d\n",
                 m_nPendingLayouts);
  if (m_nPendingLayouts <= 0) return;
  m_nPendingLayouts = 0;
  CQVSToolbarInfo* info = GetToolbarInfo();
  RECT view{};
  if (info == nullptr || m_pContentInst == nullptr || !GetView(&view)) return;
  const BOOL vert = IsVert();
  // Across the bar the items take the strip's extent (a tab control keeps its tab area out of it).
  RECT strip{};
  GetContentRectNoArrows(&strip);
  int itemWidth, itemHeight;
  // Across the bar an item fills the strip, cut to the bar's item size if that is above 0. In a
  // vertical strip 120 wide, an item width of 80 gives 80 and an item width of 0 gives 120. Along
  // the bar the configured size is used as it is.
  if (vert) {
    itemWidth = strip.right - strip.left;
    if (info->m_itemWidth.m_scaled > 0)
      itemWidth = std::min(itemWidth, static_cast<int>(info->m_itemWidth.m_scaled));
    itemHeight = info->m_itemHeight.m_scaled;
  } else {
    itemHeight = strip.bottom - strip.top;
    if (info->m_itemHeight.m_scaled > 0)
      itemHeight = std::min(itemHeight, static_cast<int>(info->m_itemHeight.m_scaled));
    itemWidth = info->m_itemWidth.m_scaled;
  }
  // The container's offset along the bar follows the scroll position; the
  // prediction runs from where the container starts.
  int origin = vert ? view.top : view.left;
  // With the view starting at 10 and a scroll position of 30, the origin is -20 and the
  // container's offset is -30. A first item 25 wide then covers -20 to 5 and lies before the view.
  if (m_dwMode & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN)) origin -= BarRecord().si.nPos;
  if (GetScrollMode() == 1) {
    CQVSDrawElement* def = m_pContentInst->GetDefinition();
    const int offset = origin - (vert ? view.top : view.left);
    if (vert) {
      def->SetLayoutField(&def->m_top.m_offset, offset);
      def->SetLayoutField(&def->m_top.m_scaled, offset);
      def->SetLayoutBits(QVS_ELMBIT_TOP, 0);
    } else {
      def->SetLayoutField(&def->m_left.m_offset, offset);
      def->SetLayoutField(&def->m_left.m_scaled, offset);
      def->SetLayoutBits(QVS_ELMBIT_LEFT, 0);
    }
  }
  // Both ends must be empty before the walk, because DoLayoutSubItems sets the first one only
  // while it is null.
  m_pFirstVisible = m_pLastVisible = nullptr;
  int position = origin;
  DoLayoutSubItems(m_tree.GetRootNode(), TRUE, view, itemWidth, itemHeight, &position);
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::DoLayout", __LINE__,
                 L"calc fist visible node=%p,last visible node=%p\n", static_cast<void*>(m_pFirstVisible),
                 static_cast<void*>(m_pLastVisible));
  if (m_pInstance != nullptr) m_pInstance->RequestRealize(m_pContentInst, TRUE);
  QueueUpdate(nullptr, TRUE, TRUE);
  PostRedraw();
}

// Walks the tree in pre-order and shares one running position through the pointer, so children
// follow their parent along the bar. Hidden items get their sizes too but don't move the position.
template <class Base>
void CQVSToolbarCore<Base>::DoLayoutSubItems(QVTREENODE* parent, BOOL visible, const RECT& view,
                                             int itemWidth, int itemHeight, int* position) {
  const BOOL vert = IsVert();
  const int viewStart = ViewStart(view), viewEnd = ViewEnd(view);
  for (QVTREENODE* node = parent->firstChild; node != nullptr; node = node->next) {
    CQVSTBCtrlItem* item = ItemOfNode(node);
    if (item == nullptr) continue;
    CQVSDrawElement* def = item->GetDefinition();
    if (!(item->GetSizeFlags() & QVS_TBSF_OWNWIDTH)) {
      def->SetLayoutField(&def->m_width, CQVSSizeValue{itemWidth, itemWidth});
      def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
    }
    if (!(item->GetSizeFlags() & QVS_TBSF_OWNHEIGHT)) {
      def->SetLayoutField(&def->m_height, CQVSSizeValue{itemHeight, itemHeight});
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT, 0);
    }
    if (visible) {
      item->SetVisible(TRUE, nullptr, 0);
      const int start = *position;
      const int end = start + static_cast<int>(vert ? def->m_height.m_scaled : def->m_width.m_scaled);
      *position = end;
      // An item counts when it overlaps the view, even in part; touching an edge isn't enough. In
      // a view from 0 to 100, an item from 90 to 110 is in and one from 100 to 120 is out.
      if (start < viewEnd && end > viewStart) {
        if (m_pFirstVisible == nullptr) m_pFirstVisible = node;
        m_pLastVisible = node;
      }
    } else {
      item->SetVisible(FALSE, nullptr, 0);
    }
    // An expanded item inside a collapsed one still has hidden children, because the parent's
    // visibility is passed down. The walk enters hidden branches as well, so that each item there
    // is told to hide.
    const BOOL childrenVisible = visible && (item->GetState() & TVIS_EXPANDED) != 0;
    DoLayoutSubItems(node, childrenVisible, view, itemWidth, itemHeight, position);
  }
}

template <class Base>
void CQVSToolbarCore<Base>::CalcContentSize() {
  Base::CalcContentSize();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::CalcContentSize", __LINE__,
                 L"(%s)content size:cx=%d,cy=%d\n", GetPxyName().GetString(),
                 static_cast<int>(GetContainerSize().cx), static_cast<int>(GetContainerSize().cy));
}

template <class Base>
void CQVSToolbarCore<Base>::OnPxyContentChanged(DWORD bits) {
  // The content size is brought up to date first, so that the scroll bar step that follows can
  // work from the new size.
  if (bits & 0x1) CalcContentSize();
  CalcScrollBarOnContent();
}

template <class Base>
BOOL CQVSToolbarCore<Base>::GetView(RECT* view) {
  return view != nullptr && GetContentSkinRect(view);
}

// Clears the shown bits of both arrows while the content rectangle is asked for, so that it comes
// out as if no arrow were there. Only the bits that were set are put back, and nothing may return
// in between. On failure the rectangle is empty.
template <class Base>
void CQVSToolbarCore<Base>::GetContentRectNoArrows(RECT* rect) {
  if (rect == nullptr) return;
  const DWORD shown = m_dwMode & (QVS_TBM_FIRSTSHOWN | QVS_TBM_SECONDSHOWN);
  m_dwMode &= ~shown;
  if (!GetContentSkinRect(rect)) SetRectEmpty(rect);
  m_dwMode |= shown;
}

QVS_TOOLBAR_CORE_INSTANCES
