// The list control's mouse, keys and drags: selection by presses and arrow
// keys, the click notification, and the selected row travelling with a drag
// the host accepts.
#include "platform/ui/input.h"
#include "skin/ctrlskins/listview_skin.h"
#include "skin/windowed/lists/listview_wnd.h"
#include "skin/windowed/lists/listview_wnd_item.h"

LRESULT CQVSListCtrl::OnPxyLButtonDown(int x, int y) {
  SetPanelFocus();
  CQVSListItemLink* row = ItemFromPoint(POINT{x, y});
  m_list.m_pLeftPressed = row;
  m_list.NoteLeftPress(row, row != nullptr ? ViewArea(row) : RECT{});
  if (row != nullptr) {
    SelectItem(row, QVS_LVA_MOUSE);
    // The host may have deleted the row while it was told.
    if (m_list.ItemOf(row) != nullptr) StartDragTimer(x, y);
  }
  return CQVSCtrlBase::OnPxyLButtonDown(x, y);
}

// A second press on another row than the first is a press like the first
// (the rows take no double clicks of their own), and one after the first's
// row has gone or moved reaches nothing.
LRESULT CQVSListCtrl::OnPxyLButtonDblClk(int x, int y) {
  CQVSListItemLink* row = ItemFromPoint(POINT{x, y});
  CQVSListItemLink* first = m_list.m_pLastLeftPress;
  if (m_list.SecondLeftPress(row, first != nullptr ? ViewArea(first) : RECT{}) ==
      ui::controls::SecondPress::kNothing)
    return 0;
  if (row != first) return OnPxyLButtonDown(x, y);
  return CQVSCtrlBase::OnPxyLButtonDblClk(x, y);
}

LRESULT CQVSListCtrl::OnPxyLButtonUp(int x, int y) {
  const POINT point{x, y};
  CQVSListItemLink* row = ItemFromPoint(point);
  // Judged before the host hears of the release, which may change the rows.
  CQVSListItemLink* first = m_list.m_pLastLeftPress;
  if (!m_list.LeftReleaseMeetsPress(row, first != nullptr ? ViewArea(first) : RECT{})) CancelPress();
  if (row != nullptr && row == m_list.m_pLeftPressed) Notify(QVS_LVN_CLICK, 0, nullptr, row, &point);
  m_list.m_pLeftPressed = nullptr;
  return CQVSCtrlBase::OnPxyLButtonUp(x, y);
}

int CQVSListCtrl::OnPxyGetDlgCode(UINT* code) {
  if (code != nullptr) *code = DLGC_WANTARROWS;
  return 1;
}

BOOL CQVSListCtrl::OnPxyKeyDown(WPARAM wParam, LPARAM, LRESULT* result) {
  if (result != nullptr) *result = 0;
  if ((wParam != VK_UP && wParam != VK_DOWN) || Mode() == QVS_LIST_ICON) return FALSE;
  CQVSListItemLink* selected = m_list.m_pSelected;
  if (selected == nullptr) return TRUE;
  // Nothing past either end.
  CQVSListItemLink* target =
      wParam == VK_DOWN ? CQVSItemListCore::Next(selected) : CQVSItemListCore::Prev(selected);
  if (target != nullptr) SelectItem(target, QVS_LVA_KEYBOARD);
  return TRUE;
}

// A drag starts only when the host answers nonzero to -407.
int CQVSListCtrl::OnPxyBeginDrag(int x, int y, RECT*, CQVSDrawElementInst** element, void** data) {
  CQVSListItemLink* row = m_list.m_pSelected;
  if (row == nullptr) return 0;
  const POINT point{x, y};
  if (Notify(QVS_LVN_BEGINDRAG, 0, nullptr, row, &point) == 0) return 0;
  // The host may have deleted or unselected the row while it was told.
  row = m_list.m_pSelected;
  if (row == nullptr) return 0;
  if (element != nullptr) *element = row->Instance();
  if (data != nullptr) *data = nullptr;
  return 1;
}

int CQVSListCtrl::OnPxyDrawDragImage(HDC dc, const RECT*) {
  CQVSListItemLink* row = m_list.m_pSelected;
  if (row == nullptr || dc == nullptr) return 0;
  row->Instance()->Draw(this, dc, nullptr, 0, nullptr);
  return 0;
}
