// The popup menu: showing and hiding, sizing, and the layout of the items
// with the visible range. The hot item, submenus and the end of the chain are
// in menu_wnd_choice.cpp.
#include <algorithm>
#include <string>

#include "platform/ui/window.h"
#include "skin/ctrlskins/menu_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"

namespace {

constexpr UINT kIdleUpdateCmdUI = 0x363;
// Least size of the whole window, margins included; RelayoutOnContentChanged takes the margins off
// again for the container.
constexpr int kMinWidth = 100;
constexpr int kMinHeight = 22;
// Scroll flags: where the first (low byte) and last (next byte) visible items are searched again.
constexpr DWORD kTopDown = 0x01, kTopUp = 0x02, kNoFirst = 0x04;
// These mirror the three bits for the first item, shifted left by four.
constexpr DWORD kBottomDown = 0x10, kBottomUp = 0x20, kNoLast = 0x40;

}  // namespace

POINT CQVSMenuCtrl::SkinToScreenPoint(POINT point) {
  SkinToWindow(&point.x, &point.y);
  WindowToScreen(&point);
  return point;
}

// 0 without a menu skin, which DoLayout reads as "use the container's width".
int CQVSMenuCtrl::SkinItemWidth() {
  CQVSMenuInfo* skin = MenuSkin();
  return skin != nullptr ? skin->m_itemWidth.m_scaled : 0;
}

int CQVSMenuCtrl::SkinItemHeight() {
  CQVSMenuInfo* skin = MenuSkin();
  return skin != nullptr ? skin->m_itemHeight.m_scaled : 0;
}

// The widest fixed width and the sum of the fixed heights. An item without a definition or a fixed
// size adds nothing in that direction: 80x22, 120x22 and a 7-high separator without a width give
// 120x51.
SIZE CQVSMenuCtrl::MeasureItems() {
  SIZE size{0, 0};
  for (CQVListNode* node = m_items.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSDrawElement* def = CQVSMenuCtrlItem::FromNode(node)->GetDefinition();
    int width = 0, height = 0;
    if (def != nullptr && def->GetFixedWidth(&width)) size.cx = std::max(size.cx, width);
    if (def != nullptr && def->GetFixedHeight(&height)) size.cy += height;
  }
  return size;
}

// Adds the margins and then applies the minimum. With margins of 3 on each side, 60x44 grows to
// 66x50 and ends as 100x50; an empty menu comes out as 100x22.
SIZE CQVSMenuCtrl::WindowSizeFor(SIZE content) {
  const QVSMARGINS m = CtrlMargins(TRUE, TRUE);
  const int width = content.cx + m.left + m.right;
  const int height = content.cy + m.top + m.bottom;
  return SIZE{width <= 10 ? kMinWidth : std::max(kMinWidth, width), std::max(kMinHeight, height)};
}

// The window given to Show comes first, then the parent, and last the menu itself, so there is a
// receiver even for a menu without an owner.
HWND CQVSMenuCtrl::TargetWindow() {
  if (m_hwndNotify != nullptr) return m_hwndNotify;
  if (HWND parent = GetParent(m_hWnd)) return parent;
  return m_hWnd;
}

CQVSMenuCtrl* CQVSMenuCtrl::RootMenu() {
  CQVSMenuCtrl* root = this;
  while (root->m_pParentMenu != nullptr) root = root->m_pParentMenu;
  return root;
}

// Places the menu at x, y and shows it. The owner is told before anything is measured, so items it
// adds or removes in its handler count in the window's size.
void CQVSMenuCtrl::Show(HWND owner, int x, int y) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSMenuCtrl::Show", __LINE__, L"IN:hwndOwner=%08x,x=%d,y=%d\n",
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(owner)), x, y);
  if (m_hWnd == nullptr) return;
  m_hwndNotify = owner;
  // Kept in a local because the menu object may be gone after the send: from then on m_hWnd may be
  // read only once IsLiveMenu has accepted the pointer.
  const HWND self = m_hWnd;
  SendMessageW(owner, QVS_MSG_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), 0);
  // The host may have ended the menu in its handler.
  if (!IsLiveMenu(this) || !IsWindow(self)) return;
  m_ptLastMouse = POINT{0, 0};
  m_bMoveSeen = FALSE;
  const SIZE size = WindowSizeFor(MeasureItems());
  SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE);
  ShowWindow(m_hWnd, SW_SHOW);
  // This send runs handlers too, so the menu is checked again before it takes the focus.
  SendMessageW(m_hWnd, kIdleUpdateCmdUI, 1, 0);
  if (IsLiveMenu(this) && IsWindow(self)) SetPanelFocus();
}

