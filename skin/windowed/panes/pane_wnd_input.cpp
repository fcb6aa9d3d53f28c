// The pane window's mouse: a press on a title captures the mouse, and its
// release on the same title toggles the pane.
#include "skin/window/wnd_panel.h"
#include "skin/windowed/panes/pane_wnd.h"
#include "skin/windowed/panes/pane_wnd_pane.h"

int CQVSPaneCtrl::HitTestPane(POINT point, CQVSPaneInst** pane) {
  if (pane != nullptr) *pane = nullptr;
  if (GetScrollMode() == 2) ClientToContentPoint(&point);
  const int title = TitleHeight();
  for (CQVListNode* n = m_panes.GetHead(); n != nullptr; n = n->GetNext()) {
    CQVSPaneInst* candidate = PaneOf(n);
    const RECT& area = candidate->GetArea();
    if (!candidate->IsVisible() || !PtInRect(&area, point)) continue;
    if (pane != nullptr) *pane = candidate;
    return point.y <= area.top + title ? QVS_PANEHIT_TITLE : QVS_PANEHIT_CONTENT;
  }
  return QVS_PANEHIT_NONE;
}

LRESULT CQVSPaneCtrl::OnPxyLButtonDown(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonDown(x, y);
  CQVSPaneInst* pane = nullptr;
  const int hit = HitTestPane(POINT{x, y}, &pane);
  m_pPressed = pane;
  if (hit == QVS_PANEHIT_TITLE) SetCapture();
  return answer;
}

LRESULT CQVSPaneCtrl::OnPxyLButtonUp(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonUp(x, y);
  if (m_pPressed == nullptr) return answer;
  if (m_dwFlags & QVS_PXYF_CAPTURE) ReleasePxyCapture();
  CQVSPaneInst* pane = nullptr;
  const bool onPressedTitle = HitTestPane(POINT{x, y}, &pane) == QVS_PANEHIT_TITLE && pane == m_pPressed;
  m_pPressed = nullptr;
  if (onPressedTitle) TogglePane(pane);
  return answer;
}

void CQVSPaneCtrl::TogglePane(CQVSPaneInst* pane) {
  pane->m_bExpanded = !pane->m_bExpanded;
  pane->ShowContent(pane->m_bExpanded);
  // The layout pass refreshes every state: the parts take the new look then.
  RequestRelayout(pane, 0);
}
