/*
 * Lays out a row of text buttons and separators, paints them and turns clicks into WM_COMMAND
 * messages for the parent. SetButtons fixes the horizontal positions, and GetItemRect derives from
 * them the rectangles that painting, hit testing and repainting share. At idle time OnUpdateCmdUI
 * leads CToolCmdUI over the buttons, and its setters write the states back into m_buttons. A press
 * stores its index in m_nPressed, and the release posts the command only if it lands on that same
 * button while it is enabled.
 */
#include "platform/afx/win/tool_bar.h"

#include "platform/afx/win/cmd_ui.h"
#include "platform/afx/win/frame_wnd.h"
#include "platform/afx/win/pane_text.h"
#include "platform/afx/win/visual_manager.h"

IMPLEMENT_DYNAMIC(CMFCToolBar, CBasePane)

BEGIN_MESSAGE_MAP(CMFCToolBar, CBasePane)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {
constexpr int kButtonPadding = 10;
constexpr int kSeparatorWidth = 9;
}  // namespace

// A button's state as its command's update handler sets it.
class CToolCmdUI : public CCmdUI {
 public:
  // Must be set before DoUpdate runs, since the setters reach the button through it.
  CMFCToolBar* bar = nullptr;
  void Enable(BOOL bOn) override {
    // Notes that a handler has decided the state; in MFC, automatic disabling is skipped when this
    // is set.
    m_bEnableChanged = TRUE;
    Set(&CMFCToolBar::Button::enabled, bOn != FALSE);
  }
  // Any nonzero value counts as checked, so the indeterminate state 2 looks the same as 1.
  void SetCheck(int nCheck) override { Set(&CMFCToolBar::Button::checked, nCheck != 0); }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  // Captions stay as SetButtons measured them, so a handler's text is ignored.
  void SetText(LPCWSTR) override {}

 private:
  void Set(bool CMFCToolBar::Button::*field, bool value) {
    CMFCToolBar::Button& button = bar->m_buttons[m_nIndex];
    // Updates come at every idle step; without this exit each one would repaint unchanged buttons.
    if (button.*field == value) return;
    button.*field = value;
    CRect rc = bar->GetItemRect(static_cast<int>(m_nIndex));
    bar->InvalidateRect(&rc);
  }
};

BOOL CMFCToolBar::Create(CWnd* pParentWnd, UINT nID) { return CreatePane(pParentWnd, nID, CBRS_ALIGN_TOP); }

void CMFCToolBar::SetButtons(const AFX_TOOLBAR_BUTTON* pButtons, int nCount) {
  m_buttons.clear();
  int left = 4;
  for (int i = 0; i < nCount; ++i) {
    Button button;
    button.id = pButtons[i].nID;
    button.text = pButtons[i].lpszText != nullptr ? pButtons[i].lpszText : L"";
    button.left = left;
    // With a text 30 wide, the first button has left 4 and width 30 + 20 = 50. The next item
    // starts at 55, and if that is a separator of 9, the one after it at 65.
    button.width = button.id == 0 ? kSeparatorWidth : afx::PaneTextWidth(button.text) + 2 * kButtonPadding;
    left += button.width + 1;
    m_buttons.push_back(button);
  }
  if (m_hWnd != nullptr) Invalidate();
}

UINT CMFCToolBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

CRect CMFCToolBar::GetItemRect(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CRect(0, 0, 0, 0);
  const Button& button = m_buttons[static_cast<size_t>(nIndex)];
  // Inset by 3 above and below, so a button is FontHeight() + 10 high.
  return CRect(button.left, 3, button.left + button.width, GetThickness() - 3);
}

int CMFCToolBar::CommandToIndex(UINT nID) const {
  for (int i = 0; i < GetCount(); ++i)
    if (nID != 0 && m_buttons[static_cast<size_t>(i)].id == nID) return i;
  return -1;
}

