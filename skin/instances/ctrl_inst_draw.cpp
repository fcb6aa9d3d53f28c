// The control instance's drawing passes, its update requests to the proxy,
// the window region, the command-UI pass and the minimum and maximum size.
#include <algorithm>
#include <cwchar>
#include <memory>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/dialog_skin.h"
#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/image_region.h"
#include "skin/instances/inst_host.h"
#include "skin/instances/pxy_records.h"
#include "skin/model/skin_resources.h"
#include "skin/toolkit/skin_log.h"

using qvs_inst::IsEmptyArea;
using qvs_inst::Of;

namespace {

// The comparison ignores case. A null part matches nothing, and neither does a child without a
// definition.
bool IsPart(CQVSDrawElementInst* child, const wchar_t* part) {
  CQVSDrawElement* definition = child->GetDefinition();
  return part != nullptr && definition != nullptr &&
         wcscasecmp(definition->m_strCtlPart.GetString(), part) == 0;
}

// Selects the control's "font" into the DC; the previous font, or null when none was selected.
HGDIOBJ SelectCtrlFont(HDC dc, CQVSCtrl* ctrl) {
  // Null covers every way of selecting nothing: no DC, no control, no font name, or a font that
  // yields no handle. Callers can therefore take null to mean there is nothing to put back.
  if (dc == nullptr || ctrl == nullptr || ctrl->m_strFont.IsEmpty()) return nullptr;
  CQVSResFont* font = ctrl->GetFontRes();
  HFONT handle = font ? font->GetHFont(dc) : nullptr;
  return handle ? SelectObject(dc, handle) : nullptr;
}

// Keeps the control font selected into a DC for a drawing pass.
class CQVSFontScope {
 public:
  CQVSFontScope(HDC dc, CQVSCtrl* ctrl) : m_hDC(dc), m_hOld(SelectCtrlFont(dc, ctrl)) {}
  ~CQVSFontScope() {
    // The DC belongs to the caller, so its earlier font goes back in before the pass returns, on
    // every exit path.
    if (m_hOld != nullptr) SelectObject(m_hDC, m_hOld);
  }
  // A copy would put the old font back a second time, possibly after the DC has moved on.
  CQVSFontScope(const CQVSFontScope&) = delete;
  CQVSFontScope& operator=(const CQVSFontScope&) = delete;

 private:
  HDC m_hDC;
  HGDIOBJ m_hOld;
};

}  // namespace

CQVSPxyDC::CQVSPxyDC(CQVSInstHost* proxy, CQVSCtrl* ctrl) : m_pProxy(proxy) {
  // Without a proxy both handles stay null, so Get() gives null and Release() does nothing.
  if (m_pProxy == nullptr) return;
  m_hDC = m_pProxy->GetPxyWindowDC();
  m_hOldFont = SelectCtrlFont(m_hDC, ctrl);
}

void CQVSPxyDC::Release() {
  if (m_hDC == nullptr) return;
  // The font goes back while the DC is still held; after ReleasePxyDC the handle must not be used.
  if (m_hOldFont != nullptr) SelectObject(m_hDC, m_hOldFont);
  m_pProxy->ReleasePxyDC(m_hDC);
  // Clearing the handle lets the destructor run after an explicit Release() without giving the DC
  // back twice.
  m_hDC = nullptr;
  m_hOldFont = nullptr;
}

int CQVSCtrlInst::DrawArea(CQVSInstHost* proxy, HDC dc, int displayMask, int /*reserved*/, DWORD stamp,
                           const RECT* clip) {
  CQVSFontScope font(dc, m_pCtrlDef);
  DrawChildren(proxy, dc, nullptr, displayMask, stamp, clip);
  return 1;
}

int CQVSCtrlInst::DrawPart(CQVSInstHost* proxy, HDC dc, const wchar_t* part) {
  CQVSFontScope font(dc, m_pCtrlDef);
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetHead(); node; node = node->GetNext()) {
    CQVSDrawElementInst* child = Of(node);
    // The part name picks the children to draw, but a hidden child or one with an empty area is
    // passed over even when its part matches.
    if (IsPart(child, part) && child->IsVisible() && !IsEmptyArea(child->GetArea()))
      DrawChild(child, proxy, dc, nullptr, false, false, 0, nullptr);
    // Runs for each child in the list, drawn or not, so a pass for one part also clears the draw
    // mark of children in other parts.
    child->m_dwFlags &= ~QVS_INST_NEEDDRAW;
  }
  return 1;
}

