// The popup menu: hit testing, the mouse, keys and the loss of the focus.
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"

namespace {

// With the client bit alone, the point is on the menu but on no item; OnPxyMouseMove needs that to
// tell a gap between items from a point outside the menu.
constexpr UINT kHitClient = 0x1;
constexpr UINT kHitItem = 0x2;

}  // namespace

// Takes a point in skin coordinates and returns the first item, from the first visible one on,
// whose area contains it. The flags are zeroed first, so they are valid on each early return.
// Without a visible range there is no hit, though the client bit stays set.
CQVSMenuCtrlItem* CQVSMenuCtrl::HitTest(POINT point, UINT* flags) {
  if (flags != nullptr) *flags = 0;
  RECT client{};
  if (!GetPxyClientRect(&client)) return nullptr;
  // The client rectangle comes in client coordinates while the point and the item areas are in
  // skin coordinates, so both corners are converted before the comparison.
  ClientToSkin(&client.left, &client.top);
  ClientToSkin(&client.right, &client.bottom);
  if (!PtInRect(&client, point)) return nullptr;
  if (flags != nullptr) *flags |= kHitClient;
  if (m_pFirstVisible == nullptr || m_pLastVisible == nullptr) return nullptr;
  for (CQVListNode* node = m_pFirstVisible; node != nullptr; node = node->GetNext()) {
    CQVSMenuCtrlItem* item = CQVSMenuCtrlItem::FromNode(node);
    const RECT& area = item->GetArea();
    if (!PtInRect(&area, point)) continue;
    if (flags != nullptr) *flags |= kHitItem;
    return item;
  }
  return nullptr;
}

BOOL CQVSMenuCtrl::OnPxySetCursor() {
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
  return TRUE;
}

LRESULT CQVSMenuCtrl::OnPxyMouseMove(int x, int y) {
  const POINT point{x, y};
  // The first move after showing only records where the mouse is: a menu
  // opening under the mouse does not pick the item there.
  if (!m_bMoveSeen || (point.x == m_ptLastMouse.x && point.y == m_ptLastMouse.y)) {
    // A repeated move at an unchanged position also ends here, so an item made hot by the arrow
    // keys is not replaced by the one under a resting mouse.
    m_bMoveSeen = TRUE;
    m_ptLastMouse = point;
    return DefaultPxyMouseMsg(FALSE, WM_MOUSEMOVE, &point);
  }
  m_ptLastMouse = point;
  UINT flags = 0;
  if (CQVSMenuCtrlItem* item = HitTest(point, &flags)) {
    // A disabled item clears the hot item instead of becoming hot, which also closes the submenu
    // of the item that was hot. An enabled item with entries opens its submenu on hover.
    if (item != m_pHotItem) SetHotItem(item->IsEnabled() ? item : nullptr, TRUE, TRUE);
    return DefaultPxyMouseMsg(FALSE, WM_MOUSEMOVE, &point);
  }
  bool handedBack = false;
  // Capture delivers moves from outside the window too, so a submenu has to find out for itself
  // that the mouse went back to its parent.
  if (m_pParentMenu != nullptr && !(flags & kHitClient)) {
    // Back over the parent menu, off the item of this submenu: the parent takes over.
    const POINT screen = SkinToScreenPoint(point);
    const HWND under = WindowFromPoint(screen);
    if (IsMenuWindow(under) && g_qvsWndMang.FindPxy(under) == m_pParentMenu) {
      int px = screen.x, py = screen.y;
      m_pParentMenu->ScreenToSkin(&px, &py);
      if (m_pParentMenu->HitTest(POINT{px, py}, nullptr) != m_pOwningItem) {
        m_pParentMenu->TakeFocusAndCapture();
        handedBack = true;
      }
    }
  }
  // After a hand-back this menu's hot item is left alone; otherwise leaving the items clears it.
  if (!handedBack && m_pHotItem != nullptr) SetHotItem(nullptr, FALSE, TRUE);
  return DefaultPxyMouseMsg(FALSE, WM_MOUSEMOVE, &point);
}

void CQVSMenuCtrl::PassClickThrough(int x, int y, UINT message, WPARAM keys) {
  POINT screen = SkinToScreenPoint(POINT{x, y});
  m_pPressedItem = nullptr;
  CloseMenuChain(TRUE);
  // The chain goes with the posted message; the press goes to what lies under it.
  const HWND under = WindowFromPoint(screen);
  // The destroy message is already queued, so a window on the same thread gets the press after the
  // chain has ended. Another menu window gets no press.
  if (under == nullptr || IsMenuWindow(under)) return;
  // Button messages carry client coordinates of the window that receives them.
  ScreenToClient(under, &screen);
  PostMessageW(under, message, keys, MAKELPARAM(screen.x, screen.y));
}