// Shows a hidden menu again where it is and at the size it has; a visible one is only logged.
// Unlike the other overload it notifies TargetWindow() and leaves m_hwndNotify unchanged.
void CQVSMenuCtrl::Show() {
  if (m_hWnd == nullptr) return;
  if (IsWindowVisible(m_hWnd)) {
    CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSMenuCtrl::Show", __LINE__, L"(%s)menu already visible:hwnd=%08x\n",
                   GetPxyName().GetString(), static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_hWnd)));
    return;
  }
  const HWND self = m_hWnd;
  SendMessageW(TargetWindow(), QVS_MSG_INITMENUPOPUP, reinterpret_cast<WPARAM>(this), 0);
  if (!IsLiveMenu(this) || !IsWindow(self)) return;
  m_bMoveSeen = FALSE;
  // The position and size arguments are ignored because of SWP_NOMOVE and SWP_NOSIZE; the call
  // only puts the menu among the topmost windows.
  SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(m_hWnd, SW_SHOW);
  SendMessageW(m_hWnd, kIdleUpdateCmdUI, 1, 0);
  if (IsLiveMenu(this) && IsWindow(self)) SetPanelFocus();
}

// Ties capture and focus to visibility, however the window came to be shown or hidden: showing
// takes both, hiding drops the hot item and gives the capture back. The base class runs last in
// both cases.
BOOL CQVSMenuCtrl::OnShowWindow(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (wParam) {
    if (!(m_dwFlags & QVS_PXYF_CAPTURE)) SetCapture();
    SetPanelFocus();
  } else {
    SetHotItem(nullptr, FALSE, FALSE);
    if (m_dwFlags & QVS_PXYF_CAPTURE) ReleasePxyCapture();
    // The system may still name this window as the capture owner after the release above. It is
    // then released directly, or a hidden menu would go on receiving the mouse input.
    if (::GetCapture() == m_hWnd) {
      ::ReleaseCapture();
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSMenuCtrl::OnShowWindow", __LINE__,
                     L"Window not really release captured!\n");
    }
  }
  return CQVSCtrlBase::OnShowWindow(wParam, lParam, result);
}

void CQVSMenuCtrl::TakeFocusAndCapture() {
  SetPanelFocus();
  // The menu's own flag and the system's capture must agree. If either says the capture is not
  // held, the count is zeroed before SetCapture, so that a count left from a lost capture does not
  // carry over.
  if (!(m_dwFlags & QVS_PXYF_CAPTURE) || ::GetCapture() != m_hWnd) {
    CaptureCount() = 0;
    SetCapture();
  }
}

void CQVSMenuCtrl::RepaintOwner() {
  // A missing or destroyed owner is skipped; InvalidateRect with a null handle would repaint all
  // windows.
  if (m_hwndNotify != nullptr && IsWindow(m_hwndNotify)) InvalidateRect(m_hwndNotify, nullptr, FALSE);
}

// --- layout ---

void CQVSMenuCtrl::RelayoutOnContentChanged() {
  if (m_pLayout == nullptr || m_pInstance == nullptr) return;
  // The container is as large as its items: the content size follows it.
  const SIZE size = MeasureItems();
  // Without any item width the container fills the minimum window: margins of 3 and 3 leave 94.
  // The outer max keeps wide margins from making it negative.
  const int width = size.cx > 0 ? size.cx : std::max(0, kMinWidth - CtrlMargins(TRUE, TRUE).left -
                                                            CtrlMargins(TRUE, TRUE).right);
  m_pLayout->SetPropInt(L"width", width, 0, 0);
  m_pLayout->SetPropInt(L"height", size.cy, 0, 0);
  // While held, only the new size is recorded; realizing and the base class's relayout are left to
  // a later call.
  if (m_dwFlags & QVS_PXYF_HOLD) return;
  m_pInstance->RequestRealize(m_pLayout, TRUE);
  CQVSCtrlBase::RelayoutOnContentChanged();
  PostPxyAction(4);
}

