/*
 * Keeps a list of text panes and paints them side by side along the bottom of a frame. Setting the
 * indicators or a pane's text only changes the list and asks for a repaint; the painting reads the
 * list back. Pane positions are not stored: they are worked out from the texts and the client
 * width on each request, so a longer text moves its neighbours at the next paint.
 */
#include "platform/afx/win/status_bar.h"

#include <algorithm>

#include "platform/afx/win/doc_template.h"
#include "platform/afx/win/pane_text.h"
#include "platform/afx/win/visual_manager.h"

IMPLEMENT_DYNAMIC(CMFCStatusBar, CBasePane)

BEGIN_MESSAGE_MAP(CMFCStatusBar, CBasePane)
END_MESSAGE_MAP()

namespace {
constexpr int kPanePadding = 8;
constexpr int kMinPaneWidth = 60;
}  // namespace

BOOL CMFCStatusBar::Create(CWnd* pParentWnd, UINT nID) {
  return CreatePane(pParentWnd, nID, CBRS_ALIGN_BOTTOM);
}

BOOL CMFCStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // The old panes and any texts set on them are dropped; an id of 0 gives an empty pane.
  m_panes.clear();
  for (int i = 0; i < nIDCount; ++i) {
    Pane pane;
    pane.id = lpIDArray[i];
    if (pane.id != 0) pane.text = afx::LoadResourceString(pane.id);
    m_panes.push_back(pane);
  }
  if (m_hWnd != nullptr) Invalidate();
  return TRUE;
}

BOOL CMFCStatusBar::SetPaneText(int nIndex, LPCWSTR lpszNewText) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  m_panes[static_cast<size_t>(nIndex)].text = lpszNewText != nullptr ? lpszNewText : L"";
  if (m_hWnd != nullptr) Invalidate();
  return TRUE;
}

CString CMFCStatusBar::GetPaneText(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

int CMFCStatusBar::GetThickness() const { return FontHeight() + 8; }

// Walks from the right edge to the pane asked for. With a client width of 400 and two
// minimum-width panes after the first, pane 2 spans 338 to 398, pane 1 276 to 336, and pane 0 gets
// 2 to 274.
CRect CMFCStatusBar::GetItemRect(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount() || m_hWnd == nullptr) return CRect(0, 0, 0, 0);
  CRect client;
  GetClientRect(&client);
  // Panes after the first are as wide as their text, from the right edge.
  int right = client.right - 2;
  for (int i = GetCount() - 1; i >= 1; --i) {
    const int width =
        std::max(kMinPaneWidth, afx::PaneTextWidth(m_panes[static_cast<size_t>(i)].text) + 2 * kPanePadding);
    if (i == nIndex) return CRect(right - width, 2, right, client.bottom - 2);
    right -= width + 2;
  }
  return CRect(2, 2, std::max(2, right), client.bottom - 2);
}

void CMFCStatusBar::DrawPane(CDC* pDC, const CRect& rcClient) {
  const AFX_LOOK_COLORS& look = CMFCVisualManager::GetColors();
  pDC->FillSolidRect(&rcClient, look.clrBarFace);
  pDC->FillSolidRect(rcClient.left, rcClient.top, rcClient.Width(), 1, look.clrBarBorder);
  pDC->SetTextColor(look.clrBarText);
  for (int i = 0; i < GetCount(); ++i) {
    CRect rc = GetItemRect(i);
    // The separator lies in the 2 pixel gap that GetItemRect leaves between panes.
    if (i > 0) pDC->FillSolidRect(rc.left - 1, rc.top, 1, rc.Height(), look.clrBarBorder);
    rc.DeflateRect(kPanePadding, 0);
    const CString& text = m_panes[static_cast<size_t>(i)].text;
    pDC->DrawText(text, text.GetLength(), &rc,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}
