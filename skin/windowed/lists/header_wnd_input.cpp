// The header's mouse and keys: hit tests on the items and their right edges,
// selection by presses and arrow keys, item clicks and double clicks, and
// the width drag of an item's right edge.
#include "platform/ui/input.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/windowed/lists/header_wnd.h"
#include "skin/windowed/lists/header_wnd_item.h"

namespace {

// Turns mouse and key input into selection, clicks and width drags. Each press, release and double
// click starts with a hit test that tells an item's body from its right edge. A press on the edge
// asks the host and starts a drag, moves then resize the tracked item step by step, and the
// release ends it; a press on the body selects, and a release on the same item is a click.
// Handlers finish in the base class, except for keys.
void ShowSizeCursor(CQVSWndPxy* proxy) { proxy->SetPxyCursor(LoadCursorW(nullptr, IDC_SIZEWE)); }

}  // namespace

CQVSHeaderCtrlItem* CQVSHeaderCtrl::HitTestItem(POINT point, UINT* flags) {
  if (flags != nullptr) *flags = 0;
  // The visible range is worked out on demand; if there is still none afterwards, nothing can be
  // hit.
  if (!m_list.HasVisibleRange()) UpdateVisibleRange();
  if (!m_list.HasVisibleRange()) return nullptr;
  for (CQVSListItemLink* link = m_list.m_pFirstVisible; link != nullptr;
       link = CQVSItemListCore::Next(link)) {
    const RECT& area = link->Area();
    if (PtInRect(&area, point)) {
      // The edge lies inside the item: with a right side of 100, x from 95 to 99 sets both flags,
      // and 100 is already outside.
      if (flags != nullptr)
        *flags = QVS_HHT_ONITEM | (point.x >= area.right - QVS_HEADER_EDGE ? QVS_HHT_ONDIVIDER : 0);
      return static_cast<CQVSHeaderCtrlItem*>(link);
    }
    if (link == m_list.m_pLastVisible) break;
  }
  return nullptr;
}

// --- the width drag ---

void CQVSHeaderCtrl::TrackTo(int x) {
  CQVSHeaderCtrlItem* item = m_pTracked;
  CQVSDrawElement* def = item != nullptr ? item->GetDefinition() : nullptr;
  if (def == nullptr) return;
  // The width grows by the distance moved since the last step: 80 wide, last x 200 and now 206
  // gives 86.
  int width = def->m_width.m_scaled + (x - m_nLastX);
  m_nLastX = x;
  // Never narrower than the item's minimum (a drag past the left edge included).
  if (width < item->GetMinWidth()) width = item->GetMinWidth();
  // An unchanged width causes no relayout and no notification.
  if (width == def->m_width.m_scaled) return;
  def->SetLayoutField(&def->m_width.m_scaled, width);
  def->SetLayoutBits(QVS_ELMBIT_WIDTH, 0);
  if (auto* container = dynamic_cast<CQVSDrawElementGroupInst*>(m_pContainer))
    container->RequestRealize(item, TRUE);
  if (m_pInstance != nullptr && m_pContainer != nullptr) m_pInstance->RequestRealize(m_pContainer, TRUE);
  QueueUpdate(nullptr, TRUE, TRUE);
  // A nonzero reply ends the drag. The flag is tested again because the host may have deleted the
  // item while told, which has already stopped the drag.
  if (Notify(QVS_HDN_TRACK, nullptr, item, m_nButton) != 0 && m_bTracking) EndTrack();
}

void CQVSHeaderCtrl::EndTrack() {
  // Saved because the drag state is cleared before the host is told, so the host finds no drag
  // running.
  CQVSHeaderCtrlItem* item = m_pTracked;
  m_pTracked = nullptr;
  m_bTracking = FALSE;
  ReleasePxyCapture();
  if (item != nullptr) Notify(QVS_HDN_ENDTRACK, nullptr, item, m_nButton);
}

// --- the mouse ---

LRESULT CQVSHeaderCtrl::OnPxyMouseMove(int x, int y) {
  if (m_bTracking) {
    ShowSizeCursor(this);
    TrackTo(x);
  } else {
    UINT flags = 0;
    if (HitTestItem(POINT{x, y}, &flags) != nullptr && (flags & QVS_HHT_ONDIVIDER)) ShowSizeCursor(this);
  }
  return CQVSCtrlBase::OnPxyMouseMove(x, y);
}

LRESULT CQVSHeaderCtrl::OnPxyLButtonDown(int x, int y) {
  UINT flags = 0;
  CQVSHeaderCtrlItem* item = HitTestItem(POINT{x, y}, &flags);
  if (item == nullptr) {
    // Forgetting the pressed item keeps the coming release from counting as a click.
    m_list.m_pLeftPressed = nullptr;
  } else if (flags & QVS_HHT_ONDIVIDER) {
    ShowSizeCursor(this);
    m_nButton = 0;
    // The host may refuse the drag, or delete the item while it is told.
    if (Notify(QVS_HDN_BEGINTRACK, nullptr, item, 0) == 0 && m_list.ItemOf(item) != nullptr) {
      m_nLastX = x;
      m_pTracked = item;
      m_bTracking = TRUE;
      // With the capture, moves outside the window still reach the drag.
      SetCapture();
    }
  } else {
    m_list.m_pLeftPressed = item;
    if (item != GetSelected()) SelectItem(item, QVS_LVA_MOUSE);
    // Selecting notifies the host, which may have deleted the item, so it is looked up again
    // before the drag timer starts.
    if (m_list.ItemOf(item) != nullptr) StartDragTimer(x, y);
  }
  return CQVSCtrlBase::OnPxyLButtonDown(x, y);
}

LRESULT CQVSHeaderCtrl::OnPxyLButtonUp(int x, int y) {
  // A release that ends a drag is never also an item click.
  if (m_bTracking) {
    EndTrack();
  } else {
    CQVSHeaderCtrlItem* item = HitTestItem(POINT{x, y}, nullptr);
    if (item != nullptr && item == m_list.m_pLeftPressed) Notify(QVS_HDN_ITEMCLICK, nullptr, item, m_nButton);
  }
  m_list.m_pLeftPressed = nullptr;
  return CQVSCtrlBase::OnPxyLButtonUp(x, y);
}

LRESULT CQVSHeaderCtrl::OnPxyLButtonDblClk(int x, int y) {
  UINT flags = 0;
  if (CQVSHeaderCtrlItem* item = HitTestItem(POINT{x, y}, &flags))
    Notify((flags & QVS_HHT_ONDIVIDER) ? QVS_HDN_DIVIDERDBLCLICK : QVS_HDN_ITEMDBLCLICK, nullptr, item,
           m_nButton);
  return CQVSCtrlBase::OnPxyLButtonDblClk(x, y);
}

// --- keys ---

BOOL CQVSHeaderCtrl::OnPxyKeyDown(WPARAM wParam, LPARAM, LRESULT* result) {
  if (result != nullptr) *result = 0;
  CQVSListItemLink* selected = m_list.m_pSelected;
  // Without a selection the arrow keys are left unhandled, like all other keys.
  if (selected == nullptr || (wParam != VK_DOWN && wParam != VK_UP)) return FALSE;
  // Nothing past either end.
  CQVSListItemLink* target =
      wParam == VK_DOWN ? CQVSItemListCore::Next(selected) : CQVSItemListCore::Prev(selected);
  if (target != nullptr) SelectItem(static_cast<CQVSHeaderCtrlItem*>(target), QVS_LVA_KEYBOARD);
  // The key counts as handled even at an end: Down on the last item changes nothing and still
  // returns TRUE.
  return TRUE;
}