LRESULT CQVSMenuCtrl::OnPxyLButtonDown(int x, int y) {
  SetPanelFocus();
  CQVSMenuCtrlItem* item = HitTest(POINT{x, y}, nullptr);
  if (item == nullptr) {
    PassClickThrough(x, y, WM_LBUTTONDOWN, MK_LBUTTON);
    return 0;
  }
  if (!item->IsEnabled()) {
    m_pPressedItem = nullptr;
    SetHotItem(nullptr, FALSE, TRUE);
    return 0;
  }
  m_pPressedItem = item;
  if (item != m_pHotItem) SetHotItem(item, TRUE, TRUE);
  return 0;
}

// The release acts on the item that was pressed, not on the one under the mouse. Press A, drag to
// B so that B turns hot, release: A is made hot again, because EndSelect reads its choice from
// m_pHotItem.
LRESULT CQVSMenuCtrl::OnPxyLButtonUp(int x, int y) {
  CQVSMenuCtrlItem* item = m_pPressedItem;
  if (item == nullptr) {
    const POINT point{x, y};
    return DefaultPxyMouseMsg(FALSE, WM_LBUTTONUP, &point);
  }
  if (item != m_pHotItem) SetHotItem(item, TRUE, TRUE);
  // Cleared before EndSelect, which sends WM_COMMAND synchronously and so runs the owner's code
  // before it returns.
  m_pPressedItem = nullptr;
  const int type = item->GetInfo().m_nType;
  if (type == QVS_MI_STRING || type == QVS_MI_CHECK) EndSelect();
  return 0;
}

LRESULT CQVSMenuCtrl::OnPxyLButtonDblClk(int x, int y) {
  SetPanelFocus();
  if (HitTest(POINT{x, y}, nullptr) != nullptr) SendCommand(GetDlgCtrlID(m_hWnd), LBN_DBLCLK);
  return 0;
}

LRESULT CQVSMenuCtrl::OnPxyRButtonDown(int x, int y) {
  CQVSMenuCtrlItem* item = HitTest(POINT{x, y}, nullptr);
  if (item == nullptr) {
    PassClickThrough(x, y, WM_RBUTTONDOWN, MK_RBUTTON);
    return 0;
  }
  m_pPressedItem = item;
  if (item != m_pHotItem) SetHotItem(item, TRUE, TRUE);
  return 0;
}

int CQVSMenuCtrl::OnPxyGetDlgCode(UINT* code) {
  if (code != nullptr) *code = 0x8F;
  return 1;
}

void CQVSMenuCtrl::OnPxyKillFocus(HWND newWindow, CQVSWndPxy* /*newControl*/) {
  // Focus moving inside the chain keeps it.
  if (IsMenuWindow(newWindow)) return;
  CloseMenuChain(TRUE);
}

// Without a hot item, a step down starts at the head and a step up at the tail. With items 0, 1 (a
// separator) and 2 and item 0 hot, a step down passes 1 and stops at 2; the next wraps to 0. The
// loop makes at most one round, so it ends even if no item qualifies. Submenus stay closed here;
// VK_RIGHT opens them.
void CQVSMenuCtrl::StepHotItem(int step) {
  const int count = m_items.GetCount();
  if (count == 0) return;
  CQVListNode* node = m_pHotItem;
  for (int i = 0; i < count; ++i) {
    if (node != nullptr) node = step > 0 ? node->GetNext() : node->GetPrev();
    if (node == nullptr) node = step > 0 ? m_items.GetHead() : m_items.GetTail();
    CQVSMenuCtrlItem* item = CQVSMenuCtrlItem::FromNode(node);
    if (!item->IsSeparator() && item->IsEnabled()) break;
  }
  SetHotItem(CQVSMenuCtrlItem::FromNode(node), FALSE, TRUE);
}

BOOL CQVSMenuCtrl::OnPxyKeyDown(WPARAM key, LPARAM, LRESULT*) {
  switch (key) {
    case VK_LEFT:
      if (m_pParentMenu != nullptr && m_pOwningItem != nullptr) {
        CQVSMenuCtrl* parent = m_pParentMenu;
        // The parent takes focus and capture before this window is hidden. The submenu object
        // survives, so VK_RIGHT can show it again.
        parent->CloseSubMenu(m_pOwningItem);
        parent->RepaintOwner();
      }
      return TRUE;
    case VK_DOWN: StepHotItem(1); return TRUE;
    case VK_UP: StepHotItem(-1); return TRUE;
    case VK_RIGHT:
      if (m_pHotItem != nullptr && m_pHotItem->HasSubItems()) m_pHotItem->PopupSubMenu(m_hwndNotify);
      return TRUE;
    case VK_RETURN: EndSelect(); return TRUE;
    // Escape ends the whole chain, even from a submenu, while VK_LEFT closes one level.
    case VK_ESCAPE: CloseMenuChain(TRUE); return TRUE;
    default: return FALSE;
  }
}
