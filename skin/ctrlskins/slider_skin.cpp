// The slider control info and its root.
#include "skin/ctrlskins/slider_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

// Builds, copies and clones the control info that holds a slider's orientation. Clone passes on
// the type number, 79 or the root's 78, and leaves the rest to CopyTo.
CQVSSlider::CQVSSlider(DWORD objId, CQVSSet* set) : CQVSSlider(kQvsTypeSlider, objId, set) {}

CQVSSlider::CQVSSlider(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"slider">();
}

// The marks are copied with the value, so an orientation that was never set stays unset in the
// copy.
void CQVSSlider::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSSlider*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullSliderBits = m_ullSliderBits;
  info->m_nOrient = m_nOrient;
}

std::unique_ptr<CQVSObject> CQVSSlider::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSSlider>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

CQVSSliderRoot::CQVSSliderRoot(DWORD objId, CQVSSet* set) : CQVSSlider(kQvsTypeSliderRoot, objId, set) {
  static const CQVString kId(L"Slider");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
