// The pane: its name, the look of its parts and its content part.
#include "skin/windowed/panes/pane_wnd_pane.h"

#include "skin/elements/draw_element.h"
#include "skin/windowed/panes/pane_wnd.h"

CQVSPaneInst::CQVSPaneInst(CQVSPaneCtrl* owner, const wchar_t* id, CQVSDrawElement* paneTemplate,
                           CQVSCtrl* controlDefinition, CQVSCtrlInst* ctrl, CQVSObject* itemSkin)
    : CQVSDrawElementGroupInst(paneTemplate, controlDefinition, ctrl, itemSkin), m_pOwner(owner) {
  // A null or empty id leaves the definition with the name it already has.
  if (id != nullptr && *id != L'\0' && m_pDef != nullptr) m_pDef->SetNameText(id);
}

CQVSPaneInst::~CQVSPaneInst() {
  // GetOwner() is the list the node sits in, m_pOwner the control. A pane already unlinked, or
  // told to forget its control, skips the call.
  if (m_pOwner != nullptr && GetOwner() != nullptr) m_pOwner->RemovePane(this);
}

BOOL CQVSPaneInst::SetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                 const RECT* within) {
  // Both bits are cleared first, so a bit passed by the caller cannot leave the parts with both
  // looks at once.
  mouseState &= ~(QVS_MS_EXPANDED | QVS_MS_COLLAPSED);
  mouseState |= m_bExpanded ? QVS_MS_EXPANDED : QVS_MS_COLLAPSED;
  return CQVSDrawElementGroupInst::SetMouseState(proxy, mouseState, x, y, update, within);
}

void CQVSPaneInst::ShowContent(BOOL visible) {
  // A pane that names no content element uses the part called "content".
  const wchar_t* part = m_strContentElement.IsEmpty() ? L"content" : m_strContentElement.GetString();
  SetVisible(visible, part, 0);
}
