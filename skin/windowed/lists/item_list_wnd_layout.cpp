// The item-list windows' layout: the pass that sizes the items (and in the
// realtime mode stacks them), the relayout requests, the visible range (first and
// last item in the view), the content size, scrolling in the three modes,
// and the content hooks the realtime layout asks.
#include <algorithm>
#include <string>

#include "skin/elements/draw_element.h"
#include "skin/elements/layout_pos.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/windowed/lists/item_list_wnd.h"

namespace {

constexpr UINT kRangeDelayMs = 50;

}  // namespace

void CQVSItemListCtrl::StartRangeTimer() {
  ++m_nRangeTimerStarts;
  SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs);
}

// --- relayout requests ---

void CQVSItemListCtrl::RequestItemRelayout(CQVSListItemLink* position, int kind) {
  m_bPlacing = true;
  m_list.NoteRelayout(position, kind);
  PostLayoutPass(1);
}

// --- the layout pass ---

RECT CQVSItemListCtrl::ViewArea(CQVSListItemLink* item) {
  RECT area = item->Area();
  if (GetScrollMode() == 2) ContentToClientRect(&area);
  return area;
}

void CQVSItemListCtrl::DoLayout() {
  if (m_pContainer == nullptr) return;
  const int mode = GetScrollMode();
  RECT content{};
  GetContentSkinRect(&content);
  const int width = std::max(1, static_cast<int>(content.right - content.left) - 2);
  const RECT view = ItemViewRect();
  const int itemHeight = ItemHeight();
  if (mode == 2) m_list.m_pFirstVisible = m_list.m_pLastVisible = nullptr;
  int y = 0;
  int index = 0;
  for (CQVSListItemLink* link = m_list.Head(); link != nullptr; link = CQVSItemListCore::Next(link)) {
    CQVSDrawElementGroupInst* item = link->Instance();
    link->SetIndex(index++);
    CQVSDrawElement* def = item->GetDefinition();
    if (def == nullptr) continue;
    if (!(link->GetLayoutFlags() & QVS_LIF_OWNWIDTH)) {
      def->SetLayoutField(&def->m_width.m_scaled, std::max(width, ItemMinWidth(link)));
      def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
    }
    if (!(link->GetLayoutFlags() & QVS_LIF_OWNHEIGHT))
      def->SetLayoutField(&def->m_height.m_scaled, itemHeight);
    if (mode != 2) continue;
    def->SetLayoutBits(QVS_ELMBIT_TOP, 0);
    QvsSetLayoutPos(def, &def->m_top, y, true);
    // The top offset places the item against the content's origin.
    const RECT reference{0, 0, def->m_width.m_scaled, y + def->m_height.m_scaled};
    RECT update{};
    item->RealizeArea(this, nullptr, &update, &reference, nullptr, 0, 0, 0, 0);
    item->SetMouseState(this, 0, -1, -1, &update, nullptr);
    const int top = y;
    y += item->GetArea().bottom - item->GetArea().top;
    if (top < view.bottom && y > view.top) {
      if (m_list.m_pFirstVisible == nullptr) m_list.m_pFirstVisible = link;
      m_list.m_pLastVisible = link;
    }
  }
  if (mode == 1 && HasVScroll()) PlaceContent(1);
  if (mode == 2) {
    m_list.FitContainer(m_pInstance, m_pContainer, view, y, &m_nContentHeight);
    ShowPendingItem();
  } else {
    // The container places the items when the update runs; the range follows.
    m_list.m_dwViewFlags |= QVS_LVC_NOFIRST | QVS_LVC_NOLAST;
    StartRangeTimer();
  }
  QueueUpdate(nullptr, TRUE, TRUE);
}

void CQVSItemListCtrl::CalcContentSize() {
  CQVSCtrlBase::CalcContentSize();
  if (GetScrollMode() == 2) m_szContentInst.cy = m_nContentHeight;
}

void CQVSItemListCtrl::RelayoutOnContentChanged() {
  if (m_pContainer == nullptr || m_pInstance == nullptr) {
    CQVSCtrlBase::RelayoutOnContentChanged();
    return;
  }
  m_pInstance->RequestRealize(m_pContainer, TRUE);
  QueueUpdate(nullptr, FALSE, FALSE);
}

