// The grid's item under the mouse: moving onto and off an item is reported.
// Presses, keys and drags are the shared item_list_wnd_input.cpp.
#include "skin/windowed/lists/grid_wnd.h"

void CQVSGridCtrl::Hover(CQVSListItemLink* item, const POINT& leftAt, const POINT& point) {
  CQVSListItemLink* old = m_pHovered;
  if (item == old) return;
  m_pHovered = item;
  if (old != nullptr) Notify(QVS_LVN_ITEMMOUSELEAVE, 0, nullptr, old, QVS_LVIF_ITEMID, &leftAt);
  // The host may have deleted the new item while it was told.
  if (item != nullptr && m_list.ItemOf(item) == item && m_pHovered == item)
    Notify(QVS_LVN_ITEMMOUSEENTER, 0, nullptr, item, QVS_LVIF_ITEMID, &point);
}

LRESULT CQVSGridCtrl::OnPxyMouseMove(int x, int y) {
  const POINT point{x, y};
  Hover(ItemFromPoint(point), point, point);
  return CQVSItemListCtrl::OnPxyMouseMove(x, y);
}

LRESULT CQVSGridCtrl::OnPxyMouseLeave() {
  Hover(nullptr, POINT{0, 0}, POINT{0, 0});
  return CQVSItemListCtrl::OnPxyMouseLeave();
}
