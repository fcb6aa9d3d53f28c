// The grid's mouse, keys, focus and drags: the item under the mouse, the
// selection by presses and arrow keys, the click notifications, the Enter,
// Esc and focus commands, and the item that travels with a drag.
#include "platform/ui/input.h"
#include "skin/ctrlwnd/grid_ctrl.h"
#include "skin/ctrlwnd/grid_item.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Turns the grid's mouse, key, focus and drag events into selection changes, item notifications
// and WM_COMMAND codes. The mouse handlers do the grid's part first and then return what
// CQVSCtrlBase answers. A press marks and selects its item, and the release reports a click only
// on that same item. A drag takes the selected item and holds it in m_pDragged until it ends. The
// host may delete items while it is being notified, so marks are set before sending and read again
// afterwards.
unsigned HandleOf(HWND hwnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd)); }

}  // namespace

// --- the item under the mouse ---

void CQVSGridCtrl::Hover(CQVSListItemLink* item, const POINT& leftAt, const POINT& point) {
  CQVSListItemLink* old = m_pHovered;
  // Moving within one item, or over empty space, reports nothing.
  if (item == old) return;
  // Set before the notifications, so a nested call already sees the new item and deleting that
  // item can clear the mark.
  m_pHovered = item;
  if (old != nullptr) Notify(QVS_LVN_ITEMMOUSELEAVE, 0, nullptr, old, &leftAt);
  // The host may have deleted the new item while it was told.
  if (item != nullptr && m_list.ItemOf(item) == item && m_pHovered == item)
    Notify(QVS_LVN_ITEMMOUSEENTER, 0, nullptr, item, &point);
}

LRESULT CQVSGridCtrl::OnPxyMouseMove(int x, int y) {
  const POINT point{x, y};
  // One point serves both reports: going from item A to B at (40,10) tells A it was left and B it
  // was entered, both at (40,10).
  Hover(ItemFromPoint(point), point, point);
  return CQVSCtrlBase::OnPxyMouseMove(x, y);
}

LRESULT CQVSGridCtrl::OnPxyMouseLeave() {
  // A leave comes without a position, so the item is reported as left at (0,0).
  Hover(nullptr, POINT{0, 0}, POINT{0, 0});
  return CQVSCtrlBase::OnPxyMouseLeave();
}

// --- presses and clicks ---

void CQVSGridCtrl::Press(int x, int y, CQVSListItemLink** pressed) {
  // Focus moves first, so the item is looked up only after the host has dealt with any focus
  // command.
  SetPanelFocus();
  CQVSListItemLink* item = ItemFromPoint(POINT{x, y});
  *pressed = item;
  // The mark is already stored when the host hears of the selection, so deleting the item there
  // also clears the mark.
  if (item != nullptr) SelectItem(item, QVS_LVA_MOUSE, TRUE);
}

void CQVSGridCtrl::Release(int x, int y, CQVSListItemLink** pressed, int code) {
  const POINT point{x, y};
  CQVSListItemLink* item = ItemFromPoint(point);
  // The null test is needed: a press and a release both on empty space would otherwise compare
  // equal and report a click on no item.
  if (item != nullptr && item == *pressed) Notify(code, 0, nullptr, item, &point);
  *pressed = nullptr;
}

void CQVSGridCtrl::DoubleClick(int x, int y, int code) {
  const POINT point{x, y};
  if (CQVSListItemLink* item = ItemFromPoint(point)) Notify(code, 0, nullptr, item, &point);
}

LRESULT CQVSGridCtrl::OnPxyLButtonDown(int x, int y) {
  // No drag delay: a drag of a grid item begins only when the proxy begins one.
  Press(x, y, &m_list.m_pLeftPressed);
  return CQVSCtrlBase::OnPxyLButtonDown(x, y);
}

LRESULT CQVSGridCtrl::OnPxyLButtonUp(int x, int y) {
  Release(x, y, &m_list.m_pLeftPressed, QVS_LVN_CLICK);
  return CQVSCtrlBase::OnPxyLButtonUp(x, y);
}

LRESULT CQVSGridCtrl::OnPxyLButtonDblClk(int x, int y) {
  // The second press of a double click arrives here instead of as a button-down, so focus is taken
  // again but no mark is set. The release that follows therefore reports no second click.
  SetPanelFocus();
  DoubleClick(x, y, QVS_LVN_DBLCLK);
  return CQVSCtrlBase::OnPxyLButtonDblClk(x, y);
}

LRESULT CQVSGridCtrl::OnPxyRButtonDown(int x, int y) {
  Press(x, y, &m_list.m_pRightPressed);
  return CQVSCtrlBase::OnPxyRButtonDown(x, y);
}

LRESULT CQVSGridCtrl::OnPxyRButtonUp(int x, int y) {
  Release(x, y, &m_list.m_pRightPressed, QVS_LVN_RCLICK);
  return CQVSCtrlBase::OnPxyRButtonUp(x, y);
}

