// The windowless list's layout: the pass that places every row by the mode
// (stacked, or flowing into lines in "icon" mode) and sizes the content, the
// requests that count for it, and the reactions to the control's area and to
// its visible area (which also carries the header along).
#include <algorithm>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/pxy_records.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"

namespace {

// A row placed by the list: its left, top and width are given.
constexpr ULONGLONG kPlaced = QVS_ELMBIT_LEFT | QVS_ELMBIT_TOP | QVS_ELMBIT_WIDTH;

// Places a row and asks for its re-layout only when its place changed.
void PlaceRow(CQVSCtrlInst* tree, CQVSListItem* row, int x, int y, int width) {
  const CQVSDrawElement* def = row->GetDefinition();
  if (def->m_left.m_scaled == x && def->m_top.m_scaled == y && def->m_width.m_scaled == width &&
      (def->m_ullBits & kPlaced) == kPlaced)
    return;
  row->Place(x, y, width);
  tree->RequestRealize(row, TRUE);
}

}  // namespace

RECT CQVSListLess::RowView() {
  RECT view = m_rcVisible;
  GetContentArea(&view);
  view.right -= GetVScrollWidth();
  if (GetMode() == QVS_LIST_REPORT) view.top += HeaderHeight();
  if (view.right < view.left) view.right = view.left;
  if (view.bottom < view.top) view.bottom = view.top;
  return view;
}

void CQVSListLess::RequestLayout(CQVSListItem* row, int kind) {
  ++m_nLayouts;
  CQVListNode* node = HandleOf(row);
  auto precedes = [](CQVListNode* a, CQVListNode* b) { return a != b && CQVList2::CompareOrder(a, b) < 0; };
  DWORD hints = 0;
  const bool growing = kind == QVS_LLL_INSERT;
  if (node == nullptr || (kind != QVS_LLL_INSERT && kind != QVS_LLL_REMOVE)) {
    if (m_pFirstVisible == nullptr) hints |= QVS_TBR_FIRSTUNKNOWN;
    if (m_pLastVisible == nullptr) hints |= QVS_TBR_LASTUNKNOWN;
    if (m_pFirstVisible != nullptr && (kind == QVS_LLL_INSERT || kind == QVS_LLL_REMOVE))
      hints |= growing ? (QVS_TBR_FIRSTBACK | QVS_TBR_LASTBACK) : (QVS_TBR_FIRSTFWD | QVS_TBR_LASTFWD);
  } else if (growing) {
    if (m_pLastVisible == nullptr) hints |= QVS_TBR_LASTUNKNOWN;
    if (m_pFirstVisible == nullptr) hints |= QVS_TBR_FIRSTUNKNOWN;
    if (m_pFirstVisible != nullptr && m_pLastVisible != nullptr) {
      if (precedes(node, m_pFirstVisible))
        hints |= QVS_TBR_FIRSTBACK | QVS_TBR_LASTBACK;
      else if (node == m_pLastVisible || precedes(m_pLastVisible, node))
        hints |= QVS_TBR_LASTFWD;
      else
        hints |= QVS_TBR_LASTBACK;
    }
  } else if (m_pFirstVisible == nullptr) {
    m_pFirstVisible = node;
    hints |= QVS_TBR_FIRSTFWD | QVS_TBR_LASTFWD;
  } else if (precedes(node, m_pFirstVisible)) {
    hints |= QVS_TBR_FIRSTFWD | QVS_TBR_LASTFWD;
  } else if (!(node == m_pLastVisible || (m_pLastVisible != nullptr && precedes(m_pLastVisible, node)))) {
    hints |= QVS_TBR_LASTFWD;
    if (m_pLastVisible == nullptr) m_pLastVisible = node;
  }
  AddRangeHints(hints);
  PostLayoutPass(1);
}

int CQVSListLess::RequestRelayout(const tagQVSPXYACTION* record) {
  ++m_nLayouts;
  PostPxyAction(0);
  PostLayoutPass(3);
  PostPxyAction(0);
  return CQVSWin32Pxy::RequestRelayout(record);
}

void CQVSListLess::DoLayout() {
  if (m_nLayouts == 0 || m_pInstance == nullptr) return;
  m_nLayouts = 0;
  const RECT view = RowView();
  // Rows stand in the canvas where the view shows them at scroll position 0.
  const int x0 = view.left - m_rcVisible.left;
  const int viewWidth = view.right - view.left;
  int x = x0;
  int y = view.top - m_rcVisible.top;
  int lineHeight = 0;
  int contentWidth = 0;
  const bool icon = GetMode() == QVS_LIST_ICON;
  for (CQVListNode* node = m_rows.GetHead(); node != nullptr; node = node->GetNext()) {
    auto* row = static_cast<CQVSListItem*>(node);
    const CQVSDrawElement* def = row->GetDefinition();
    if (def == nullptr) continue;
    const int height = def->m_height.m_scaled;
    if (!icon) {
      const int width = std::max(viewWidth, row->GetMinWidth());
      PlaceRow(m_pInstance, row, x0, y, width);
      y += height;
      contentWidth = std::max(contentWidth, x0 + width);
      continue;
    }
    const int width = def->m_width.m_scaled;
    // A row that would pass the view's right edge starts the next line,
    // unless it is the first of its line.
    if (x > x0 && x + width > x0 + viewWidth) {
      y += lineHeight;
      contentWidth = std::max(contentWidth, x);
      x = x0;
      lineHeight = 0;
    }
    lineHeight = std::max(lineHeight, height);
    PlaceRow(m_pInstance, row, x, y, width);
    x += width;
  }
  if (icon) {
    contentWidth = std::max(contentWidth, x);
    y += lineHeight;
  }
  QVSMARGINS margins{};
  GetContentMargins(&margins, 0, TRUE, TRUE, TRUE);
  const int cx = contentWidth > 0 ? contentWidth + margins.right : 0;
  const int cy = std::max(0, y + static_cast<int>(margins.bottom));
  if (cx != m_szContent.cx || cy != m_szContent.cy) SetContentSize(cx, cy);
  QueueUpdate(nullptr, FALSE, FALSE);
}

void CQVSListLess::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  CQVSWndless::OnPxyViewRectChanged(record);
  if (record == nullptr || (record->uFlags & SWP_NOSIZE)) return;
  // A new size: the bar is decided again, and the rows take the new width.
  PostPxyAction(0);
  RequestLayout(nullptr, QVS_LLL_RELAYOUT);
}

void CQVSListLess::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  CQVSWndless::OnPxyVisibleRectChanged(record);
  if (record == nullptr) return;
  PlaceHeader();
  PostPxyAction(0);
  NoteViewChange(record->rcOld, record->rcNew);
}