int CQVSCtrlInst::DrawInstance(CQVSInstHost* proxy, CQVSDrawElementInst* instance, HDC dc, int /*r1*/,
                               int /*r2*/, int /*r3*/, const RECT* clip) {
  if (instance == nullptr) return 1;
  CQVSFontScope font(dc, m_pCtrlDef);
  if (instance->IsVisible() && (instance->GetDispArea() & QVS_DISP_CLIENT) != 0 &&
      !IsEmptyArea(instance->GetArea())) {
    // The drawing goes through the container that holds the instance: its group's children, or
    // this tree for a top-level instance.
    CQVSDrawElementGroupInst* group = instance->GetParent();
    (group ? group->Children() : *static_cast<CQVSDrawElementInstContainer*>(this))
        .DrawChild(instance, proxy, dc, nullptr, false, true, 0, clip);
    instance->m_dwDrawStamp = 0;
  }
  // The mark is cleared even when the instance was hidden, outside the client area or empty, and
  // so was not drawn.
  instance->m_dwFlags &= ~QVS_INST_NEEDDRAW;
  return 1;
}

int CQVSCtrlInst::RedrawInstance(CQVSDrawElementInst* instance) {
  if (instance == nullptr || m_pProxy == nullptr) return 0;
  // An instance that keeps no background just has its area queued with the proxy, with no state
  // refresh or layout. Otherwise it is drawn to memory at once and only its window rectangle is
  // invalidated.
  if (!instance->NeedSaveBackground()) {
    RequestUpdateRect(&instance->GetArea(), FALSE, FALSE);
    return 0;
  }
  const QVSELMDRAW record{instance, RECT{}};
  m_pProxy->DrawInstanceToMemory(&record);
  const RECT& area = instance->GetArea();
  int left = area.left, top = area.top, right = area.right, bottom = area.bottom;
  // The area is in skin coordinates while the invalidation takes window coordinates, so both
  // corners are converted.
  m_pProxy->SkinToWindow(&left, &top);
  m_pProxy->SkinToWindow(&right, &bottom);
  // No panel yet: the proxy's own window is the one to invalidate.
  const RECT window{left, top, right, bottom};
  m_pProxy->InvalidateWindowRect(&window, FALSE, 0);
  return 0;
}

void CQVSCtrlInst::RequestUpdateRect(const RECT* rect, BOOL refreshStates, BOOL fullRealize) {
  if (m_pProxy != nullptr) m_pProxy->QueueUpdate(rect, refreshStates, fullRealize);
}

void CQVSCtrlInst::RequestUpdate() {
  const bool states = List(QVS_LIST_STATE).GetCount() > 0;
  const bool dirty = List(QVS_LIST_DIRTY).GetCount() > 0;
  // Pending states or dirty instances are enough for a request even when the rectangle is empty.
  // With one waiting state and nothing else, the proxy gets an empty rectangle, refreshStates true
  // and fullRealize false.
  if (IsEmptyArea(m_rcDirty) && !states && !dirty) return;
  const RECT rect = m_rcDirty;
  RequestUpdateRect(&rect, states, dirty);
}

int CQVSCtrlInst::OnImageFrame(int /*reserved*/, CQVSDrawElementInst* instance) {
  if (instance == nullptr || !instance->IsVisible() || instance->GetCtrlInst() == nullptr) return 0;
  // The redraw goes to the tree the instance belongs to, which need not be this one.
  return instance->GetCtrlInst()->RedrawInstance(instance);
}