// --- the visible range ---

void CQVSItemListCtrl::UpdateVisibleRange() {
  if (RangeWaits()) return;
  m_nRangeTimerStarts = 0;
  // The container has placed the items by now (scroll modes 0 and 1).
  if (GetScrollMode() != 2) ShowPendingItem();
  m_list.UpdateVisibleRange(ItemViewRect());
  if (GetScrollMode() == 2) QueueUpdate(nullptr, TRUE, FALSE);
}

CQVSListItemLink* CQVSItemListCtrl::ItemFromPoint(POINT point) {
  if (GetScrollMode() == 2) ClientToContentPoint(&point);
  return m_list.ItemFromPoint(point);
}

int CQVSItemListCtrl::InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) {
  const int result = CQVSCtrlBase::InvalidateElement(area, element, post);
  if (m_list.m_dwViewFlags != 0) StartRangeTimer();
  return result;
}

int CQVSItemListCtrl::OnPxyTimer(UINT offset) {
  if (offset == QVS_TIMER_VISIBLE) {
    KillPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE);
    UpdateVisibleRange();
    return 1;
  }
  return CQVSCtrlBase::OnPxyTimer(offset);
}

// --- scrolling ---

void CQVSItemListCtrl::OnPxyScroll(int bar, int code, int value) {
  if (bar == 1) Bar(1).nLineStep = std::max(1, ItemHeight());
  CQVSCtrlBase::OnPxyScroll(bar, code, value);
}

void CQVSItemListCtrl::NoteScroll(int old) { m_list.m_dwViewFlags |= GetBar(1).si.nPos > old ? 0x22 : 0x11; }

// The realtime mode: both ends are searched again from where they were, in
// the direction the view moved, so a page costs the items passed over.
void CQVSItemListCtrl::ScrollPosition(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollPosition(bar, code, position);
  if (bar != 1) return;
  NoteScroll(old);
  UpdateVisibleRange();
}

// The view moved over the items: the range follows once the scrolling rests.
void CQVSItemListCtrl::ScrollContent(int bar, int code, int position) {
  if (bar != 1) return;
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollContent(bar, code, position);
  NoteScroll(old);
  StartRangeTimer();
}

void CQVSItemListCtrl::ScrollView(int bar, int code, int position) {
  const int old = GetBar(1).si.nPos;
  CQVSCtrlBase::ScrollView(bar, code, position);
  if (bar == 1) NoteScroll(old);
  StartRangeTimer();
}

void CQVSItemListCtrl::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyViewRectChanged(record);
  if (record == nullptr || m_pContainer == nullptr) return;
  // A new width reaches the items through a layout pass.
  if (!(record->uFlags & SWP_NOSIZE)) RequestItemRelayout(nullptr, QVS_LRL_SORT);
  if (GetScrollMode() == 2) return;
  m_list.NoteViewMove(record->rcOld, record->rcNew);
  StartRangeTimer();
}

void CQVSItemListCtrl::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyVisibleRectChanged(record);
  if (record == nullptr || m_pContainer == nullptr || GetScrollMode() != 0) return;
  m_list.NoteViewMove(record->rcOld, record->rcNew);
  StartRangeTimer();
}

// --- the realtime layout's hooks ---

CQVSDrawElementInst* CQVSItemListCtrl::ContentHitTestInstance(int x, int y, int displayMask, int flags) {
  return m_list.HitTestInstance(x, y, displayMask, flags);
}

BOOL CQVSItemListCtrl::ContentSetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                            const RECT* within) {
  return m_list.SetMouseState(proxy, mouseState, x, y, update, within);
}

BOOL CQVSItemListCtrl::ContentHitTest(int x, int y, int* code) { return m_list.HitTest(x, y, code); }

int CQVSItemListCtrl::ContentRealizeChildArea(CQVSInstHost*, HDC, RECT*, const RECT*) {
  // The layout pass places the items itself.
  return QVS_OK;
}

void CQVSItemListCtrl::DrawContentItems(HDC dc) { m_list.Draw(this, dc); }
