// The list control's layout: the pass that sizes the rows for the mode, the
// relayout requests, the visible range (first and last row meeting the view,
// from each row's own area), the content size, and the header's place above
// the rows.
#include <algorithm>

#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/listview_wnd.h"
#include "skin/windowed/lists/listview_wnd_item.h"

namespace {

constexpr UINT kRangeDelayMs = 50;

}  // namespace

void CQVSListCtrl::StartRangeTimer() { SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs); }

int CQVSListCtrl::HeaderHeight() {
  if (!m_bHeaderShown || m_pHeaderElement == nullptr) return 0;
  const RECT& area = m_pHeaderElement->GetArea();
  if (area.bottom > area.top) return area.bottom - area.top;
  CQVSDrawElement* def = m_pHeaderElement->GetDefinition();
  return def != nullptr ? def->m_height.m_scaled : 0;
}

void CQVSListCtrl::AdjustContentMargins(QVSMARGINS* margins) {
  if (margins != nullptr) margins->top += HeaderHeight();
}

void CQVSListCtrl::RequestItemRelayout(CQVSListItemLink* position, int kind) {
  ++m_nPendingRelayout;
  m_list.NoteRelayout(position, kind);
  PostLayoutPass(1);
}

void CQVSListCtrl::NoteViewChange() {
  m_list.m_dwViewFlags |= QVS_LVC_NOFIRST | QVS_LVC_NOLAST;
  StartRangeTimer();
}

void CQVSListCtrl::DoLayout() {
  if (m_pContainer == nullptr) return;
  m_nPendingRelayout = 0;
  RECT content{};
  GetContentArea(&content, TRUE, TRUE);
  const int width = std::max(1, static_cast<int>(content.right - content.left));
  const int itemHeight = ItemHeight();
  const bool stacked = Mode() != QVS_LIST_ICON;
  int index = 0;
  // Icons flow from left to right and start a new line where one would
  // cross the view's right edge, unless it is the first of its line.
  int x = 0, y = 0, lineHeight = 0;
  // One walk over the rows: indexes, and the sizes or places of the mode.
  for (CQVSListItemLink* link = m_list.Head(); link != nullptr; link = CQVSItemListCore::Next(link)) {
    link->SetIndex(index++);
    auto* row = static_cast<CQVSListCtrlItem*>(link);
    CQVSDrawElement* def = row->GetDefinition();
    if (def == nullptr) continue;
    if (!stacked) {
      const int w = def->m_width.m_scaled, h = def->m_height.m_scaled;
      if (x != 0 && x + w > width) {
        x = 0;
        y += lineHeight;
        lineHeight = 0;
      }
      QvsSetLayoutPos(def, &def->m_left, x, false);
      QvsSetLayoutPos(def, &def->m_top, y, true);
      x += w;
      lineHeight = std::max(lineHeight, h);
      continue;
    }
    if (!(link->GetLayoutFlags() & QVS_LIF_OWNWIDTH)) {
      def->SetLayoutField(&def->m_width.m_scaled, std::max(width, row->GetMinWidth()));
      def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
    }
    if (!(link->GetLayoutFlags() & QVS_LIF_OWNHEIGHT))
      def->SetLayoutField(&def->m_height.m_scaled, itemHeight);
  }
  if (GetScrollMode() == 2) {
    PlaceRows(width);
  } else {
    // The content area starts below the header (AdjustContentMargins).
    if (GetScrollMode() == 1 && HasVScroll()) PlaceContent(1);
    if (!stacked) m_pInstance->RequestRealize(m_pContainer, TRUE);
  }
  // The container places the rows when the update runs; the range follows.
  if (GetScrollMode() != 2) NoteViewChange();
  QueueUpdate(nullptr, TRUE, TRUE);
}

