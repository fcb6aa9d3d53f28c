// The animation control info and its root.
#include "skin/ctrlskins/animation_skin.h"

#include <new>

CQVSAnimation::CQVSAnimation(DWORD objId, CQVSSet* set) : CQVSAnimation(kQvsTypeAnimation, objId, set) {}

CQVSAnimation::CQVSAnimation(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType.Assign(L"animate");
}

void CQVSAnimation::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSAnimation*>(target);
  if (info == nullptr || info == this) return;
  CQVSCtrl::CopyTo(info);
  info->m_ullAnimateBits = m_ullAnimateBits;
  info->m_bStart = m_bStart;
  info->m_bCycle = m_bCycle;
  info->m_width = m_width;
  info->m_height = m_height;
  info->m_nDelayTime = m_nDelayTime;
  info->m_nFrameCount = m_nFrameCount;
}

CQVSObject* CQVSAnimation::Clone(DWORD newObjId) {
  auto* clone = new (std::nothrow) CQVSAnimation(m_nType, newObjId, m_pSet);
  if (clone != nullptr) CopyTo(clone);
  return clone;
}

CQVSAnimationRoot::CQVSAnimationRoot(DWORD objId, CQVSSet* set)
    : CQVSAnimation(kQvsTypeAnimationRoot, objId, set) {
  SetIdText(L"Animation");
  SetNameText(L"Animation");
}
