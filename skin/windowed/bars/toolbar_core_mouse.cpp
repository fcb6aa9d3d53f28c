// The tool bar's mouse: hit tests over the arrows and the visible items,
// presses, releases and double clicks of both buttons, the close button of
// tab items, and hover and leave (which float arrows follow).
#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

namespace {

constexpr int kClick = -2;
constexpr int kRClick = -5;

}  // namespace

template <class Base>
DWORD CQVSToolbarCore<Base>::HitTest(int x, int y, QVTREENODE** node) {
  *node = nullptr;
  if (m_pFirstVisible == nullptr || m_pLastVisible == nullptr) return 0;
  const POINT point{x, y};
  for (QVTREENODE* n = m_pFirstVisible; n != nullptr; n = (n == m_pLastVisible) ? nullptr : NextVisible(n)) {
    CQVSTBCtrlItem* item = ItemOfNode(n);
    if (item == nullptr) break;
    const RECT area = item->GetArea();
    if (!PtInRect(&area, point)) continue;
    *node = n;
    DWORD flags = QVS_TBH_ITEM;
    if (IsTabMode() && (item->GetSizeFlags() & QVS_TBSF_CLOSE)) {
      CQVSDrawElementInst* close = item->GetCloseElementInstance();
      if (close != nullptr && close->IsVisible()) {
        const RECT closeArea = close->GetArea();
        if (PtInRect(&closeArea, point)) flags |= QVS_TBH_CLOSE;
      }
    }
    return flags;
  }
  return 0;
}

template <class Base>
BOOL CQVSToolbarCore<Base>::PressArrow(int x, int y, BOOL* partExists) {
  const POINT point{x, y};
  if ((m_dwMode & QVS_TBM_FIRSTSHOWN) && PtInRect(&m_rcFirstArrow, point)) {
    m_dwHitFlags |= QVS_TBH_FIRSTARROW;
    ScrollToPrevItem();
    *partExists = m_pFirstArrowPart != nullptr;
    return TRUE;
  }
  if ((m_dwMode & QVS_TBM_SECONDSHOWN) && PtInRect(&m_rcSecondArrow, point)) {
    m_dwHitFlags |= QVS_TBH_SECONDARROW;
    if (m_dwMode & QVS_TBM_MENU)
      PopupMenu();
    else
      ScrollToNextItem();
    *partExists = m_pSecondArrowPart != nullptr;
    return TRUE;
  }
  return FALSE;
}

template <class Base>
ui::controls::ItemPlace CQVSToolbarCore<Base>::PlaceOf(QVTREENODE* node) {
  // The place in the run tells a move before the bar is laid out again.
  int order = 0;
  QVTREENODE* n = m_pLastVisible != nullptr ? m_pFirstVisible : nullptr;
  for (; n != nullptr && n != node; n = (n == m_pLastVisible) ? nullptr : NextVisible(n)) ++order;
  CQVSTBCtrlItem* item = ItemOfNode(node);
  return ui::controls::ItemPlace{n != nullptr ? order : -1, item != nullptr ? item->GetArea() : RECT{}};
}

template <class Base>
LRESULT CQVSToolbarCore<Base>::ButtonDown(BOOL left, int x, int y) {
  if (left) {
    m_pLastLeftPress = nullptr;
    m_leftPress.Land(nullptr);
  }
  m_dwHitFlags = 0;
  m_dwPressFlags = 0;
  BOOL partExists = FALSE;
  if (PressArrow(x, y, &partExists)) {
    m_dwPressFlags = m_dwHitFlags;
    if (!partExists) return 0;
    // The overflow menu holds the mouse now: the bar does not take it back.
    if ((m_dwHitFlags & QVS_TBH_SECONDARROW) && (m_dwMode & QVS_TBM_MENU)) return 0;
    return DefaultButton(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, x, y);
  }
  QVTREENODE* node = nullptr;
  m_dwHitFlags = HitTest(x, y, &node);
  m_dwPressFlags = m_dwHitFlags;
  (left ? m_pLeftPressed : m_pRightPressed) = node;
  if (left && node != nullptr) {
    m_pLastLeftPress = node;
    const ui::controls::ItemPlace place = PlaceOf(node);
    m_leftPress.Land(&place);
  }
  CQVSToolbarInfo* info = GetToolbarInfo();
  if (node != nullptr && info != nullptr && info->m_bSingleSelection) SelectItem(node, 1);
  return DefaultButton(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, x, y);
}