BOOL CMFCToolBar::IsButtonEnabled(int nIndex) const {
  // The range check lets callers pass the -1 of a missed HitTest and get FALSE.
  return nIndex >= 0 && nIndex < GetCount() && m_buttons[static_cast<size_t>(nIndex)].enabled;
}

BOOL CMFCToolBar::IsButtonChecked(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() && m_buttons[static_cast<size_t>(nIndex)].checked;
}

int CMFCToolBar::GetThickness() const { return FontHeight() + 16; }

int CMFCToolBar::HitTest(CPoint point) const {
  // Separators and the one-pixel gaps between items give -1.
  for (int i = 0; i < GetCount(); ++i)
    if (m_buttons[static_cast<size_t>(i)].id != 0 && GetItemRect(i).PtInRect(point)) return i;
  return -1;
}

void CMFCToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CToolCmdUI state;
  state.bar = this;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(GetCount());
  // The loop counts with m_nIndex itself because Set uses it to find the button being updated.
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = m_buttons[state.m_nIndex].id;
    if (state.m_nID != 0) state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

LRESULT CMFCToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  CWnd* owner = GetParent();
  // wParam carries the flag for disabling commands without a handler.
  if (owner != nullptr && IsPaneVisible()) OnUpdateCmdUI(owner, static_cast<BOOL>(wParam));
  return 0;
}

void CMFCToolBar::DrawPane(CDC* pDC, const CRect& rcClient) {
  const AFX_LOOK_COLORS& look = CMFCVisualManager::GetColors();
  pDC->FillSolidRect(&rcClient, look.clrBarFace);
  pDC->FillSolidRect(rcClient.left, rcClient.bottom - 1, rcClient.Width(), 1, look.clrBarBorder);
  for (int i = 0; i < GetCount(); ++i) {
    const Button& button = m_buttons[static_cast<size_t>(i)];
    CRect rc = GetItemRect(i);
    if (button.id == 0) {
      pDC->FillSolidRect(rc.left + rc.Width() / 2, rc.top + 2, 1, rc.Height() - 4, look.clrBarBorder);
      continue;
    }
    // A disabled button is never lit, even when checked or under the mouse.
    const bool lit = button.enabled && (i == m_nHot || i == m_nPressed || button.checked);
    if (lit) {
      pDC->FillSolidRect(&rc, look.clrHighlight);
      pDC->Draw3dRect(&rc, look.clrBarBorder, look.clrBarBorder);
    }
    pDC->SetTextColor(!button.enabled ? look.clrDisabledText : lit ? look.clrHighlightText : look.clrBarText);
    pDC->DrawText(button.text, button.text.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CMFCToolBar::OnLButtonDown(UINT, CPoint point) {
  const int hit = HitTest(point);
  if (!IsButtonEnabled(hit)) return;
  m_nPressed = hit;
  // Capture brings the button-up here even when the mouse has left the bar; otherwise m_nPressed
  // would stay set.
  SetCapture();
  CRect rc = GetItemRect(hit);
  InvalidateRect(&rc);
}

void CMFCToolBar::OnLButtonUp(UINT, CPoint point) {
  const int pressed = m_nPressed;
  if (pressed < 0) return;
  // Cleared before the repaint, so the button is no longer drawn as pressed.
  m_nPressed = -1;
  ::ReleaseCapture();
  CRect rc = GetItemRect(pressed);
  InvalidateRect(&rc);
  // Posted: the command may open a modal window, which should not run inside the click.
  if (HitTest(point) == pressed && IsButtonEnabled(pressed) && GetParent() != nullptr)
    GetParent()->PostMessage(WM_COMMAND, MAKEWPARAM(GetItemID(pressed), 0), 0);
}

void CMFCToolBar::OnMouseMove(UINT, CPoint point) {
  TrackMouseLeave(m_bTrackingLeave);
  SetHotItem(m_nHot, HitTest(point));
}

void CMFCToolBar::OnMouseLeave() {
  // Leave tracking ends once its message is delivered, so the next mouse move has to request it
  // again.
  m_bTrackingLeave = false;
  SetHotItem(m_nHot, -1);
}
