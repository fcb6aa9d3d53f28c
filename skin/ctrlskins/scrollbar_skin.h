// The scroll-bar kind: the sizes of a skinned scroll bar, held by the control
// info itself; a control info's "scrollbar" names one of these.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/model/skin_values.h"

constexpr UINT kQvsTypeScrollBarRoot = 75;
constexpr UINT kQvsTypeScrollBar = 76;

class CQVSScrollBar : public CQVSCtrl {
 public:
  CQVSScrollBar(UINT type, DWORD objId, CQVSSet* set);
  CQVSScrollBar(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"ScrollBar"; }

  ULONGLONG m_ullScrollBits = 0;
  CQVSSizeValue m_width;       // 0x1, horizontal
  CQVSSizeValue m_height;      // 0x2, vertical
  CQVSSizeValue m_interval;    // 0x4, horizontal
  CQVSSizeValue m_splitWidth;  // 0x8, horizontal
};

class CQVSScrollBarRoot : public CQVSScrollBar {
 public:
  CQVSScrollBarRoot(DWORD objId, CQVSSet* set);
};