template <class Base>
LRESULT CQVSToolbarCore<Base>::ButtonUp(BOOL left, int x, int y) {
  QVTREENODE* node = nullptr;
  m_dwHitFlags = HitTest(x, y, &node);
  if (left) {
    // Judged before the host hears of the release, which may change the bar.
    QVTREENODE* first = m_pLastLeftPress;
    const ui::controls::ItemPlace now = first != nullptr ? PlaceOf(first) : ui::controls::ItemPlace{};
    if (!m_leftPress.ReleaseMeets(node != nullptr, first != nullptr && node == first,
                                  first != nullptr ? &now : nullptr))
      this->CancelPress();
  }
  QVTREENODE* pressed = left ? m_pLeftPressed : m_pRightPressed;
  (left ? m_pLeftPressed : m_pRightPressed) = nullptr;
  CQVSTBCtrlItem* item = ItemOfNode(node);
  if (item != nullptr && node == pressed) {
    const POINT point{x, y};
    if (left && (m_dwPressFlags & QVS_TBH_CLOSE) && (m_dwHitFlags & QVS_TBH_CLOSE)) {
      CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::OnPxyLButtonUp", __LINE__,
                     L"click on close button,ready to close item:%s\n", item->GetName());
      const LRESULT answer = NotifyItems(QVS_TBN_CLOSEITEM, 0, node, nullptr, nullptr);
      // The handler may have removed the item itself.
      if (answer == 0 && ItemOfNode(node) == item) DeleteItemInst(node, TRUE);
    } else {
      NotifyItems(left ? kClick : kRClick, 0, nullptr, node, &point);
    }
  }
  m_dwPressFlags = 0;
  return DefaultButton(left ? WM_LBUTTONUP : WM_RBUTTONUP, x, y);
}

template <class Base>
LRESULT CQVSToolbarCore<Base>::ButtonDblClk(BOOL left, int x, int y) {
  QVTREENODE* node = nullptr;
  const DWORD hit = HitTest(x, y, &node);
  if (left) {
    // After the first press's item has gone or moved (a tab closed before
    // it) the finger points at another than it aimed at: the press reaches
    // none.
    QVTREENODE* first = m_pLastLeftPress;
    const ui::controls::ItemPlace now = first != nullptr ? PlaceOf(first) : ui::controls::ItemPlace{};
    if (m_leftPress.Second(node == first, first != nullptr ? &now : nullptr) ==
        ui::controls::SecondPress::kNothing)
      return 0;
    // A second press on another item than the first (a neighbouring tab) is
    // a press like the first.
    if (node != first) return ButtonDown(left, x, y);
  }
  m_dwHitFlags = hit;
  if (node != nullptr) {
    const POINT point{x, y};
    if (const int code = DblClkCode(left)) NotifyItems(code, 0, nullptr, node, &point);
    if (ItemOfNode(node) != nullptr) Expand(node, TVE_TOGGLE);
  }
  return DefaultButton(left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK, x, y);
}

template <class Base>
LRESULT CQVSToolbarCore<Base>::DefaultButton(UINT message, int x, int y) {
  switch (message) {
    case WM_LBUTTONDOWN: return Base::OnPxyLButtonDown(x, y);
    case WM_LBUTTONUP: return Base::OnPxyLButtonUp(x, y);
    case WM_LBUTTONDBLCLK: return Base::OnPxyLButtonDblClk(x, y);
    case WM_RBUTTONDOWN: return Base::OnPxyRButtonDown(x, y);
    case WM_RBUTTONUP: return Base::OnPxyRButtonUp(x, y);
    default: return Base::OnPxyRButtonDblClk(x, y);
  }
}

QVS_TOOLBAR_CORE_INSTANCES
