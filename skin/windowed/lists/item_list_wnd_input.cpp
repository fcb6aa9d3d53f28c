// The item-list windows' mouse, keys, focus and drags: selection by presses
// and arrow keys, the click notifications and commands, and the item that
// travels with a drag.
#include "platform/ui/input.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/lists/item_list_wnd.h"

namespace {

unsigned HandleOf(HWND hwnd) { return static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hwnd)); }

}  // namespace

// --- the mouse ---

CQVSListItemLink* CQVSItemListCtrl::Press(int x, int y, CQVSListItemLink** pressed) {
  SetPanelFocus();
  CQVSListItemLink* item = ItemFromPoint(POINT{x, y});
  *pressed = item;
  if (pressed == &m_list.m_pLeftPressed)
    m_list.NoteLeftPress(item, item != nullptr ? ViewArea(item) : RECT{});
  if (item != nullptr) SelectItem(item, QVS_LVA_MOUSE, TRUE);
  return item;
}

bool CQVSItemListCtrl::Release(int x, int y, CQVSListItemLink** pressed, int code) {
  const POINT point{x, y};
  CQVSListItemLink* item = ItemFromPoint(point);
  if (item != nullptr && item == *pressed) Notify(code, 0, nullptr, item, QVS_LVIF_ITEM, &point);
  if (*pressed == nullptr) return false;
  *pressed = nullptr;
  return true;
}

CQVSListItemLink* CQVSItemListCtrl::DoubleClick(int x, int y, int code) {
  const POINT point{x, y};
  CQVSListItemLink* item = ItemFromPoint(point);
  if (item != nullptr) Notify(code, 0, nullptr, item, QVS_LVIF_ITEM, &point);
  return item;
}

LRESULT CQVSItemListCtrl::OnPxyLButtonDown(int x, int y) {
  CQVSListItemLink* item = Press(x, y, &m_list.m_pLeftPressed);
  // The host may have deleted the item while it was told.
  if (item != nullptr && DragsOnPress() && m_list.ItemOf(item) != nullptr) StartDragTimer(x, y);
  return CQVSCtrlBase::OnPxyLButtonDown(x, y);
}

LRESULT CQVSItemListCtrl::OnPxyLButtonUp(int x, int y) {
  // Judged before the host hears of the release, which may change the list.
  CQVSListItemLink* first = m_list.m_pLastLeftPress;
  if (!m_list.LeftReleaseMeetsPress(ItemFromPoint(POINT{x, y}), first != nullptr ? ViewArea(first) : RECT{}))
    CancelPress();
  if (Release(x, y, &m_list.m_pLeftPressed, QVS_LVN_CLICK)) ItemCommand(QVS_LBN_CLICK);
  return CQVSCtrlBase::OnPxyLButtonUp(x, y);
}

ui::controls::SecondPress CQVSItemListCtrl::SecondPressAt(int x, int y) {
  using ui::controls::SecondPress;
  CQVSListItemLink* item = ItemFromPoint(POINT{x, y});
  CQVSListItemLink* first = m_list.m_pLastLeftPress;
  const SecondPress second = m_list.SecondLeftPress(item, first != nullptr ? ViewArea(first) : RECT{});
  if (second != SecondPress::kSameItem) return second;
  // An element of the item with a command of its own (a line's +1) takes
  // the press as its own second click; the item's own command does not count.
  UINT cmd = 0;
  CQVSResCmd* command = nullptr;
  CQVSDrawElementInst* element = nullptr;
  if (m_pInstance == nullptr || !m_pInstance->GetCmdAtPoint(1, &cmd, &command, &element, x, y)) return second;
  const bool own = element != nullptr && element != static_cast<CQVSDrawElementInst*>(item->Instance()) &&
                   m_list.ItemHolding(element, m_pContainer) == item;
  return own ? SecondPress::kOtherItem : second;
}

LRESULT CQVSItemListCtrl::OnPxyLButtonDblClk(int x, int y) {
  // Only the second press on the item the first landed on, still where it
  // stood and off its elements that take their own clicks, is a double
  // click; one elsewhere is a press like the first; and one after that item
  // has gone or moved (the line below a deleted one moved up under the
  // finger) reaches nothing: no selection, no click, no command.
  switch (SecondPressAt(x, y)) {
    case ui::controls::SecondPress::kNothing: return 0;
    case ui::controls::SecondPress::kOtherItem: return OnPxyLButtonDown(x, y);
    case ui::controls::SecondPress::kSameItem: break;
  }
  SetPanelFocus();
  if (DoubleClick(x, y, QVS_LVN_DBLCLK) != nullptr) ItemCommand(LBN_DBLCLK);
  return CQVSCtrlBase::OnPxyLButtonDblClk(x, y);
}

