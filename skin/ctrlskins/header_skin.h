// The header kind: the column header row of a report list. The header data
// shared by the info of a "headerctrl" window and the "header" control
// element: the size and template of a header item and predefined columns.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/kind_props.h"
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/model/prop_list.h"

// The header data's properties (skin/model/prop_list.h).
#define QVS_HEADER_PROPS(PROP)                          \
  PROP(L"itemwidth", 0, m_itemWidth, QVS_PT_HSIZE, 0)   \
  PROP(L"itemheight", 1, m_itemHeight, QVS_PT_VSIZE, 0) \
  PROP(L"itemtemplate", 2, m_strItemTemplate, VT_BSTR, 0)

QVS_PROP_BITS(QvsHeaderProp, QVS_HEADER_PROPS)

constexpr UINT kQvsTypeHeaderRoot = 60;
constexpr UINT kQvsTypeHeaderInfo = 61;
constexpr UINT kQvsTypeHeaderElm = 28;

class CQVSHeaderInfoData {
 public:
  CQVSHeaderInfoData();
  virtual ~CQVSHeaderInfoData();
  CQVSHeaderInfoData(const CQVSHeaderInfoData&) = delete;
  CQVSHeaderInfoData& operator=(const CQVSHeaderInfoData&) = delete;

  // Everything, the cached id included; the columns are appended as copies.
  void CopyTo(CQVSHeaderInfoData* target) const;
  // The fields whose bits are given, marked in the target (not the cached id);
  // then copies of every column, whatever the bits.
  void ApplySetProps(CQVSHeaderInfoData* target, ULONGLONG bits) const;
  // The rows of the info and the element alike.
  static const QvsPropTable& Table();

  ULONGLONG m_ullHeaderBits = 0;  // QvsHeaderProp
  CQVSSizeValue m_itemWidth;      // the controls use the scaled member, 32 by default
  CQVSSizeValue m_itemHeight;
  CQVString m_strItemTemplate;
  DWORD m_dwItemTemplateId = 0;  // resolved by the header control; 0 = not resolved
  CQVOwnedList2 m_columns;       // CQVSListViewColumn
};

class CQVSHeaderInfo : public CQVSKindInfo, public CQVSHeaderInfoData {
 public:
  CQVSHeaderInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSHeaderInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"SysHeader32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override { return Table(); }
};

class CQVSHeaderInfoRoot : public CQVSHeaderInfo {
 public:
  CQVSHeaderInfoRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementHeader : public CQVSKindElement, public CQVSHeaderInfoData {
 public:
  CQVSDrawElementHeader(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  // "window" when it is not empty, else "headerctrl" (its tag is "header").
  CQVString GetWindowName() const override;

 protected:
  const QvsPropTable& KindTable() const override { return Table(); }
};
