// The tree window's mouse, keys, timers and drags: hover, press, click and
// double-click notifications, selection by mouse and keys, and the item
// that travels with a drag.
#include "platform/ui/input.h"
#include "skin/ctrlskins/tree_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

// Turns mouse, key, timer and drag events into hover, selection, expansion and host notifications.
// Mouse handlers hit-test the point, act on the item, then pass the event to the base class. A
// press records its node so that the matching release can tell a click from a release elsewhere,
// and it selects the item that a drag later picks up. Since the host may delete items while it is
// being notified, handles are looked up again before further use.
LRESULT CQVSTreeCtrl::OnPxyMouseMove(int x, int y) {
  const POINT point{x, y};
  SetHover(HitTest(point, nullptr), point);
  return CQVSCtrlBase::OnPxyMouseMove(x, y);
}

LRESULT CQVSTreeCtrl::OnPxyMouseLeave() {
  SetHover(nullptr, POINT{0, 0});
  return CQVSCtrlBase::OnPxyMouseLeave();
}

LRESULT CQVSTreeCtrl::OnPxyLButtonDown(int x, int y) {
  SetPanelFocus();
  const POINT point{x, y};
  QVTREENODE* node = HitTest(point, nullptr);
  m_pLeftPressed = node;
  if (node != nullptr) {
    // An item already selected is not announced again, as SelectItem returns early, but the drag
    // timer below still starts.
    SelectItem(node, QVS_TVC_BYMOUSE, TRUE);
    // The selection notice may have led the host to delete the node, so the handle is checked
    // again before a drag is prepared.
    if (ItemOf(node) != nullptr) StartDragTimer(x, y);
  }
  return CQVSCtrlBase::OnPxyLButtonDown(x, y);
}

LRESULT CQVSTreeCtrl::OnPxyLButtonUp(int x, int y) {
  const POINT point{x, y};
  QVTREENODE* node = HitTest(point, nullptr);
  // Only a release on the pressed item counts as a click on it; otherwise the notification still
  // goes out, naming no item.
  if (node != nullptr && node == m_pLeftPressed) {
    // Toggling comes before the notification, so the host sees the item in its new state.
    if (QvsTreeClickExpands(GetSkinCtrl())) Expand(node, TVE_TOGGLE);
    Notify(QVS_TVN_CLICK, 0, nullptr, node, &point);
  } else {
    Notify(QVS_TVN_CLICK, 0, nullptr, nullptr, &point);
  }
  return CQVSCtrlBase::OnPxyLButtonUp(x, y);
}

LRESULT CQVSTreeCtrl::OnPxyLButtonDblClk(int x, int y) {
  const POINT point{x, y};
  QVTREENODE* node = HitTest(point, nullptr);
  // Only one gesture toggles: with "clickexpand" on, the release does it, and without it, the
  // double click.
  if (node != nullptr && !QvsTreeClickExpands(GetSkinCtrl())) Expand(node, TVE_TOGGLE);
  Notify(QVS_TVN_DBLCLK, 0, nullptr, node, &point);
  return CQVSCtrlBase::OnPxyLButtonDblClk(x, y);
}

LRESULT CQVSTreeCtrl::OnPxyRButtonDown(int x, int y) {
  QVTREENODE* node = HitTest(POINT{x, y}, nullptr);
  m_pRightPressed = node;
  if (node != nullptr) SelectItem(node, QVS_TVC_BYMOUSE, TRUE);
  return CQVSCtrlBase::OnPxyRButtonDown(x, y);
}

LRESULT CQVSTreeCtrl::OnPxyRButtonUp(int x, int y) {
  const POINT point{x, y};
  QVTREENODE* node = HitTest(point, nullptr);
  // The host is told of every right release; the item is named only when press and release hit the
  // same one.
  Notify(QVS_TVN_RCLICK, 0, nullptr, node != nullptr && node == m_pRightPressed ? node : nullptr, &point);
  return CQVSCtrlBase::OnPxyRButtonUp(x, y);
}

LRESULT CQVSTreeCtrl::OnPxyRButtonDblClk(int x, int y) {
  const POINT point{x, y};
  Notify(QVS_TVN_RDBLCLK, 0, nullptr, HitTest(point, nullptr), &point);
  return CQVSCtrlBase::OnPxyRButtonDblClk(x, y);
}

