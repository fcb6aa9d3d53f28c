// The header's content and visible range: the items' layout places them from
// left to right, and the range (the items meeting the view) follows it
// through the 50 ms range timer.
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/header_wnd.h"
#include "skin/windowed/lists/header_wnd_item.h"

namespace {

constexpr UINT kRangeDelayMs = 50;

}  // namespace

void CQVSHeaderCtrl::StartRangeTimer() { SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs); }

// The items stand side by side: the first visible item is the first whose
// right edge passes the view's left edge, the last the last one starting
// left of the view's right edge. A header holds a few columns, so the walk
// over them is cheap.
void CQVSHeaderCtrl::UpdateVisibleRange() {
  const RECT view = ItemViewRect();
  CQVSListItemLink* first = nullptr;
  CQVSListItemLink* last = nullptr;
  for (CQVSListItemLink* item = m_list.Head(); item != nullptr; item = CQVSItemListCore::Next(item)) {
    const RECT& area = item->Area();
    if (area.left >= view.right) break;
    if (area.right <= view.left) continue;
    if (first == nullptr) first = item;
    last = item;
  }
  m_list.m_pFirstVisible = first;
  m_list.m_pLastVisible = last;
  m_list.m_dwViewFlags = 0;
}

int CQVSHeaderCtrl::InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) {
  const int result = CQVSCtrlBase::InvalidateElement(area, element, post);
  if (m_list.m_dwViewFlags != 0) StartRangeTimer();
  return result;
}

int CQVSHeaderCtrl::OnPxyTimer(UINT offset) {
  if (offset == QVS_TIMER_VISIBLE) {
    UpdateVisibleRange();
    KillPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE);
    return 1;
  }
  return CQVSCtrlBase::OnPxyTimer(offset);
}

void CQVSHeaderCtrl::CalcContentSize() {
  CQVSCtrlBase::CalcContentSize();
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSHeaderCtrl::CalcContentSize", __LINE__,
                 L"(%s)header content size:cx=%d,cy=%d\n", m_strPxyId.GetString(),
                 static_cast<int>(m_szContentInst.cx), static_cast<int>(m_szContentInst.cy));
}

void CQVSHeaderCtrl::RelayoutOnContentChanged() {
  m_list.m_dwViewFlags |= QVS_LVC_NOFIRST | QVS_LVC_NOLAST;
  if (m_pContainer == nullptr || m_pInstance == nullptr) {
    CQVSCtrlBase::RelayoutOnContentChanged();
    return;
  }
  m_pInstance->RequestRealize(m_pContainer, TRUE);
  QueueUpdate(nullptr, FALSE, FALSE);
}

void CQVSHeaderCtrl::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyViewRectChanged(record);
  m_list.m_dwViewFlags |= QVS_LVC_NOFIRST | QVS_LVC_NOLAST;
  StartRangeTimer();
}

void CQVSHeaderCtrl::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyVisibleRectChanged(record);
  m_list.m_dwViewFlags |= QVS_LVC_NOFIRST | QVS_LVC_NOLAST;
  StartRangeTimer();
}