int CQVSCtrlInst::CombineWindowRegion(HRGN region, HDC dc, int width, int height) {
  int result = 0;
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev())
    result |= Of(node)->CombineReigon(region, dc, width, height);
  // The clip colour is a fallback: as soon as one child reports a nonzero result, the control's
  // own colour is not applied.
  if (result != 0) return result;
  if (m_pCtrlDef == nullptr || (m_pCtrlDef->m_ullInfoBits & QvsCtrlDataProp::m_clipColor) == 0) return 0;
  const RECT rect{0, 0, width, height};
  if (IsEmptyArea(rect)) return 0;
  return QVSCombineImageRgn(region, dc, rect, m_pCtrlDef->m_clipColor.GetColor());
}

int CQVSCtrlInst::UpdateCmdUI(CQVSInstHost* proxy, BOOL disableIfNoHandler) {
  if (proxy == nullptr) proxy = m_pProxy;
  // The record carries a 1,024-character buffer: it lives on the heap, once per pass.
  auto record = std::make_unique<tagQVSCMDUI>();
  int changed = 0;
  // The id is read before any handler can run, because the proxy may be gone by the time the
  // liveness check needs it.
  const UINT proxyId = proxy != nullptr ? proxy->GetPxyId() : 0;
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    changed |= QvsUpdateElementCmdUI(proxy, Of(node), disableIfNoHandler, record.get()) ? 1 : 0;
    // The host's handler destroyed the proxy, and this tree with it.
    if (proxy != nullptr && !QvsIsLiveHost(proxyId, proxy)) return 0;
  }
  return changed;
}

int CQVSCtrlInst::CalcMinMaxSize(HDC dc) {
  m_nMinWidth = m_nMinHeight = m_nMaxWidth = m_nMaxHeight = 0;
  // Starting from zeros keeps the origin inside the union. Children at (10,10,110,40) and
  // (-5,0,50,60) give left -5, top 0, right 110 and bottom 60, so a minimum of 115 by 60; the
  // first child alone would give 110 by 40, not 100 by 30.
  RECT acc{};
  for (CQVListNode* node = List(QVS_LIST_CHILD).GetTail(); node; node = node->GetPrev()) {
    CQVSDrawElementInst* child = Of(node);
    RECT reference{};
    // A nonzero result leaves the child out of the union, so its check area is not read.
    if (child->CheckArea(m_pProxy, dc, &reference, 0, 0, 0, 0, 0) == 0) {
      const RECT& min = child->GetCheckArea();
      acc.left = std::min(acc.left, min.left);
      acc.top = std::min(acc.top, min.top);
      acc.right = std::max(acc.right, min.right);
      acc.bottom = std::max(acc.bottom, min.bottom);
    }
    if (acc.right < acc.left) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::CalcMinMaxSize", __LINE__,
                     L"CalcMinArea failed:right=%d<left=%d\n", acc.right, acc.left);
      acc.right = acc.left;
    }
    if (acc.bottom < acc.top) {
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSCtrlInst::CalcMinMaxSize", __LINE__,
                     L"CalcMinArea failed:bottom=%d<right=%d\n", acc.bottom, acc.top);
      acc.bottom = acc.top;
    }
  }
  if (GetChildCount() > 0) {
    m_nMinWidth = acc.right - acc.left;
    m_nMinHeight = acc.bottom - acc.top;
  }
  // A dialog's own limits come last so that they replace the measured minimum, each one only if
  // its bit is set. The maximums have no other source here and stay 0 when the dialog gives none.
  if (auto* dialog = dynamic_cast<CQVSDialog*>(m_pCtrlDef); dialog && dialog->GetType() == kQvsTypeDialog) {
    if (dialog->m_ullDialogBits & QvsDialogProp::m_minWidth) m_nMinWidth = dialog->m_minWidth.m_scaled;
    if (dialog->m_ullDialogBits & QvsDialogProp::m_minHeight) m_nMinHeight = dialog->m_minHeight.m_scaled;
    if (dialog->m_ullDialogBits & QvsDialogProp::m_maxWidth) m_nMaxWidth = dialog->m_maxWidth.m_scaled;
    if (dialog->m_ullDialogBits & QvsDialogProp::m_maxHeight) m_nMaxHeight = dialog->m_maxHeight.m_scaled;
  }
  return 1;
}
