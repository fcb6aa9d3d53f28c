// The panel's drawing: the off-screen surface that composes the control
// object with its windowless controls, the client painting, presenting
// transparent controls, recolouring and the command-UI pass.
#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"

namespace {

// UnionRect yields the bounding box, so gaps are excluded too: (0,0,10,10) and (50,50,60,60)
// become (0,0,60,60).
void AddExcluded(CQVSWndPxy* proxy, RECT* excluded) {
  RECT rect{};
  if (proxy->GetExcludedRect(&rect)) UnionRect(excluded, excluded, &rect);
}

// Visits a control before its children. The next node is read after fn returns, so fn must not
// remove the control from its list.
template <class Fn>
void ForEachWndless(CQVList2& list, Fn fn) {
  for (CQVListNode* node = list.GetHead(); node != nullptr; node = node->GetNext()) {
    CQVSWndless* control = CQVSWndless::FromNode(node);
    fn(control);
    ForEachWndless(control->GetChildren(), fn);
  }
}

}  // namespace

// A surface is needed only when a control object and windowless controls must be composed
// together; otherwise DrawClient paints straight into the given DC.
void CQVSWndPanel::CheckMemoryDC() {
  if (m_pSurface == nullptr && m_pCtrl != nullptr && m_wndless.GetCount() > 0) CreateMemoryDC();
}

// The size is that of the whole window, not the client area: a window from (100,100) to (500,400)
// gets 400 by 300. A failure leaves m_pSurface as it was.
int CQVSWndPanel::CreateMemoryDC() {
  if (m_hWnd == nullptr) return 0;
  RECT window{};
  GetWindowRect(m_hWnd, &window);
  HDC reference = GetDC(m_hWnd);
  auto surface = std::make_unique<CQVMemDC>();
  const int created = surface->Create(reference, window.right - window.left, window.bottom - window.top);
  ReleaseDC(m_hWnd, reference);
  if (!created) return 0;
  m_pSurface = std::move(surface);
  return 1;
}

void CQVSWndPanel::FreeMemoryDC() { m_pSurface.reset(); }

// Only frees the surface; the next CheckMemoryDC makes one at the window's current size if it is
// still needed.
void CQVSWndPanel::ResetMemoryDC() { FreeMemoryDC(); }

int CQVSWndPanel::DrawClient(HDC dc) {
  HDC target = dc;
  if (m_pSurface != nullptr) {
    target = m_pSurface->GetSafeHdc();
    // The surface outlives a single paint, so a clip region left in its DC would cut off this one.
    SelectClipRgn(target, nullptr);
  }
  RECT excluded{};
  if (m_pCtrl != nullptr) {
    AddExcluded(m_pCtrl, &excluded);
    m_pCtrl->PaintClient(target, 1);
  }
  // The list's head is the top-most control, so painting runs from the tail to let upper controls
  // cover lower ones.
  for (CQVListNode* node = m_wndless.GetTail(); node != nullptr; node = node->GetPrev()) {
    CQVSWndless* control = CQVSWndless::FromNode(node);
    if (!control->IsPxyVisible()) {
      CQVMlog::Write(g_pQVMlog, L'D', this, L"CQVSWndPanel::DrawClient", __LINE__,
                     L"wndless=%s is invisible\n", control->GetPxyName().GetString());
      continue;
    }
    control->PaintWithChildren(target, 0, &excluded);
  }
  if (m_pSurface != nullptr) {
    // The excluded area is clipped from the destination only, so the copy leaves the pixels
    // already there untouched.
    if (!IsRectEmpty(&excluded))
      ExcludeClipRect(dc, excluded.left, excluded.top, excluded.right, excluded.bottom);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    BitBlt(dc, 0, 0, client.right, client.bottom, target, 0, 0, SRCCOPY);
  }
  return QVS_OK;
}

void CQVSWndPanel::PresentWndless(const RECT* rect) {
  if (m_pCtrl == nullptr) return;
  for (CQVListNode* node = m_wndless.GetTail(); node != nullptr; node = node->GetPrev()) {
    CQVSWndless* control = CQVSWndless::FromNode(node);
    const CQVSCtrl* skin = control->GetSkinCtrl();
    if (control->IsPxyVisible() && skin != nullptr && skin->m_bTransparent)
      control->PresentToParent(m_pCtrl, rect);
  }
}

// Reaches nested and hidden controls as well, since neither the walk nor the lambda checks
// visibility.
void CQVSWndPanel::Recolour() {
  auto redraw = [](CQVSWndPxy* proxy) {
    proxy->MarkFullRedraw();
    proxy->QueueUpdate(nullptr, TRUE, FALSE);
  };
  if (m_pCtrl != nullptr) redraw(m_pCtrl);
  ForEachWndless(m_wndless, redraw);
}