BOOL CQVSTreeCtrl::OnPxyKeyDown(WPARAM wParam, LPARAM, LRESULT*) {
  // Other keys are left to the caller. The four arrows report TRUE even when there is no item to
  // move to.
  if (wParam != VK_LEFT && wParam != VK_UP && wParam != VK_RIGHT && wParam != VK_DOWN) return FALSE;
  CQVSTreeCtrlItem* item = ItemOf(m_pSelected);
  if (item == nullptr) {
    // With nothing selected, any arrow key selects the first top-level item.
    if (QVTREENODE* first = GetFirstChildItem(QVTREE_ROOT)) SelectItem(first, QVS_TVC_BYKEYBOARD, TRUE);
    return TRUE;
  }
  QVTREENODE* node = m_pSelected;
  const bool expanded = (item->GetState() & TVIS_EXPANDED) != 0;
  QVTREENODE* target = nullptr;
  switch (wParam) {
    case VK_LEFT:
      if (expanded) {
        Expand(node, TVE_COLLAPSE);
        return TRUE;
      }
      // On a collapsed item Left moves to the shown item above, which need not be the parent.
      target = PrevVisible(node);
      break;
    case VK_UP: target = PrevVisible(node); break;
    case VK_RIGHT:
      // Right first expands, and only moves down from an item that is already expanded.
      if (!expanded) {
        Expand(node, TVE_EXPAND);
        return TRUE;
      }
      target = NextVisible(node);
      break;
    // Only VK_DOWN can arrive here, because the test at the top let just four keys through.
    default: target = NextVisible(node); break;
  }
  if (target != nullptr) SelectItem(target, QVS_TVC_BYKEYBOARD, TRUE);
  return TRUE;
}

int CQVSTreeCtrl::OnPxyTimer(UINT offset) {
  if (offset == QVS_TIMER_VISIBLE) {
    // The timer is stopped before the update, making it a one-shot; the offset is relative to
    // m_nTimerBase.
    KillPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE);
    UpdateVisibleRange();
    return 1;
  }
  return CQVSCtrlBase::OnPxyTimer(offset);
}

// --- dragging ---

int CQVSTreeCtrl::OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) {
  const unsigned hwnd = static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd));
  if (ItemOf(m_pSelected) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::OnPxyBeginDrag", __LINE__,
                   L"(%s,%08x)no item selected\n", m_strPxyId.GetString(), hwnd);
    return 0;
  }
  // Set before the host is told, so GetDragged already names the item during the notification. A
  // nonzero answer refuses the drag and clears it again.
  m_pDragged = m_pSelected;
  QVSNMTREEBEGINDRAG record{};
  FillItem(&record.nm.itemNew, m_pDragged);
  record.nm.ptDrag = POINT{x, y};
  if (SendNotify(QVS_TVN_BEGINDRAG, &record.nm.hdr) != 0) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::OnPxyBeginDrag", __LINE__,
                   L"(%s,%08x)QVS_TVN_BEGINDRAG return FALSE\n", m_strPxyId.GetString(), hwnd);
    m_pDragged = nullptr;
    return 0;
  }
  CQVSTreeCtrlItem* item = ItemOf(m_pDragged);
  if (item == nullptr) return 0;  // the host deleted it while it was told
  RECT area = item->GetArea();
  // In scroll mode 2 item areas are in content coordinates, while the drag rectangle is handed out
  // in client coordinates.
  if (GetScrollMode() == 2) ContentToClientRect(&area);
  // The value the host wrote into the record is kept and also handed to the caller through data.
  m_lDragValue = record.value;
  if (rect != nullptr) *rect = area;
  if (element != nullptr) *element = item;
  if (data != nullptr) *data = reinterpret_cast<void*>(record.value);
  return 1;
}

int CQVSTreeCtrl::OnPxyDrawDragImage(HDC dc, const RECT*) {
  CQVSTreeCtrlItem* item = ItemOf(m_pSelected);
  if (item == nullptr || dc == nullptr) return 0;
  const RECT& area = item->GetArea();
  POINT old{};
  // Shifts the origin so the item lands at the corner of the drag image: an item at (30, 100) is
  // drawn at (0, 0). The old origin is restored afterwards.
  SetViewportOrgEx(dc, -area.left, -area.top, &old);
  item->Draw(this, dc, nullptr, 0, nullptr);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
  return 1;
}

void CQVSTreeCtrl::OnPxyEndDrag(int x, int y, HWND targetWindow, CQVSWndPxy*) {
  QVTREENODE* node = m_pDragged;
  // The drag is over before the host hears of it, so GetDragged gives null during the
  // notification. If the item was deleted on the way, no end notice is sent.
  m_pDragged = nullptr;
  if (ItemOf(node) == nullptr) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTreeCtrl::OnPxyEndDrag", __LINE__, L"(%s,%08x)no item dragged\n",
                   m_strPxyId.GetString(), static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_hWnd)));
    return;
  }
  QVSNMTREEENDDRAG record{};
  FillItem(&record.item, node);
  record.hwndTarget = targetWindow;
  record.pt = POINT{x, y};
  SendNotify(QVS_TVN_ENDDRAG, &record.hdr);
}
