/*
 * Keeps headings and properties in one flat list, in the order they were added, and paints a row
 * of fixed height for each. A property belongs to the nearest heading above it, so a group is
 * added before its properties. Changes repaint only when the window exists, which lets the list be
 * filled before Create.
 */
#include "platform/afx/win/property_grid.h"

#include "platform/afx/win/base_pane.h"
#include "platform/afx/win/visual_manager.h"
#include "platform/afx/win/window_dc.h"

IMPLEMENT_DYNAMIC(CMFCPropertyGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CMFCPropertyGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CMFCPropertyGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::CreateEx(0, afx::PaneClass(), L"", dwStyle | WS_CHILD, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top,
                        pParentWnd ? pParentWnd->m_hWnd : nullptr,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr);
}

void CMFCPropertyGridCtrl::RemoveAll() {
  m_rows.clear();
  if (m_hWnd != nullptr) Invalidate();
}

void CMFCPropertyGridCtrl::AddGroup(LPCWSTR lpszName) {
  m_rows.push_back(Row{true, lpszName, CString()});
  if (m_hWnd != nullptr) Invalidate();
}

void CMFCPropertyGridCtrl::SetProperty(LPCWSTR lpszName, LPCWSTR lpszValue) {
  // Searches backwards and stops at the last heading, so the same name in an earlier group is left
  // alone. With no heading at all the whole list is searched.
  for (size_t i = m_rows.size(); i-- > 0 && !m_rows[i].group;) {
    if (m_rows[i].name == lpszName) {
      m_rows[i].value = lpszValue;
      if (m_hWnd != nullptr) Invalidate();
      return;
    }
  }
  m_rows.push_back(Row{false, lpszName, lpszValue});
  if (m_hWnd != nullptr) Invalidate();
}

CString CMFCPropertyGridCtrl::GetValue(LPCWSTR lpszName) const {
  // Looks through all groups from the top, so when two groups hold the same name the first one's
  // value is returned.
  for (const Row& row : m_rows)
    if (!row.group && row.name == lpszName) return row.value;
  return CString();
}

int CMFCPropertyGridCtrl::GetRowHeight() const { return 22; }

// OnPaint fills the whole client area itself; erasing first would only add flicker.
BOOL CMFCPropertyGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CMFCPropertyGridCtrl::OnPaint() {
  CPaintDC dc(this);
  const AFX_LOOK_COLORS& look = CMFCVisualManager::GetColors();
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, look.clrPane);
  HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, afx::PaneFont());
  dc.SetBkMode(TRANSPARENT);
  // In a client area 300 pixels wide the name column takes 120: names are drawn from 14 to 116 and
  // values from 126 to 296, with longer text ending in an ellipsis.
  const int nameWidth = client.Width() * 2 / 5;
  const int height = GetRowHeight();
  int top = client.top;
  for (const Row& row : m_rows) {
    CRect rc(client.left, top, client.right, top + height);
    if (row.group) {
      dc.FillSolidRect(&rc, look.clrGridLine);
      dc.SetTextColor(look.clrPaneText);
      rc.DeflateRect(6, 0);
      dc.DrawText(row.name, row.name.GetLength(), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else {
      // The grid lines lie inside the row, along its bottom edge and at the column boundary.
      dc.FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, look.clrGridLine);
      dc.FillSolidRect(rc.left + nameWidth, rc.top, 1, rc.Height(), look.clrGridLine);
      dc.SetTextColor(look.clrPaneText);
      CRect name(rc.left + 14, rc.top, rc.left + nameWidth - 4, rc.bottom);
      dc.DrawText(row.name, row.name.GetLength(), &name,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
      CRect value(rc.left + nameWidth + 6, rc.top, rc.right - 4, rc.bottom);
      dc.DrawText(row.value, row.value.GetLength(), &value,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    top += height;
  }
  ::SelectObject(dc.m_hDC, oldFont);
}
