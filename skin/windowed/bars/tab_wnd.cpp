// The tab window: tab mode forced on, the tab area from the skin, and the
// content each tab shows there.
#include "skin/windowed/bars/tab_wnd.h"
#include "skin/windowed/windowed_kinds.h"

#include <memory>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/ctrl_classes.h"
#include "skin/window/wnd_mang.h"
#include "skin/windowed/bars/toolbar_core_item.h"

namespace {

// Runs a tool bar as a tab strip with a page area beside it. Tab mode is forced into the skin info
// before the shared set-up reads it. The page rectangle then comes from a named skin element or,
// failing that, from edge positions in the skin, and goes to the selected item, which shows its
// page there. Moves of the control recompute the rectangle, and the content rectangle given to the
// tool bar code is cut by it.
const wchar_t kClassName[] = L"QVS_TAB";

// Both corners of a skin rectangle of `owner` in the window coordinates of
// `target` (the tab control: its tab area is its own rectangle wherever the
// element lies).
void SkinRectToWindow(CQVSWndPxy* owner, CQVSWndPxy* target, RECT* rect) {
  owner->SkinToWindow(reinterpret_cast<int*>(&rect->left), reinterpret_cast<int*>(&rect->top));
  owner->SkinToWindow(reinterpret_cast<int*>(&rect->right), reinterpret_cast<int*>(&rect->bottom));
  // Screen coordinates link the two windows. If the owner's window origin is at screen (100,100)
  // and the target's at (110,130), the owner's point (20,50) becomes (120,150) on screen and
  // (10,20) in the target.
  if (owner == target) return;
  POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  for (POINT& corner : corners) {
    owner->WindowToScreen(&corner);
    target->ScreenToWindow(&corner);
  }
  *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

CQVSTabCtrl::CQVSTabCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSToolbarCtrl(set, hwnd, skinChildren) {}

CQVSTabCtrl::~CQVSTabCtrl() = default;

std::unique_ptr<CQVSWndPxy> CQVSTabCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSTabCtrl>(set, hwnd, skinChildren);
}

BOOL CQVSTabCtrl::RegisterClassW() {
  return QvsRegisterKindClass(kClassName, L"CQVSTabCtrl::RegisterClassW",
                              L"register tab class window failed=%d\n") != 0;
}

void CQVSTabCtrl::OnInitSkin() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTabCtrl::OnInitSkin", __LINE__, L"CQVSTabCtrl::OnInitSkin\n");
  // This must precede the base call, which turns m_bTabMode into the QVS_TBM_TAB flag and creates
  // and selects items under it.
  if (CQVSToolbarInfo* info = GetToolbarInfo()) {
    info->m_bTabMode = 1;
    info->m_ullToolbarBits |= QvsToolbarProp::m_bTabMode;
  }
  CQVSToolbarCtrl::OnInitSkin();
}

void CQVSTabCtrl::CalcTabArea() {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTabCtrl::CalcTabArea", __LINE__, L"CQVSTabCtrl::CalcTabArea\n");
  auto* info = dynamic_cast<CQVSTabInfo*>(GetSkinCtrl());
  if (info == nullptr || info->m_bTabMode != 1) {
    CQVMlog::Write(g_pQVMlog, L'W', this, L"CQVSTabCtrl::CalcTabArea", __LINE__,
                   L"(%s,%08x)tab ctrl is not skined\n", GetPxyName().GetString(),
                   static_cast<unsigned>(reinterpret_cast<uintptr_t>(m_hWnd)));
    return;
  }
  SetRectEmpty(&m_rcTabArea);
  RECT content{};
  // The qualified call gets the uncut rectangle; this class's override would cut it at
  // m_rcTabArea, the very value being computed.
  CQVSToolbarCtrl::GetContentRectNoArrows(&content);
  bool found = false;
  if (!info->m_strTabAreaElement.IsEmpty()) {
    const wchar_t* path = info->m_strTabAreaElement.GetString();
    CQVSWndPxy* owner = this;
    CQVSDrawElementInst* element = m_pInstance != nullptr ? m_pInstance->FindInstance(path) : nullptr;
    // The control's own skin is searched first, then the parent's. The owner changes with it,
    // because the element's area is in the coordinates of the proxy whose skin holds it. A parent
    // without a proxy leaves the element null, so the null owner is not used.
    if (element == nullptr) {
      owner = g_qvsWndMang.FindPxy(::GetParent(m_hWnd));
      CQVSCtrlInst* parentSkin = owner != nullptr ? owner->GetInstance() : nullptr;
      element = parentSkin != nullptr ? parentSkin->FindInstance(path) : nullptr;
    }
    if (element != nullptr) {
      m_rcTabArea = element->GetArea();
      SkinRectToWindow(owner, this, &m_rcTabArea);
      m_bTabAreaRefresh = 1;
      found = true;
    }
  }
  // This also covers an element that was named but found in neither skin.
  if (!found) {
    QvsTabAreaEdges(*info, content, &m_rcTabArea);
    SkinRectToWindow(this, this, &m_rcTabArea);
  }
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTabCtrl::CalcTabArea", __LINE__, L"tab area=(%d,%d,%d,%d)\n",
                 static_cast<int>(m_rcTabArea.left), static_cast<int>(m_rcTabArea.top),
                 static_cast<int>(m_rcTabArea.right), static_cast<int>(m_rcTabArea.bottom));
  CQVSTBCtrlItem* selected = ItemOfNode(m_pSelected);
  if (selected != nullptr && IsWindowVisible(m_hWnd)) selected->ShowTabElement(TRUE, &m_rcTabArea);
}

void CQVSTabCtrl::GetContentRectNoArrows(RECT* rect) {
  CQVSToolbarCtrl::GetContentRectNoArrows(rect);
  QvsCutViewAtTabArea(IsVert(), m_rcTabArea, rect);
}

void CQVSTabCtrl::OnAreaMoved(const RECT& oldArea, const RECT& newArea, BOOL movedOnly) {
  CQVSToolbarCtrl::OnAreaMoved(oldArea, newArea, movedOnly);
  CalcTabArea();
}

BOOL CQVSTabCtrl::OnWindowPosChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const BOOL handled = CQVSToolbarCtrl::OnWindowPosChanged(wParam, lParam, result);
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
  // An element of the parent's skin stays put when the control moves, so its place relative to
  // this window changes: 10 pixels to the right lowers the area's left edge by 10. The lookup
  // confirms that this proxy is still registered for the window after the base handler.
  if (pos != nullptr && !(pos->flags & SWP_NOMOVE) && QvsFindPxyByHwnd(m_hWnd) == this) CalcTabArea();
  return handled;
}