void CQVSListCtrl::CalcContentSize() {
  CQVSCtrlBase::CalcContentSize();
  if (GetScrollMode() == 2) m_szContentInst = SIZE{0, m_nContentHeight};
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSListCtrl::CalcContentSize", __LINE__,
                 L"(%s,%08x)(%s,%08x)list content size:cx=%d,cy=%d\n", m_strPxyId.GetString(), HandleValue(),
                 m_strPxyId.GetString(), HandleValue(), static_cast<int>(m_szContentInst.cx),
                 static_cast<int>(m_szContentInst.cy));
}

void CQVSListCtrl::RelayoutOnContentChanged() {
  if (m_pContainer == nullptr || m_pInstance == nullptr) {
    CQVSCtrlBase::RelayoutOnContentChanged();
    return;
  }
  m_pInstance->RequestRealize(m_pContainer, TRUE);
  QueueUpdate(nullptr, FALSE, FALSE);
}

// --- the visible range ---

void CQVSListCtrl::UpdateVisibleRange() {
  const RECT view = ItemViewRect();
  m_list.UpdateVisibleRange(view);
  if (GetScrollMode() == 2) QueueUpdate(nullptr, TRUE, FALSE);
  if (Mode() != QVS_LIST_ICON || !m_list.HasVisibleRange()) return;
  // Icons share their line: the range takes the whole first and last line.
  CQVSListItemLink*& first = m_list.m_pFirstVisible;
  CQVSListItemLink*& last = m_list.m_pLastVisible;
  while (CQVSListItemLink* prev = CQVSItemListCore::Prev(first)) {
    if (prev->Area().bottom <= view.top) break;
    first = prev;
  }
  while (CQVSListItemLink* next = CQVSItemListCore::Next(last)) {
    if (next->Area().top >= view.bottom) break;
    last = next;
  }
}

RECT CQVSListCtrl::ViewArea(CQVSListItemLink* row) {
  RECT area = row->Area();
  if (GetScrollMode() == 2) ContentToClientRect(&area);
  return area;
}

CQVSListItemLink* CQVSListCtrl::ItemFromPoint(POINT point) {
  if (GetScrollMode() == 2) ClientToContentPoint(&point);
  if (!m_list.HasVisibleRange()) UpdateVisibleRange();
  return m_list.ItemFromPoint(point);
}

int CQVSListCtrl::InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) {
  const int result = CQVSCtrlBase::InvalidateElement(area, element, post);
  if (m_list.m_dwViewFlags != 0) StartRangeTimer();
  return result;
}

int CQVSListCtrl::OnPxyTimer(UINT offset) {
  if (offset == QVS_TIMER_VISIBLE) {
    KillPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE);
    UpdateVisibleRange();
    return 1;
  }
  return CQVSCtrlBase::OnPxyTimer(offset);
}

// The view moved over the rows: the range follows once the scrolling rests.
void CQVSListCtrl::ScrollContent(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollContent(bar, code, position);
  if (bar == 1) m_list.m_dwViewFlags |= GetBar(1).si.nPos > old ? 0x22 : 0x11;
  StartRangeTimer();
}

void CQVSListCtrl::ScrollView(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollView(bar, code, position);
  if (bar == 1) m_list.m_dwViewFlags |= GetBar(1).si.nPos > old ? 0x22 : 0x11;
  StartRangeTimer();
}

void CQVSListCtrl::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyViewRectChanged(record);
  if (record == nullptr || m_pContainer == nullptr) return;
  // A new width reaches the rows through a layout pass.
  if (!(record->uFlags & SWP_NOSIZE)) RequestItemRelayout(nullptr, QVS_LRL_SORT);
  m_list.NoteViewMove(record->rcOld, record->rcNew);
  StartRangeTimer();
}

void CQVSListCtrl::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyVisibleRectChanged(record);
  if (record == nullptr || m_pContainer == nullptr) return;
  m_list.NoteViewMove(record->rcOld, record->rcNew);
  StartRangeTimer();
}

void CQVSListCtrl::DrawContentItems(HDC dc) { m_list.Draw(this, dc); }
