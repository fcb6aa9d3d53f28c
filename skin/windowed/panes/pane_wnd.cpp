// The pane window: construction, its window class, its script object and
// the skin it starts and ends with. The panes are in pane_wnd_panes.cpp,
// the layout in pane_wnd_layout.cpp and the mouse in pane_wnd_input.cpp.
#include "skin/windowed/panes/pane_wnd.h"
#include "skin/windowed/windowed_kinds.h"

#include <memory>

#include "skin/ctrlskins/pane_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/script_hooks.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/panes/pane_wnd_pane.h"

CQVSPaneCtrl::CQVSPaneCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren)
    : CQVSCtrlBase(set, hwnd, skinChildren) {}

CQVSPaneCtrl::~CQVSPaneCtrl() {
  // The panes go with the instance tree after this: none may call back into a half-gone control.
  UnlinkPanes();
}

ATOM CQVSPaneCtrl::RegisterClassW() {
  return QvsRegisterKindClass(L"QVS_PANE", L"CQVSPaneCtrl::RegisterClassW",
                              L"register qvspane class window failed=%d\n");
}

std::unique_ptr<CQVSWndPxy> CQVSPaneCtrl::CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren) {
  return std::make_unique<CQVSPaneCtrl>(set, hwnd, skinChildren);
}

int CQVSPaneCtrl::CreateDispatchPxy() {
  if (m_pDisp == nullptr) m_pDisp = CQVSScriptHooks::Get().MakeProxyObject(QvsScriptKind::kPane, this);
  return 1;
}

CQVSPaneCtrlInfo* CQVSPaneCtrl::PaneSkin() { return dynamic_cast<CQVSPaneCtrlInfo*>(GetSkinCtrl()); }

int CQVSPaneCtrl::TitleHeight() {
  CQVSPaneCtrlInfo* info = PaneSkin();
  return info != nullptr ? info->m_titleHeight.m_scaled : 0;
}

int CQVSPaneCtrl::PaneSpace() {
  CQVSPaneCtrlInfo* info = PaneSkin();
  return info != nullptr ? info->m_paneSpace.m_scaled : 0;
}

CQVSPaneInst* CQVSPaneCtrl::PaneOf(CQVListNode* node) { return static_cast<CQVSPaneInst*>(node); }

void CQVSPaneCtrl::OnInitSkin() {
  CQVSCtrlBase::OnInitSkin();
  if (m_pInstance == nullptr || m_pContainer != nullptr) return;
  m_pContainer = AddItemContainer({{L"layout", L"verttb"}, {L"space", L"0"}}, {{L"disparea", L"client"}});
  SetContentInstance(m_pContainer);
  if (CQVSPaneCtrlInfo* info = PaneSkin()) {
    for (CQVListNode* n = info->m_panes.GetHead(); n != nullptr; n = n->GetNext())
      AddPane(static_cast<CQVSPaneInfo*>(n));
  }
}

int CQVSPaneCtrl::OnPxyUnskin(BOOL unskinChildren) {
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSPaneCtrl::OnPxyUnskin", __LINE__,
                 L"CQVSPaneCtrl::OnPxyUnskin\n");
  RemoveAllPanes();
  SetContentInstance(nullptr);
  m_pContainer = nullptr;
  return CQVSCtrlBase::OnPxyUnskin(unskinChildren);
}

int CQVSPaneCtrl::OnPxyDestroy() {
  RemoveAllPanes();
  return CQVSCtrlBase::OnPxyDestroy();
}

int CQVSPaneCtrl::FreeSkinInst() {
  // The container and the panes go with the instance tree.
  UnlinkPanes();
  SetContentInstance(nullptr);
  m_pContainer = nullptr;
  return CQVSCtrlBase::FreeSkinInst();
}

void CQVSPaneCtrl::UnlinkPanes() {
  while (CQVListNode* node = m_panes.GetHead()) {
    m_panes.Remove(node);
    PaneOf(node)->ForgetOwner();
  }
  m_pPressed = nullptr;
}
