// The progress bar: the inset of the bar inside the control, its range,
// position and step. Its data is shared by the control info of a "progress"
// window and the progress element of an element tree; it is not inherited
// along "derive".
#pragma once

#include "skin/ctrlskins/kind_props.h"
#include "skin/model/prop_list.h"

// The progress data's properties (skin/model/prop_list.h). Only the top inset
// is vertical: the range, position and step scale like the left inset.
#define QVS_PROGRESS_PROPS(PROP)                        \
  PROP(L"leftpad", 0, m_leftPad, QVS_PT_HSIZE, 0)       \
  PROP(L"toppad", 1, m_topPad, QVS_PT_VSIZE, 0)         \
  PROP(L"rangelower", 2, m_rangeLower, QVS_PT_HSIZE, 1) \
  PROP(L"rangeupper", 3, m_rangeUpper, QVS_PT_HSIZE, 1) \
  PROP(L"pos", 4, m_pos, QVS_PT_HSIZE, 1)               \
  PROP(L"step", 5, m_step, QVS_PT_HSIZE, 0)

QVS_PROP_BITS(QvsProgressProp, QVS_PROGRESS_PROPS)

constexpr UINT kQvsTypeProgressRoot = 72;
constexpr UINT kQvsTypeProgressInfo = 73;
constexpr UINT kQvsTypeProgressElm = 33;

class CQVSProgressInfoData {
 public:
  CQVSProgressInfoData();

  void CopyTo(CQVSProgressInfoData* target) const;
  // The fields whose bits are given (both members), marked in the target.
  void ApplySetProps(CQVSProgressInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullProgressBits = 0;  // QvsProgressProp
  CQVSSizeValue m_leftPad;
  CQVSSizeValue m_topPad;
  CQVSSizeValue m_rangeLower;
  CQVSSizeValue m_rangeUpper;  // scaled 100 by default
  CQVSSizeValue m_pos;
  CQVSSizeValue m_step;  // scaled 1 by default
};

class CQVSProgress : public CQVSKindInfo, public CQVSProgressInfoData {
 public:
  CQVSProgress(UINT type, DWORD objId, CQVSSet* set);
  CQVSProgress(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"msctls_progress32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSProgressRoot : public CQVSProgress {
 public:
  CQVSProgressRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementProgress : public CQVSKindElement, public CQVSProgressInfoData {
 public:
  CQVSDrawElementProgress(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
