// The progress bar: the inset of the bar inside the control, its range,
// position and step. Its data is shared by the control info of a "progress"
// window and the progress element of an element tree; it is not inherited
// along "derive".
#pragma once

#include "skin/ctrlskins/kind_props.h"

constexpr UINT kQvsTypeProgressRoot = 72;
constexpr UINT kQvsTypeProgressInfo = 73;
constexpr UINT kQvsTypeProgressElm = 33;

class CQVSProgressInfoData {
 public:
  CQVSProgressInfoData();

  void CopyTo(CQVSProgressInfoData* target) const;
  // The fields whose bits are given (both members), marked in the target.
  void ApplySetProps(CQVSProgressInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullProgressBits = 0;  // 0x1 leftpad, 0x2 toppad, 0x4 rangelower, 0x8 rangeupper,
                                    // 0x10 pos, 0x20 step
  // Every value is scaled, the range, position and step horizontally like the left inset.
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
