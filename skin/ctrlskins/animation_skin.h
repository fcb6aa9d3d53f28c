// The animation kind: an animation control's start and cycle switches, frame
// size, delay and frame count, held by the control info itself (the kind has
// no control element).
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/skin_values.h"

constexpr UINT kQvsTypeAnimationRoot = 47;
constexpr UINT kQvsTypeAnimation = 48;

class CQVSAnimation : public CQVSCtrl {
 public:
  CQVSAnimation(UINT type, DWORD objId, CQVSSet* set);
  CQVSAnimation(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"SysAnimate32"; }

  ULONGLONG m_ullAnimateBits = 0;
  int m_bStart = 1;        // 0x1
  int m_bCycle = 1;        // 0x2
  CQVSSizeValue m_width;   // 0x4, horizontal
  CQVSSizeValue m_height;  // 0x8, vertical
  int m_nDelayTime = 0;    // 0x10
  int m_nFrameCount = 0;   // 0x20
};

class CQVSAnimationRoot : public CQVSAnimation {
 public:
  CQVSAnimationRoot(DWORD objId, CQVSSet* set);
};
