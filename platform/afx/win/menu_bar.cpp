/*
 * Shows the top level of a menu as a row of items and opens their popups. Layout copies the texts
 * and works out the positions into m_items, whose indexes equal menu positions; drawing, hit
 * testing and popup placement all go through GetItemRect. A press leads to TrackItem, which stays
 * in the system's menu loop until the popup closes. m_nHot and m_nOpen say which items are drawn
 * lit.
 */
#include "platform/afx/win/menu_bar.h"

#include <cwctype>

#include "platform/afx/win/pane_text.h"
#include "platform/afx/win/visual_manager.h"

IMPLEMENT_DYNAMIC(CMFCMenuBar, CBasePane)

BEGIN_MESSAGE_MAP(CMFCMenuBar, CBasePane)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {
constexpr int kItemPadding = 8;  // on each side of an item's text
}  // namespace

CMFCMenuBar::~CMFCMenuBar() {
  if (m_hMenu != nullptr) ::DestroyMenu(m_hMenu);
}

BOOL CMFCMenuBar::Create(CWnd* pParentWnd, UINT nID) { return CreatePane(pParentWnd, nID, CBRS_ALIGN_TOP); }

void CMFCMenuBar::CreateFromMenu(HMENU hMenu) {
  // Passing the current handle again destroys nothing and only rebuilds the layout, which suits a
  // menu whose items have changed.
  if (m_hMenu != nullptr && m_hMenu != hMenu) ::DestroyMenu(m_hMenu);
  m_hMenu = hMenu;
  Layout();
  if (m_hWnd != nullptr) Invalidate();
}

void CMFCMenuBar::Layout() {
  m_items.clear();
  const int count = m_hMenu != nullptr ? ::GetMenuItemCount(m_hMenu) : 0;
  int left = 2;
  for (int i = 0; i < count; ++i) {
    Item item;
    const int length = ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
    // An item without text still gets an entry, or the later indexes would no longer match the
    // menu positions GetSubMenu needs.
    if (length > 0) {
      ::GetMenuStringW(m_hMenu, static_cast<UINT>(i), item.text.GetBuffer(length + 1), length + 1,
                       MF_BYPOSITION);
      item.text.ReleaseBuffer(length);
    }
    item.left = left;
    // A text 30 pixels wide gives 30 + 16 = 46, so after a first item at 2 the next starts at 48.
    item.width = afx::PaneTextWidth(item.text) + 2 * kItemPadding;
    left += item.width;
    m_items.push_back(item);
  }
}

int CMFCMenuBar::GetThickness() const { return FontHeight() + 8; }

CRect CMFCMenuBar::GetItemRect(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return CRect(0, 0, 0, 0);
  const Item& item = m_items[static_cast<size_t>(nIndex)];
  return CRect(item.left, 1, item.left + item.width, GetThickness() - 1);
}

int CMFCMenuBar::HitTest(CPoint point) const {
  for (int i = 0; i < GetCount(); ++i)
    if (GetItemRect(i).PtInRect(point)) return i;
  return -1;
}

int CMFCMenuBar::FindMnemonic(wchar_t ch) const {
  const wchar_t wanted = static_cast<wchar_t>(std::towlower(ch));
  for (int i = 0; i < GetCount(); ++i) {
    const CString& text = m_items[static_cast<size_t>(i)].text;
    const int amp = text.Find(L'&');
    // A mark at the very end of the text has no letter after it. In "E&xit" the mark is at 1 and
    // the letter at 2.
    if (amp >= 0 && amp + 1 < text.GetLength() &&
        static_cast<wchar_t>(std::towlower(text[amp + 1])) == wanted)
      return i;
  }
  return -1;
}

void CMFCMenuBar::DrawPane(CDC* pDC, const CRect& rcClient) {
  const AFX_LOOK_COLORS& look = CMFCVisualManager::GetColors();
  pDC->FillSolidRect(&rcClient, look.clrBarFace);
  for (int i = 0; i < GetCount(); ++i) {
    CRect rc = GetItemRect(i);
    const bool lit = i == m_nHot || i == m_nOpen;
    if (lit) pDC->FillSolidRect(&rc, look.clrHighlight);
    pDC->SetTextColor(lit ? look.clrHighlightText : look.clrBarText);
    const CString& text = m_items[static_cast<size_t>(i)].text;
    pDC->DrawText(text, text.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void CMFCMenuBar::TrackItem(int nIndex) {
  while (nIndex >= 0 && nIndex < GetCount() && m_hMenu != nullptr) {
    HMENU popup = ::GetSubMenu(m_hMenu, nIndex);
    CWnd* owner = GetParent();
    if (popup == nullptr || owner == nullptr) return;
    CRect rc = GetItemRect(nIndex);
    ClientToScreen(&rc);
    m_nOpen = nIndex;
    Invalidate();
    // Paints the lit item now, before the menu loop blocks this call.
    UpdateWindow();
    // The frame updates the items (WM_INITMENUPOPUP) and gets the chosen command.
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, rc.left, rc.bottom, 0,
                     owner->m_hWnd, nullptr);
    // The menu loop dispatches messages, and one of them may have destroyed the window.
    if (!::IsWindow(m_hWnd)) return;
    m_nOpen = -1;
    m_nHot = -1;
    Invalidate();
    nIndex = PressedItemAfterMenu(nIndex);
  }
}

// A press on another item of the bar ends the open menu (the menu loop takes
// it as the last message it reads); that item's menu opens next, as on a
// menu bar.
int CMFCMenuBar::PressedItemAfterMenu(int nClosed) const {
  // A negative key state means the button is down.
  if (::GetKeyState(VK_LBUTTON) >= 0) return -1;
  const DWORD at = ::GetMessagePos();
  // Read as signed values, since a monitor left of or above the main one has negative coordinates.
  CPoint point(GET_X_LPARAM(at), GET_Y_LPARAM(at));
  ScreenToClient(&point);
  const int item = HitTest(point);
  // A press on the item just closed only closes it; -1 ends TrackItem's loop.
  return item != nClosed ? item : -1;
}

void CMFCMenuBar::OnLButtonDown(UINT, CPoint point) { TrackItem(HitTest(point)); }

void CMFCMenuBar::OnMouseMove(UINT, CPoint point) {
  TrackMouseLeave(m_bTrackingLeave);
  SetHotItem(m_nHot, HitTest(point));
}

void CMFCMenuBar::OnMouseLeave() {
  // Windows sends one leave message per request, so the next move must ask again.
  m_bTrackingLeave = false;
  SetHotItem(m_nHot, -1);
}
