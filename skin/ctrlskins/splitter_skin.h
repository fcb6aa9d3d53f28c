// The splitter: a bar between two panes, with its direction and the minimum
// size of each side. Its data is shared by the control info of a "splitter"
// window and the splitter element of an element tree.
#pragma once

#include "skin/ctrlskins/kind_props.h"
#include "skin/model/prop_list.h"

// The splitter data's properties (skin/model/prop_list.h).
#define QVS_SPLITTER_PROPS(PROP)                  \
  PROP(L"orient", 0, m_nOrient, QVS_PT_ORIENT, 0) \
  PROP(L"leftmin", 1, m_leftMin, QVS_PT_HSIZE, 0) \
  PROP(L"rightmin", 2, m_rightMin, QVS_PT_HSIZE, 0)

QVS_PROP_BITS(QvsSplitterProp, QVS_SPLITTER_PROPS)

constexpr UINT kQvsTypeSplitterRoot = 80;
constexpr UINT kQvsTypeSplitterInfo = 81;
constexpr UINT kQvsTypeSplitterElm = 38;

class CQVSSplitterInfoData {
 public:
  CQVSSplitterInfoData();

  void CopyTo(CQVSSplitterInfoData* target) const;
  // The fields whose bits are given, marked in the target.
  void ApplySetProps(CQVSSplitterInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullSplitterBits = 0;  // QvsSplitterProp
  int m_nOrient = 0;                // 0 "horz", 1 "vert"
  // Both minimums use the horizontal scale whatever the orientation; scaled -1 by default.
  CQVSSizeValue m_leftMin;
  CQVSSizeValue m_rightMin;
};

class CQVSSplitterInfo : public CQVSKindInfo, public CQVSSplitterInfoData {
 public:
  CQVSSplitterInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSSplitterInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  void InheritTo(CQVSObject* target) override;
  const wchar_t* GetWindowClassName() override { return L"QVS_SPLITTER"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override;
  // The splitter's queries are the base control's.
  bool QueriesKindRows() const override { return false; }
};

class CQVSSplitterRoot : public CQVSSplitterInfo {
 public:
  CQVSSplitterRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementSplitter : public CQVSKindElement, public CQVSSplitterInfoData {
 public:
  CQVSDrawElementSplitter(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
