// The windowless tree's mouse: hover tracking with enter and leave
// notifications, selection on press, clicks and double clicks that may
// toggle the item, and right clicks. The tree takes no keyboard focus.
#include "skin/windowless/tree_less.h"

// Maps mouse points to nodes and turns them into hover, selection, expanding and host
// notifications. A button press remembers its node, and the release counts as a click only over
// that same node. Each handler finishes with the base class's handling, whose result it returns.
LRESULT CQVSTreeLess::OnPxyMouseMove(int x, int y) {
  const POINT point{x, y};
  SetHover(HitNode(point), point);
  return CQVSWndless::OnPxyMouseMove(x, y);
}

LRESULT CQVSTreeLess::OnPxyMouseLeave() {
  SetHover(nullptr, POINT{0, 0});
  return CQVSWndless::OnPxyMouseLeave();
}

LRESULT CQVSTreeLess::OnPxyLButtonDown(int x, int y) {
  QVTREENODE* node = HitNode(POINT{x, y});
  m_pLeftPressed = node;
  // Pressing the selected item again, or an empty place, sends no selection change.
  if (node != nullptr && node != m_pSelected) SelectItem(node);
  return CQVSWndless::OnPxyLButtonDown(x, y);
}

LRESULT CQVSTreeLess::OnPxyLButtonUp(int x, int y) {
  const POINT point{x, y};
  QVTREENODE* node = HitNode(point);
  if (node != nullptr && node == m_pLeftPressed) {
    // The skin's "clickexpand" decides between this toggle and the one on double click, so the two
    // never both apply under one setting.
    if (ClickExpands()) Expand(node, TVE_TOGGLE);
    Notify(QVS_TVN_CLICK, 0, nullptr, node, &point);
  }
  // Forgotten on any release, so that a press which ended elsewhere cannot pair with a later one.
  m_pLeftPressed = nullptr;
  return CQVSWndless::OnPxyLButtonUp(x, y);
}

LRESULT CQVSTreeLess::OnPxyLButtonDblClk(int x, int y) {
  const POINT point{x, y};
  QVTREENODE* node = HitNode(point);
  if (node != nullptr) {
    if (!ClickExpands()) Expand(node, TVE_TOGGLE);
    Notify(QVS_TVN_DBLCLK, 0, nullptr, node, &point);
  }
  return CQVSWndless::OnPxyLButtonDblClk(x, y);
}

LRESULT CQVSTreeLess::OnPxyRButtonDown(int x, int y) {
  m_pRightPressed = HitNode(POINT{x, y});
  return CQVSWndless::OnPxyRButtonDown(x, y);
}

LRESULT CQVSTreeLess::OnPxyRButtonUp(int x, int y) {
  const POINT point{x, y};
  QVTREENODE* node = HitNode(point);
  if (node != nullptr && node == m_pRightPressed) Notify(QVS_TVN_RCLICK, 0, nullptr, node, &point);
  m_pRightPressed = nullptr;
  return CQVSWndless::OnPxyRButtonUp(x, y);
}

LRESULT CQVSTreeLess::OnPxyRButtonDblClk(int x, int y) {
  const POINT point{x, y};
  if (QVTREENODE* node = HitNode(point)) Notify(QVS_TVN_RDBLCLK, 0, nullptr, node, &point);
  return CQVSWndless::OnPxyRButtonDblClk(x, y);
}
