// The animation control info and its root.
#include "skin/ctrlskins/animation_skin.h"
#include "skin/ctrlskins/shared_text.h"

#include <memory>

// Sets up, copies and clones the settings of an animation control, which live in the control info
// itself. Both ways of creating one meet in the constructor that takes a type, and the root passes
// its own number there. Clone makes a fresh object and fills it through CopyTo.
CQVSAnimation::CQVSAnimation(DWORD objId, CQVSSet* set) : CQVSAnimation(kQvsTypeAnimation, objId, set) {}

CQVSAnimation::CQVSAnimation(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"animate">();
}

void CQVSAnimation::CopyTo(CQVSObject* target) {
  auto* info = dynamic_cast<CQVSAnimation*>(target);
  // A null target, one of another class or the object itself is left untouched.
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

std::unique_ptr<CQVSObject> CQVSAnimation::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSAnimation>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

CQVSAnimationRoot::CQVSAnimationRoot(DWORD objId, CQVSSet* set)
    : CQVSAnimation(kQvsTypeAnimationRoot, objId, set) {
  static const CQVString kId(L"Animation");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}
