// The slider control info and its root.
#include "skin/ctrlskins/slider_skin.h"

#include <new>

CQVSSlider::CQVSSlider(DWORD objId, CQVSSet* set) : CQVSSlider(kQvsTypeSlider, objId, set) {}

CQVSSlider::CQVSSlider(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType.Assign(L"slider");
}

void CQVSSlider::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSSlider*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullSliderBits = m_ullSliderBits;
  info->m_nOrient = m_nOrient;
}

CQVSObject* CQVSSlider::Clone(DWORD newObjId) {
  auto* clone = new (std::nothrow) CQVSSlider(m_nType, newObjId, m_pSet);
  if (clone != nullptr) CopyTo(clone);
  return clone;
}

CQVSSliderRoot::CQVSSliderRoot(DWORD objId, CQVSSet* set) : CQVSSlider(kQvsTypeSliderRoot, objId, set) {
  SetIdText(L"Slider");
  SetNameText(L"Slider");
}
