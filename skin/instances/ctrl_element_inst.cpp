// The control element instance: finding, creating and skinning its control,
// what it holds, its text and the changes it hands on. Placement and
// visibility are in ctrl_element_place.cpp.
#include "skin/instances/ctrl_element_inst.h"

#include "skin/elements/draw_ctrl.h"
#include "skin/script/disp_object.h"
#include "skin/toolkit/skin_log.h"
#include "skin/window/wnd_data.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_panel.h"
#include "skin/window/wndless.h"
#include "skin/window/wnd_pxy.h"
#include "skin/instances/ctrl_inst.h"

CQVSDrawElementCtrlInst::CQVSDrawElementCtrlInst(CQVSDrawElement* definition, CQVSCtrl* controlDefinition,
                                                 CQVSCtrlInst* ctrl)
    : CQVSDrawElementInst(definition, controlDefinition, ctrl) {}

CQVSDrawElementCtrlInst::~CQVSDrawElementCtrlInst() { DropCtrl(); }

// Null when the definition is not a control element, so callers have to test the result, as
// LookupCtrl does.
CQVSDrawElementCtrl* CQVSDrawElementCtrlInst::CtrlDef() const {
  return dynamic_cast<CQVSDrawElementCtrl*>(m_pDef);
}

int CQVSDrawElementCtrlInst::CreateDispatch() {
  // Made on the first request and kept, so later calls find the same object.
  if (m_pDisp == nullptr) m_pDisp = new CQVSDispElementCtrlInst(this);
  return QVS_OK;
}

void CQVSDrawElementCtrlInst::ApplyChange(const QVSINSTCHANGE& change) { CQVSDrawElementInst::ApplyChange(change); }

const wchar_t* CQVSDrawElementCtrlInst::GetText(CQVString* out, const wchar_t* path) {
  return CQVSDrawElementInst::GetText(out, path);
}

int CQVSDrawElementCtrlInst::SetText(const wchar_t* /*text*/, const wchar_t* /*path*/, int /*hint*/) {
  return QVS_E_NOTSUPPORTED;
}

int CQVSDrawElementCtrlInst::Draw(CQVSWndPxy* /*proxy*/, HDC /*dc*/, const RECT* /*rect*/, DWORD /*stamp*/,
                                  const RECT* /*clip*/) {
  return 1;
}

int CQVSDrawElementCtrlInst::AttachCtrlPxy(CQVSWndPxy* proxy) {
  return proxy != nullptr ? proxy->CopySkinInfoTo(m_pDef) : 0;
}

void CQVSDrawElementCtrlInst::OnCtrlPxyDestroy(CQVSWndPxy* proxy) {
  // Forgets the windowless control when it is the one going away; without this GetCtrlPxy would
  // return a dead pointer. The comparison keeps a notice about another proxy from dropping a
  // control that still lives.
  if (proxy != nullptr && proxy == m_pWndless) m_pWndless = nullptr;
}

int CQVSDrawElementCtrlInst::InitCtrl() { return QVS_E_NOTSUPPORTED; }

HWND CQVSDrawElementCtrlInst::GetCtrlWindow() {
  if (m_hWnd == nullptr && m_pWndless == nullptr) InitCtrl();
  // Null for a windowless control too, so a null result does not by itself mean that the element
  // has no control.
  return m_hWnd;
}

int CQVSDrawElementCtrlInst::SetCtrlWindow(HWND /*hwnd*/) { return QVS_E_NOTSUPPORTED; }

int CQVSDrawElementCtrlInst::SetCtrlWndless(CQVSWndless* /*control*/) { return QVS_E_NOTSUPPORTED; }

CQVSWndPxy* CQVSDrawElementCtrlInst::GetCtrlPxy() {
  // A windowless control is its own proxy. For a window the proxy is looked up by handle on each
  // call and not kept here, so it cannot go stale in this object.
  if (m_pWndless != nullptr) return m_pWndless;
  return m_hWnd != nullptr ? g_qvsWndMang.FindPxy(m_hWnd) : nullptr;
}

CQVSWndData* CQVSDrawElementCtrlInst::GetCtrlSkinData() { return nullptr; }

// Finds an existing control below the host proxy and keeps it in m_hWnd or m_pWndless. Once either
// is set the answer is TRUE without another search, until DropCtrl clears them. A failed search
// stores nothing, so a later call tries again.
BOOL CQVSDrawElementCtrlInst::LookupCtrl() {
  if (m_hWnd != nullptr || m_pWndless != nullptr) return TRUE;
  CQVSDrawElementCtrl* def = CtrlDef();
  CQVSWndPxy* host = m_pCtrl != nullptr ? m_pCtrl->GetProxy() : nullptr;
  if (def == nullptr || host == nullptr) return FALSE;
  if (def->m_bWndless) {
    CQVSWndPanel* panel = host->GetPanel();
    // Windowless controls are searched by name in the host's panel. A definition without a name is
    // not searched for, and the result is then FALSE.
    if (panel != nullptr && !def->m_strText.IsEmpty()) m_pWndless = panel->FindWndlessByName(def->m_strText, TRUE);
  } else {
    // A control that the element is to create is matched by its id alone, hence the null name; an
    // existing one has to match both the text and the id.
    m_hWnd = host->FindChildWindow(def->m_bCreate ? nullptr : def->m_strText.GetString(), def->m_nWndId);
  }
  return m_hWnd != nullptr || m_pWndless != nullptr;
}

// Forgets the control without destroying a window or deleting a windowless object. The next
// LookupCtrl then searches afresh.
void CQVSDrawElementCtrlInst::DropCtrl() {
  m_hWnd = nullptr;
  m_pWndless = nullptr;
  m_bCreated = FALSE;
}

CQVSDrawElementButtonInst::~CQVSDrawElementButtonInst() = default;
CQVSDrawElementEditCtrlInst::~CQVSDrawElementEditCtrlInst() = default;
CQVSDrawElementComboboxInst::~CQVSDrawElementComboboxInst() = default;
CQVSDrawElementGridInst::~CQVSDrawElementGridInst() = default;
CQVSDrawElementHeaderInst::~CQVSDrawElementHeaderInst() = default;
CQVSDrawElementListViewInst::~CQVSDrawElementListViewInst() = default;
CQVSDrawElementListBoxInst::~CQVSDrawElementListBoxInst() = default;
CQVSDrawElementCalendarInst::~CQVSDrawElementCalendarInst() = default;
CQVSDrawElementPanelInst::~CQVSDrawElementPanelInst() = default;
CQVSDrawElementProgressInst::~CQVSDrawElementProgressInst() = default;
CQVSDrawElementToolbarInst::~CQVSDrawElementToolbarInst() = default;
CQVSDrawElementTrayInst::~CQVSDrawElementTrayInst() = default;
CQVSDrawElementTreeInst::~CQVSDrawElementTreeInst() = default;
CQVSDrawElementSplitterInst::~CQVSDrawElementSplitterInst() = default;
CQVSDrawElementTabInst::~CQVSDrawElementTabInst() = default;
