// The slider (track bar) kind: its orientation, held by the control info itself.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"

constexpr UINT kQvsTypeSliderRoot = 78;
constexpr UINT kQvsTypeSlider = 79;

// "orient" values.
enum QvsSliderOrient : int { QVS_SLIDER_UNDEF = 0, QVS_SLIDER_HORZ = 1, QVS_SLIDER_VERT = 2 };

class CQVSSlider : public CQVSCtrl {
 public:
  CQVSSlider(UINT type, DWORD objId, CQVSSet* set);
  CQVSSlider(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"msctls_trackbar32"; }

  ULONGLONG m_ullSliderBits = 0;
  int m_nOrient = QVS_SLIDER_UNDEF;  // 0x1
};

class CQVSSliderRoot : public CQVSSlider {
 public:
  CQVSSliderRoot(DWORD objId, CQVSSet* set);
};
