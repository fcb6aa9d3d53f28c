/*
 * Splits a pane into a caption strip and a content area and keeps both in step with its size.
 * GetCaptionRect sets the split, GetContentRect starts where the strip ends, DrawPane paints
 * border and strip, and OnSize moves the child window into the rest.
 */
#include "platform/afx/win/dockable_pane.h"

#include "platform/afx/win/visual_manager.h"

IMPLEMENT_DYNAMIC(CDockablePane, CBasePane)

BEGIN_MESSAGE_MAP(CDockablePane, CBasePane)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CDockablePane::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, int nWidth, UINT nID, DWORD dwAlignment) {
  // Caption and width are stored first, so GetThickness already answers with the new width while
  // CreatePane runs.
  m_strCaption = lpszCaption != nullptr ? lpszCaption : L"";
  m_nWidth = nWidth;
  if (!CreatePane(pParentWnd, nID, dwAlignment)) return FALSE;
  SetWindowText(m_strCaption);
  return TRUE;
}

CRect CDockablePane::GetCaptionRect() const {
  CRect client;
  GetClientRect(&client);
  return CRect(client.left, client.top, client.right, client.top + FontHeight() + 8);
}

CRect CDockablePane::GetContentRect() const {
  CRect client;
  GetClientRect(&client);
  client.top = GetCaptionRect().bottom;
  // Leaves the one-pixel border free: a 200 by 300 client with a 24-pixel caption gives 1, 24,
  // 199, 299.
  client.DeflateRect(1, 0, 1, 1);
  return client;
}

void CDockablePane::DrawPane(CDC* pDC, const CRect& rcClient) {
  const AFX_LOOK_COLORS& look = CMFCVisualManager::GetColors();
  pDC->FillSolidRect(&rcClient, look.clrPane);
  pDC->Draw3dRect(&rcClient, look.clrBarBorder, look.clrBarBorder);
  CRect caption = GetCaptionRect();
  pDC->FillSolidRect(&caption, look.clrCaption);
  pDC->SetTextColor(look.clrCaptionText);
  caption.DeflateRect(6, 0);
  pDC->DrawText(m_strCaption, m_strCaption.GetLength(), &caption,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CDockablePane::OnSize(UINT, int, int) {
  HWND child = ::GetWindow(m_hWnd, GW_CHILD);
  if (child == nullptr) return;
  const CRect content = GetContentRect();
  ::MoveWindow(child, content.left, content.top, content.Width(), content.Height(), TRUE);
}
