// The windowless tab strip: tab mode, the tab area and the strip's view.
#include "skin/windowless/tab_less.h"

#include <memory>

#include "skin/ctrlskins/toolbar_skin.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core_item.h"

std::unique_ptr<CQVSWndless> CQVSTabLess::CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                     CQVSWndPxy* parent) {
  return std::make_unique<CQVSTabLess>(set, host, pxyId, id, parent);
}

void CQVSTabLess::OnInitSkin() {
  // Tab mode is forced over whatever the skin's toolbar info held, and its bit is set with it;
  // without that info only the base set-up runs.
  if (CQVSToolbarInfo* info = GetToolbarInfo()) {
    info->m_bTabMode = 1;
    info->m_ullToolbarBits |= QvsToolbarProp::m_bTabMode;
  }
  CQVSToolLess::OnInitSkin();
}

void CQVSTabLess::OnAreaMoved(const RECT& oldArea, const RECT& newArea, BOOL movedOnly) {
  CQVSToolLess::OnAreaMoved(oldArea, newArea, movedOnly);
  CalcTabArea();
}

void CQVSTabLess::GetContentRectNoArrows(RECT* rect) {
  CQVSToolLess::GetContentRectNoArrows(rect);
  // With an empty tab area the base's view stays uncut.
  if (rect == nullptr || IsRectEmpty(&m_rcTabArea)) return;
  // The tab area is kept in the host's window coordinates; the view is in skin coordinates.
  RECT area = m_rcTabArea;
  WindowToSkin(&area);
  QvsCutViewAtTabArea(IsVert(), area, rect);
}

void CQVSTabLess::CalcTabArea() {
  auto* info = dynamic_cast<CQVSTabInfo*>(GetSkinCtrl());
  // Emptied before the skin check, so a skin that is no CQVSTabInfo leaves no stale area behind
  // and GetContentRectNoArrows stops cutting.
  SetRectEmpty(&m_rcTabArea);
  if (info == nullptr) return;
  RECT view{};
  // The qualified call passes by this class's override: the edges are measured against the whole
  // view, not one already cut at the tab area.
  CQVSToolLess::GetContentRectNoArrows(&view);
  QvsTabAreaEdges(*info, view, &m_rcTabArea);
  // Each corner is converted in place as an x, y pair; GetContentRectNoArrows later turns a copy
  // back.
  SkinToWindow(reinterpret_cast<int*>(&m_rcTabArea.left), reinterpret_cast<int*>(&m_rcTabArea.top));
  SkinToWindow(reinterpret_cast<int*>(&m_rcTabArea.right), reinterpret_cast<int*>(&m_rcTabArea.bottom));
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSTabLess::CalcTabArea", __LINE__, L"tab area=(%d,%d,%d,%d)\n",
                 static_cast<int>(m_rcTabArea.left), static_cast<int>(m_rcTabArea.top),
                 static_cast<int>(m_rcTabArea.right), static_cast<int>(m_rcTabArea.bottom));
  // Reached on each recalculation, so the selected page follows a moved strip.
  if (CQVSTBCtrlItem* selected = ItemOfNode(m_pSelected))
    selected->ShowTabElement(IsPxyVisible(), &m_rcTabArea);
}
