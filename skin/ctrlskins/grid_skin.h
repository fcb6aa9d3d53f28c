// The grid: items built from a template element, laid out in rows and columns.
// Its data is shared by the control info of a "grid" window and the grid
// element of an element tree; the items describe the grid's fixed items.
#pragma once

#include "skin/ctrlskins/command_item.h"
#include "skin/ctrlskins/kind_props.h"
#include "skin/model/prop_list.h"
#include "skin/toolkit/qv_list.h"

constexpr UINT kQvsTypeGridRoot = 58;
constexpr UINT kQvsTypeGridInfo = 59;
constexpr UINT kQvsTypeGridElm = 27;

// The grid data's properties (skin/model/prop_list.h).
#define QVS_GRID_PROPS(PROP)                              \
  PROP(L"itemwidth", 0, m_itemWidth, QVS_PT_HSIZE, 0)     \
  PROP(L"itemheight", 1, m_itemHeight, QVS_PT_VSIZE, 0)   \
  PROP(L"columns", 2, m_nColumns, VT_I4, 0)               \
  PROP(L"rows", 3, m_nRows, VT_I4, 0)                     \
  PROP(L"columnspace", 4, m_columnSpace, QVS_PT_HSIZE, 0) \
  PROP(L"rowspace", 5, m_rowSpace, QVS_PT_VSIZE, 0)       \
  PROP(L"itemtemplate", 6, m_strItemTemplate, VT_BSTR, 0)

QVS_PROP_BITS(QvsGridProp, QVS_GRID_PROPS)

class CQVSGridItemInfo : public CQVListNode, public QvsCommandItemFields {
 public:
  CQVSGridItemInfo() = default;
  // Every field but the document position.
  CQVSGridItemInfo(const CQVSGridItemInfo& other);
  CQVSGridItemInfo& operator=(const CQVSGridItemInfo&) = delete;

  DWORD m_dwPos = 0;  // document position of its "griditem"; 0 for copies
};

class CQVSGridInfoData {
 public:
  CQVSGridInfoData();
  virtual ~CQVSGridInfoData();
  CQVSGridInfoData(const CQVSGridInfoData&) = delete;
  CQVSGridInfoData& operator=(const CQVSGridInfoData&) = delete;

  // Every field, then copies of the items appended to the target's.
  void CopyTo(CQVSGridInfoData* target) const;
  // The fields whose bits are given (marked there), then copies of every item.
  void ApplySetProps(CQVSGridInfoData* target, ULONGLONG bits) const;
  // The fields whose bits are given, marked in the target; no items.
  void CopySetFields(CQVSGridInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullGridBits = 0;  // QvsGridProp
  int m_nColumns = 0;
  int m_nRows = 0;
  CQVSSizeValue m_itemWidth;   // scaled 32 by default
  CQVSSizeValue m_itemHeight;  // scaled 32 by default
  CQVSSizeValue m_columnSpace;
  CQVSSizeValue m_rowSpace;
  CQVString m_strItemTemplate;
  DWORD m_dwItemTemplateId = 0;  // cached by the grid window; travels with "itemtemplate"
  CQVOwnedList2 m_items;         // CQVSGridItemInfo, document order
};

class CQVSGridInfo : public CQVSKindInfo, public CQVSGridInfoData {
 public:
  CQVSGridInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSGridInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  // Item size, counts and template; not the spacing nor the items.
  void InheritTo(CQVSObject* target) override;
  const wchar_t* GetWindowClassName() override { return L"QVS_GRID"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override;
};

class CQVSGridInfoRoot : public CQVSGridInfo {
 public:
  CQVSGridInfoRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementGrid : public CQVSKindElement, public CQVSGridInfoData {
 public:
  CQVSDrawElementGrid(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
  // The element's own six rows cannot be removed or marked through a grid.
  bool MarksCtrlElementRows() const override { return false; }
};