// Numbers the items in list order, gives a common width to those without their own, and then finds
// the visible range anew.
void CQVSMenuCtrl::DoLayout() {
  if (m_pLayout == nullptr) return;
  const int width = m_pLayout->GetArea().right - m_pLayout->GetArea().left;
  int index = 0;
  for (CQVListNode* node = m_items.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSMenuCtrlItem* item = CQVSMenuCtrlItem::FromNode(node);
    item->SetIndex(index++);
    if (!(item->GetSizeFlags() & QVS_MIF_OWNWIDTH)) {
      // The skin's item width wins over the container's. The property is written only where the
      // current fixed width differs, so settled items are not touched on every pass.
      const int itemWidth = SkinItemWidth() > 0 ? SkinItemWidth() : width;
      CQVSDrawElement* def = item->GetDefinition();
      int current = -1;
      if (def == nullptr || !def->GetFixedWidth(&current) || current != itemWidth)
        item->SetPropInt(L"width", itemWidth, 0, 0);
    }
  }
  m_bIndexesValid = TRUE;
  // UpdateVisibleRange clears these flags when it succeeds; if there is no content area yet they
  // stay set, marking both ends as still to be found.
  m_dwScrollFlags = kNoFirst | kNoLast;
  UpdateVisibleRange();
}

// Walks all items from the head and keeps the first and last that overlap the view; both stay null
// when none does.
void CQVSMenuCtrl::UpdateVisibleRange() {
  RECT area{};
  if (!GetContentArea(&area, TRUE, TRUE)) return;
  // The view in the items' coordinates.
  const int mode = GetScrollMode();
  // In mode 0 the view moves over items that start at 0; in mode 1 the view stays at 0 and the
  // items are shifted up by the scroll bar's position.
  const int viewTop = mode == 0 ? m_rcVisible.top : 0;
  const int viewBottom = viewTop + (area.bottom - area.top);
  int running = mode == 1 && HasVScroll() ? -GetBar(1).si.nPos : 0;
  m_pFirstVisible = m_pLastVisible = nullptr;
  // Each item advances the running position by its own height.
  for (CQVListNode* node = m_items.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSMenuCtrlItem* item = CQVSMenuCtrlItem::FromNode(node);
    int height = 0;
    if (item->GetDefinition() != nullptr) item->GetDefinition()->GetFixedHeight(&height);
    const int top = running;
    running += height;
    // A partly visible item counts, one that merely touches the edge does not. With 22-high items
    // and a view from 30 to 80, item 1 (22 to 44) is the first and item 3 (66 to 88) the last.
    if (m_pFirstVisible == nullptr && running > viewTop) m_pFirstVisible = item;
    if (m_pFirstVisible != nullptr && top < viewBottom) m_pLastVisible = item;
  }
  m_dwScrollFlags = 0;
  m_nRangeRequests = 0;
  // The reference OnPxyVisibleRectChanged compares with; it moves only here, so several changes
  // before the next search are all measured against the last range found.
  m_rcLastContent = area;
}

// Only notes which edges moved and leaves the search to a 50 ms timer, so one pass in OnPxyTimer
// can serve a burst of scrolling. Modes other than 0 need none of this here.
void CQVSMenuCtrl::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  CQVSCtrlBase::OnPxyVisibleRectChanged(record);
  if (GetScrollMode() != 0) return;
  RECT area{};
  if (!GetContentArea(&area, TRUE, TRUE)) return;
  if (area.top > m_rcLastContent.top) m_dwScrollFlags |= kTopDown;
  if (area.top < m_rcLastContent.top) m_dwScrollFlags |= kTopUp;
  if (m_pFirstVisible == nullptr) m_dwScrollFlags |= kNoFirst;
  if (area.bottom > m_rcLastContent.bottom) m_dwScrollFlags |= kBottomDown;
  if (area.bottom < m_rcLastContent.bottom) m_dwScrollFlags |= kBottomUp;
  if (m_pLastVisible == nullptr) m_dwScrollFlags |= kNoLast;
  ++m_nRangeRequests;
  SetPxyTimer(GetTimerBase() + QVS_TIMER_VISIBLE, 50);
}

int CQVSMenuCtrl::OnPxyTimer(UINT offset) {
  if (offset != QVS_TIMER_VISIBLE) return CQVSCtrlBase::OnPxyTimer(offset);
  // Stopped first, so that it fires once per request and does not repeat.
  KillPxyTimer(GetTimerBase() + QVS_TIMER_VISIBLE);
  UpdateVisibleRange();
  return 1;
}

void CQVSMenuCtrl::CalcContentSize() {
  const SIZE before = m_szContentInst;
  CQVSCtrlBase::CalcContentSize();
  const bool heightChanged = m_szContentInst.cy != before.cy;
  const bool widthChanged = m_szContentInst.cx != before.cx;
  // A new height resizes the window even while hidden, a new width only while it is visible. If
  // neither applies, the window is left alone.
  if (m_hWnd == nullptr || !(heightChanged || (IsWindowVisible(m_hWnd) && widthChanged))) return;
  // The size comes from the items, as in Show, and not from the content size just calculated; the
  // position and z-order are kept.
  const SIZE size = WindowSizeFor(MeasureItems());
  SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