LRESULT CQVSGridCtrl::OnPxyRButtonDblClk(int x, int y) {
  DoubleClick(x, y, QVS_LVN_RDBLCLK);
  return CQVSCtrlBase::OnPxyRButtonDblClk(x, y);
}

// --- keys and focus ---

int CQVSGridCtrl::OnPxyGetDlgCode(UINT* code) {
  // Without this a dialog would use the arrow keys to move the focus between its controls.
  if (code != nullptr) *code = DLGC_WANTARROWS;
  return 1;
}

void CQVSGridCtrl::OnPxySetFocus(HWND, CQVSWndPxy*) { SendCommandNotify(LBN_SETFOCUS); }

void CQVSGridCtrl::OnPxyKillFocus(HWND, CQVSWndPxy*) { SendCommandNotify(LBN_KILLFOCUS); }

BOOL CQVSGridCtrl::OnPxyKeyDown(WPARAM wParam, LPARAM, LRESULT*) {
  switch (wParam) {
    case VK_RETURN: SendCommandNotify(QVS_GRIDN_RETURN); return TRUE;
    case VK_ESCAPE: SendCommandNotify(LBN_SELCANCEL); return TRUE;
    case VK_UP:
    case VK_DOWN: break;
    // Left and Right end here too and stay unhandled.
    default: return FALSE;
  }
  CQVSListItemLink* selected = m_list.m_pSelected;
  CQVSListItemLink* target = nullptr;
  if (wParam == VK_DOWN) {
    // Steps follow list order, not the rows on screen. With items A, B, C and C selected, Down
    // finds no next item and wraps to A; with nothing selected, Down takes A and Up takes C.
    target = selected != nullptr ? CQVSItemListCore::Next(selected) : nullptr;
    if (target == nullptr) target = m_list.Head();  // past the last: the first
  } else {
    target = selected != nullptr ? CQVSItemListCore::Prev(selected) : nullptr;
    if (target == nullptr) target = m_list.Tail();  // before the first: the last
  }
  // Only an empty list gets here without a target, and the key is then left to others.
  if (target == nullptr) return FALSE;
  SelectItem(target, QVS_LVA_KEYBOARD, TRUE);
  return TRUE;
}

// --- dragging ---

int CQVSGridCtrl::OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) {
  if (m_list.m_pSelected == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSGridCtrl::OnPxyBeginDrag", __LINE__, L"(%s,%08x)no item selected\n",
                   m_strPxyId.GetString(), HandleOf(m_hWnd));
    return 0;
  }
  m_list.m_pDragged = m_list.m_pSelected;
  const POINT point{x, y};
  // Any answer but 0 refuses the drag, and the mark is dropped again.
  if (Notify(QVS_LVN_BEGINDRAG, 0, nullptr, m_list.m_pDragged, &point) != 0) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSGridCtrl::OnPxyBeginDrag", __LINE__,
                   L"(%s,%08x)QVS_LVN_BEGINDRAG return FALSE\n", m_strPxyId.GetString(), HandleOf(m_hWnd));
    m_list.m_pDragged = nullptr;
    return 0;
  }
  // Read back from the mark, not from m_pSelected, because the host may have changed either during
  // the notification.
  CQVSListItemLink* item = m_list.m_pDragged;
  if (item == nullptr) return 0;  // the host deleted it while it was told
  if (rect != nullptr) *rect = ViewArea(item);
  if (element != nullptr) *element = item->Instance();
  if (data != nullptr) *data = nullptr;
  return 1;
}

int CQVSGridCtrl::OnPxyDrawDragImage(HDC dc, const RECT*) {
  CQVSListItemLink* item = m_list.m_pSelected;
  if (item == nullptr || dc == nullptr) return 0;
  const RECT& area = item->Area();
  POINT old{};
  // Shifts the origin so that the item lands in the image's corner: an item at left 40, top 60
  // gets the origin (-40,-60), which puts its corner at (0,0). The old origin is restored after
  // drawing.
  SetViewportOrgEx(dc, -area.left, -area.top, &old);
  item->Instance()->Draw(this, dc, nullptr, 0, nullptr);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
  return 0;
}

void CQVSGridCtrl::OnPxyEndDrag(int x, int y, HWND targetWindow, CQVSWndPxy*) {
  CQVSListItemLink* item = m_list.m_pDragged;
  // Cleared before the host is told, so the drag is already over if it calls back.
  m_list.m_pDragged = nullptr;
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSGridCtrl::OnPxyEndDrag", __LINE__, L"(%s,%08x)no item dragged\n",
                   m_strPxyId.GetString(), HandleOf(m_hWnd));
    return;
  }
  tagQVSNMLISTENDDRAG record{};
  m_list.FillItem(&record.item, item, QVS_LVIF_ITEMID);
  record.hwndTarget = targetWindow;
  // The drop point comes in client coordinates and is told on the screen.
  record.pt = POINT{x, y};
  PxyClientToScreen(&record.pt);
  SendNotify(QVS_LVN_ENDDRAG, &record.hdr);
}
