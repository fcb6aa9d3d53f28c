/*
 * Adds docked panes, a menu bar held as a pane and keyboard shortcuts to the plain frame. Panes
 * are kept as pointers in m_panes, in the order added; RecalcLayout cuts a strip off the client
 * area for each visible one and gives what is left to the view. OnCmdMsg lets a pane's control id
 * act as the command that shows or hides it, and PreTranslateMessage checks shortcuts through that
 * same route.
 */
#include "platform/afx/win/frame_wnd_ex.h"

#include <algorithm>

#include "platform/afx/win/cmd_ui.h"
#include "platform/afx/win/menu_bar.h"
#include "platform/afx/win/visual_manager.h"

IMPLEMENT_DYNCREATE(CFrameWndEx, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWndEx, CFrameWnd)
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CFrameWndEx::AddPane(CBasePane* pPane) {
  // A pane listed twice would take two strips, so duplicates are ignored.
  if (pPane == nullptr || std::find(m_panes.begin(), m_panes.end(), pPane) != m_panes.end()) return;
  m_panes.push_back(pPane);
  RecalcLayout();
}

void CFrameWndEx::SetMenuBar(CMFCMenuBar* pMenuBar) {
  m_pMenuBar = pMenuBar;
  HMENU menu = ::GetMenu(m_hWnd);
  if (menu != nullptr) {
    ::SetMenu(m_hWnd, nullptr);  // the bar owns it from now on
    pMenuBar->CreateFromMenu(menu);
  }
  AddPane(pMenuBar);
}

void CFrameWndEx::SetAccelerators(const AFX_FRAME_ACCEL* pAccels, int nCount) {
  // Replaces any earlier table with a copy, so the caller's array need not outlive the call.
  m_accels.assign(pAccels, pAccels + nCount);
}

CBasePane* CFrameWndEx::FindPane(UINT nID) const {
  for (CBasePane* pane : m_panes)
    if (pane->m_hWnd != nullptr && static_cast<UINT>(::GetDlgCtrlID(pane->m_hWnd)) == nID) return pane;
  return nullptr;
}

void CFrameWndEx::RecalcLayout(BOOL) {
  if (m_hWnd == nullptr) return;
  CRect rest;
  GetClientRect(&rest);
  // The order decides the corners: top and bottom panes take the full width, side panes the height
  // left between them. Panes on one side stack inwards in the order added.
  for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_RIGHT, CBRS_ALIGN_LEFT}) {
    for (CBasePane* pane : m_panes) {
      if (pane->m_hWnd == nullptr || pane->GetAlignment() != side || !pane->IsPaneVisible()) continue;
      const int size = pane->GetThickness();
      CRect rc = rest;
      switch (side) {
        case CBRS_ALIGN_TOP:
          rc.bottom = std::min(rest.bottom, rest.top + size);
          rest.top = rc.bottom;
          break;
        case CBRS_ALIGN_BOTTOM:
          rc.top = std::max(rest.top, rest.bottom - size);
          rest.bottom = rc.top;
          break;
        case CBRS_ALIGN_RIGHT:
          // With rest from 0 to 800 and a 200-pixel pane, rc.left is 600 and rest ends kDockGap
          // short of it. The max calls keep an oversized pane within the room left, so the width
          // of rest does not turn negative.
          rc.left = std::max(rest.left, rest.right - size);
          rest.right = std::max(rest.left, rc.left - kDockGap);
          break;
        default:
          rc.right = std::min(rest.right, rest.left + size);
          rest.left = std::min(rest.right, rc.right + kDockGap);
          break;
      }
      pane->MoveWindow(&rc, TRUE);
    }
  }
  if (HWND view = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
    ::MoveWindow(view, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
  // Erasing paints the gaps beside the panes through OnEraseBkgnd.
  Invalidate(TRUE);
}

BOOL CFrameWndEx::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, CMFCVisualManager::GetColors().clrFrame);
  return TRUE;
}

BOOL CFrameWndEx::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    for (const AFX_FRAME_ACCEL& accel : m_accels) {
      if (accel.vk != pMsg->wParam || accel.bShift != shift) continue;
      // Only commands someone handles and has not disabled run.
      AFX_CMDHANDLERINFO info{nullptr};
      // A handler info that is not null makes this a query: the command does not run yet. An
      // unclaimed key returns FALSE and goes on as an ordinary key press, without a call to the
      // base class.
      if (!OnCmdMsg(accel.nID, CN_COMMAND, nullptr, &info)) return FALSE;
      SendMessage(WM_COMMAND, MAKEWPARAM(accel.nID, 1), 0);
      return TRUE;
    }
  }
  if (pMsg->message == WM_SYSKEYDOWN && m_pMenuBar != nullptr && m_pMenuBar->IsPaneVisible()) {
    wchar_t letter = 0;
    if ((pMsg->wParam >= 'A' && pMsg->wParam <= 'Z') || (pMsg->wParam >= '0' && pMsg->wParam <= '9'))
      letter = static_cast<wchar_t>(pMsg->wParam);
    const int item = letter != 0 ? m_pMenuBar->FindMnemonic(letter) : -1;
    if (item >= 0) {
      m_pMenuBar->TrackItem(item);
      return TRUE;
    }
  }
  return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CFrameWndEx::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CBasePane* pane = m_pMenuBar != nullptr && nID == static_cast<UINT>(::GetDlgCtrlID(m_pMenuBar->m_hWnd))
                        ? nullptr  // the menu bar stays
                        : FindPane(nID);
  if (pane == nullptr) return FALSE;
  if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
    auto* state = static_cast<CCmdUI*>(pExtra);
    if (state != nullptr) {
      state->Enable(TRUE);
      state->SetCheck(pane->IsPaneVisible() ? 1 : 0);
    }
    return TRUE;
  }
  if (nCode == CN_COMMAND) {
    // A query with pHandlerInfo set only learns that the command is handled; the pane toggles on
    // the real call.
    if (pHandlerInfo == nullptr) pane->ShowPane(!pane->IsPaneVisible());
    return TRUE;
  }
  return FALSE;
}

void CFrameWndEx::OnDestroy() {
  m_panes.clear();
  m_hiddenForPreview.clear();
  m_pMenuBar = nullptr;
  CFrameWnd::OnDestroy();
}

void CFrameWndEx::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  if (bPreview) {
    m_hiddenForPreview.clear();
    for (CBasePane* pane : m_panes) {
      // Only panes visible now are noted, so one that was already hidden stays hidden after the
      // preview.
      if (!pane->IsPaneVisible()) continue;
      pane->ShowWindow(SW_HIDE);
      m_hiddenForPreview.push_back(pane);
    }
  } else {
    for (CBasePane* pane : m_hiddenForPreview)
      if (pane->m_hWnd != nullptr) pane->ShowWindow(SW_SHOW);
    m_hiddenForPreview.clear();
  }
  CFrameWnd::OnSetPreviewMode(bPreview, pState);
}
