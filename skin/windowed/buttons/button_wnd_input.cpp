// The button window's mouse: a press takes the panel's capture, its release
// (wherever the mouse is) moves the check state on and sends BN_CLICKED, a
// link then opening; a double click sends BN_DOUBLECLICKED and, but on a radio
// button, presses the button again, so two quick clicks are two clicks.
#include <string>

#include "platform/ui/controls/dialog.h"
#include "skin/ctrlskins/button_skin.h"
#include "skin/model/skin_set.h"
#include "skin/window/stdpaint/std_paint.h"
#include "skin/windowed/buttons/button_wnd.h"
#include "skin/windowed/buttons/button_wnd_link.h"

LRESULT CQVSButton::OnPxyLButtonDown(int x, int y) {
  const LRESULT answer = CQVSCtrlBase::OnPxyLButtonDown(x, y);
  m_bPressed = TRUE;
  SetCapture();
  return answer;
}

LRESULT CQVSButton::OnPxyLButtonUp(int x, int y) {
  // The release of a double click's second press finds no capture to end.
  if (m_dwFlags & QVS_PXYF_CAPTURE) ReleasePxyCapture();
  if (m_bPressed && !ClickReleased()) return 0;
  return CQVSCtrlBase::OnPxyLButtonUp(x, y);
}

bool CQVSButton::ClickReleased() {
  const int subtype = Subtype();
  if (subtype == QVS_BTN_CHECKBOX)
    SetButtonState(CheckState() == BST_UNCHECKED ? L"checked" : L"unchecked", L"CQVSButton::OnPxyLButtonUp");
  else if (subtype == QVS_BTN_RADIOBUTTON)
    SetButtonState(L"checked", L"CQVSButton::OnPxyLButtonUp");
  QvsRedrawWithStates(*this);
  m_bPressed = FALSE;
  // The parent may destroy the button while it handles the click.
  const UINT self = GetPxyId();
  const LRESULT answer = SendCommandNotify(BN_CLICKED);
  if (QvsFindLivePxy(self) != this) return false;
  const CQVSButtonInfo* info = ButtonInfo();
  if (subtype == QVS_BTN_LINK && answer == 0 && info != nullptr && !info->m_strFile.IsEmpty()) {
    const CQVString folder = m_pSet != nullptr ? m_pSet->GetFullPath(info->GetObjId(), L"") : CQVString();
    QvsOpenLink(this, m_hWnd, *info, std::wstring(folder.GetString()));
  }
  return true;
}

LRESULT CQVSButton::OnPxyLButtonDblClk(int x, int y) {
  if (m_hWnd != nullptr && IsWindowEnabled(m_hWnd)) {
    const UINT self = GetPxyId();
    SendCommandNotify(BN_DOUBLECLICKED);
    if (QvsFindLivePxy(self) != this) return 0;
    if (Subtype() != QVS_BTN_RADIOBUTTON) {
      m_bPressed = TRUE;
      SetCapture();
    }
  }
  return CQVSCtrlBase::OnPxyLButtonDblClk(x, y);
}

int CQVSButton::OnPxyGetDlgCode(UINT* code) {
  if (code != nullptr) *code = m_dwDlgCode | DLGC_WANTARROWS;
  return 1;
}
