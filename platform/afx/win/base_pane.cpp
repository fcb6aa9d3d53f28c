/*
 * Creates bar windows, paints them, and makes the enclosing frame lay out again when one is shown
 * or hidden. CreatePane gives the child an empty rectangle, so it covers nothing until something
 * sizes it. OnPaint prepares the DC with the shared font and transparent text, then hands it to
 * the virtual DrawPane, which must cover the whole client area because background erasing is
 * suppressed.
 */
#include "platform/afx/win/base_pane.h"

#include "platform/afx/win/frame_wnd.h"
#include "platform/afx/win/visual_manager.h"
#include "platform/afx/win/window_dc.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CBasePane, CWnd)

BEGIN_MESSAGE_MAP(CBasePane, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace afx {

LPCWSTR PaneClass() {
  static const wchar_t kName[] = L"AfxControlBar";
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // The lookup keeps registration to the first call; later panes reuse the class.
  if (::GetClassInfoExW(AfxGetInstanceHandle(), kName, &existing)) return kName;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // No double clicks: two quick clicks on a tool are two commands.
  wc.style = 0;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kName;
  ::RegisterClassExW(&wc);
  return kName;
}

HFONT PaneFont() {
  // Created once and shared by all callers, so none of them may delete it.
  static HFONT font = [] {
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(lf.lfFaceName, L"微软雅黑", LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&lf);
  }();
  return font;
}

}  // namespace afx

int CBasePane::FontHeight() { return 16; }

void CBasePane::SetHotItem(int& hot, int nItem) {
  if (hot == nItem) return;
  hot = nItem;
  Invalidate();
}

// The flag stays false when the request fails, so the next call tries again. WM_MOUSELEAVE uses
// the request up, so the caller must clear the flag then.
void CBasePane::TrackMouseLeave(bool& bTracking) {
  if (bTracking) return;
  TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  bTracking = ::TrackMouseEvent(&tme) != FALSE;
}

BOOL CBasePane::CreatePane(CWnd* pParent, UINT nID, DWORD dwAlignment, BOOL bVisible) {
  m_dwAlignment = dwAlignment;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (bVisible ? WS_VISIBLE : 0);
  return CWnd::CreateEx(0, afx::PaneClass(), L"", style, 0, 0, 0, 0, pParent ? pParent->m_hWnd : nullptr,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), nullptr);
}

void CBasePane::ShowPane(BOOL bShow) {
  if (m_hWnd == nullptr || IsPaneVisible() == bShow) return;
  ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  // The pane may sit inside other windows; only the nearest enclosing frame is laid out.
  for (HWND parent = ::GetParent(m_hWnd); parent != nullptr; parent = ::GetParent(parent)) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent))) {
      frame->RecalcLayout();
      break;
    }
  }
}

// Tests the pane's own style bit, so a pane inside a hidden frame still counts as visible.
BOOL CBasePane::IsPaneVisible() const { return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0; }

void CBasePane::DrawPane(CDC* pDC, const CRect& rcClient) {
  pDC->FillSolidRect(&rcClient, CMFCVisualManager::GetColors().clrBarFace);
}

BOOL CBasePane::OnEraseBkgnd(CDC*) { return TRUE; }

void CBasePane::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, afx::PaneFont());
  dc.SetBkMode(TRANSPARENT);
  DrawPane(&dc, client);
  ::SelectObject(dc.m_hDC, oldFont);
}
