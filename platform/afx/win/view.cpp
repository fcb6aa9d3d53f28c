/*
 * Joins a view window to its document and turns window messages into calls on the view. OnCreate
 * takes the document from the CCreateContext passed as creation parameter and registers the view
 * with it; the destructor unregisters. WM_INITIALUPDATE runs OnInitialUpdate, then OnUpdate, which
 * just invalidates, so drawing waits for OnPaint and its OnPrepareDC and OnDraw calls.
 */
#include "platform/afx/win/view.h"

#include "platform/afx/win/document.h"
#include "platform/afx/win/frame_wnd.h"
#include "platform/afx/win/print_info.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

namespace afx {

LPCWSTR FrameOrViewClass() {
  static const wchar_t kName[] = L"AfxFrameOrView";
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (::GetClassInfoExW(AfxGetInstanceHandle(), kName, &existing)) return kName;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  // A class background may be a system colour index plus one in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = kName;
  ::RegisterClassExW(&wc);
  return kName;
}

}  // namespace afx

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs) {
  if (cs.lpszClass == nullptr) cs.lpszClass = afx::FrameOrViewClass();
  return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  // Returning -1 from WM_CREATE makes the window creation fail, so the document is told about the
  // view after the base has accepted.
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (context != nullptr && context->m_pCurrentDoc != nullptr) context->m_pCurrentDoc->AddView(this);
  return 0;
}

CFrameWnd* CView::GetParentFrame() const {
  for (HWND parent = ::GetParent(m_hWnd); parent != nullptr; parent = ::GetParent(parent)) {
    // A parent without a permanent object gives null, which dynamic_cast passes through, and the
    // climb goes on.
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(parent))) return frame;
  }
  return nullptr;
}

// With the maximum still 0xFFFF, page 1 leaves m_bContinuePrinting TRUE and page 2 clears it, so
// PrintPages stops before starting a second page.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // A document of unknown length prints one page unless the view says more.
  if (pInfo != nullptr && pInfo->GetMaxPage() == 0xFFFF) pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
  if (bActivate && pActivateView == this && ::GetFocus() != m_hWnd) SetFocus();
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