LRESULT CQVSItemListCtrl::OnPxyRButtonDown(int x, int y) {
  Press(x, y, &m_list.m_pRightPressed);
  return CQVSCtrlBase::OnPxyRButtonDown(x, y);
}

LRESULT CQVSItemListCtrl::OnPxyRButtonUp(int x, int y) {
  Release(x, y, &m_list.m_pRightPressed, QVS_LVN_RCLICK);
  return CQVSCtrlBase::OnPxyRButtonUp(x, y);
}

LRESULT CQVSItemListCtrl::OnPxyRButtonDblClk(int x, int y) {
  DoubleClick(x, y, QVS_LVN_RDBLCLK);
  return CQVSCtrlBase::OnPxyRButtonDblClk(x, y);
}

// --- keys and focus ---

int CQVSItemListCtrl::OnPxyGetDlgCode(UINT* code) {
  if (code != nullptr) *code = DLGC_WANTARROWS;
  return 1;
}

void CQVSItemListCtrl::OnPxySetFocus(HWND, CQVSWndPxy*) { CtrlCommand(LBN_SETFOCUS); }

void CQVSItemListCtrl::OnPxyKillFocus(HWND, CQVSWndPxy*) { CtrlCommand(LBN_KILLFOCUS); }

BOOL CQVSItemListCtrl::OnPxyKeyDown(WPARAM wParam, LPARAM, LRESULT*) {
  switch (wParam) {
    case VK_RETURN: CtrlCommand(QVS_LBN_RETURN); return TRUE;
    case VK_ESCAPE: CtrlCommand(LBN_SELCANCEL); return TRUE;
    case VK_UP:
    case VK_DOWN: break;
    default: return FALSE;
  }
  CQVSListItemLink* selected = m_list.m_pSelected;
  CQVSListItemLink* target = nullptr;
  if (wParam == VK_DOWN) {
    target = selected != nullptr ? CQVSItemListCore::Next(selected) : nullptr;
    if (target == nullptr) target = m_list.Head();  // past the last: the first
  } else {
    target = selected != nullptr ? CQVSItemListCore::Prev(selected) : nullptr;
    if (target == nullptr) target = m_list.Tail();  // before the first: the last
  }
  if (target == nullptr) return FALSE;
  SelectItem(target, QVS_LVA_KEYBOARD, TRUE);
  return TRUE;
}

// --- dragging ---

int CQVSItemListCtrl::OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) {
  if (m_list.m_pSelected == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'E', this, m_logNames.beginDrag, __LINE__, L"(%s,%08x)no item selected\n",
                   m_strPxyId.GetString(), HandleOf(m_hWnd));
    return 0;
  }
  m_list.m_pDragged = m_list.m_pSelected;
  const POINT point{x, y};
  if (Notify(QVS_LVN_BEGINDRAG, 0, nullptr, m_list.m_pDragged, QVS_LVIF_ITEMID, &point) != 0) {
    CQVMlog::Write(g_pQVMlog, L'I', this, m_logNames.beginDrag, __LINE__,
                   L"(%s,%08x)QVS_LVN_BEGINDRAG return FALSE\n", m_strPxyId.GetString(), HandleOf(m_hWnd));
    m_list.m_pDragged = nullptr;
    return 0;
  }
  CQVSListItemLink* item = m_list.m_pDragged;
  if (item == nullptr) return 0;  // the host deleted it while it was told
  if (rect != nullptr) *rect = ViewArea(item);
  if (element != nullptr) *element = item->Instance();
  if (data != nullptr) *data = nullptr;
  return 1;
}

int CQVSItemListCtrl::OnPxyDrawDragImage(HDC dc, const RECT*) {
  CQVSListItemLink* item = m_list.m_pSelected;
  if (item == nullptr || dc == nullptr) return 0;
  const RECT& area = item->Area();
  POINT old{};
  SetViewportOrgEx(dc, -area.left, -area.top, &old);
  item->Instance()->Draw(this, dc, nullptr, 0, nullptr);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
  return 0;
}

void CQVSItemListCtrl::OnPxyEndDrag(int x, int y, HWND targetWindow, CQVSWndPxy*) {
  CQVSListItemLink* item = m_list.m_pDragged;
  m_list.m_pDragged = nullptr;
  if (item == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'W', this, m_logNames.endDrag, __LINE__, L"(%s,%08x)no item dragged\n",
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
