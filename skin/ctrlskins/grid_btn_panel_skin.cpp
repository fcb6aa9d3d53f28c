// The grid button panel info, its template group look-up, and its root.
#include "skin/ctrlskins/grid_btn_panel_skin.h"

#include <memory>

#include "skin/ctrlskins/shared_text.h"
#include "skin/elements/draw_group.h"

namespace {

// Describes a button panel by the name of its template group and finds that group when asked.
// GetItemGroup searches by name and this type number, then keeps the object id for later calls.
// CopyTo carries name and id together, so a clone starts with whatever was already resolved.
constexpr UINT kGroupType = 39;

}  // namespace

CQVSGridBtnPanel::CQVSGridBtnPanel(DWORD objId, CQVSSet* set)
    : CQVSGridBtnPanel(kQvsTypeGridBtnPanel, objId, set) {}

CQVSGridBtnPanel::CQVSGridBtnPanel(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"qvgridbtnpanel">();
}

void CQVSGridBtnPanel::CopyTo(CQVSObject* target) {
  auto* panel = dynamic_cast<CQVSGridBtnPanel*>(target);
  if (panel == nullptr || panel == this) return;
  CQVSCtrl::CopyTo(panel);
  panel->m_ullPanelBits = m_ullPanelBits;
  panel->m_dwBtnTemplateId = m_dwBtnTemplateId;
  panel->m_strNewBtnTemp = m_strNewBtnTemp;
}

std::unique_ptr<CQVSObject> CQVSGridBtnPanel::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSGridBtnPanel>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

// A failed search leaves the id 0 and is repeated on the next call. A nonzero id is used without
// looking at m_strNewBtnTemp, so a changed name takes effect only after the id is set back to 0.
CQVSDrawElementGroup* CQVSGridBtnPanel::GetItemGroup() {
  if (m_pSet == nullptr) return nullptr;
  if (m_dwBtnTemplateId == 0) {
    // Searched among the elements of this info and its bases, never the windows.
    CQVSDrawElement* element = m_pSet->FindCtrlElement(this, m_strNewBtnTemp, kGroupType);
    m_dwBtnTemplateId = element != nullptr ? element->GetObjId() : 0;
  }
  if (m_dwBtnTemplateId == 0) return nullptr;
  // The id is looked up anew each time, and an object that is not a group gives null.
  return dynamic_cast<CQVSDrawElementGroup*>(m_pSet->FindObject(m_dwBtnTemplateId));
}

CQVSGridBtnPanelRoot::CQVSGridBtnPanelRoot(DWORD objId, CQVSSet* set)
    : CQVSGridBtnPanel(kQvsTypeGridBtnPanelRoot, objId, set) {
  static const CQVString kId(L"QVGridBtnPanel");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
