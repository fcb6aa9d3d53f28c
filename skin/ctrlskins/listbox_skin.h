// The list box kind: a vertical list of items built from a template element.
// The list-box data shared by the info of a "listbox" or "combolistbox" window
// (also the drop-down list of a combo box) and the list box control element;
// its items are list view items without cells.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/kind_props.h"
#include "skin/ctrlskins/listview_skin_items.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/model/prop_list.h"

// The list-box data's properties (skin/model/prop_list.h).
#define QVS_LISTBOX_PROPS(PROP)                           \
  PROP(L"itemwidth", 0, m_itemWidth, QVS_PT_HSIZE, 0)     \
  PROP(L"itemheight", 1, m_itemHeight, QVS_PT_VSIZE, 0)   \
  PROP(L"itemtemplate", 2, m_strItemTemplate, VT_BSTR, 0) \
  PROP(L"singleselection", 3, m_bSingleSelection, VT_BOOL, 0)

QVS_PROP_BITS(QvsListBoxProp, QVS_LISTBOX_PROPS)

constexpr UINT kQvsTypeListBoxRoot = 66;
constexpr UINT kQvsTypeListBoxInfo = 67;
constexpr UINT kQvsTypeListBoxElm = 30;

class CQVSListBoxInfoData {
 public:
  CQVSListBoxInfoData();
  virtual ~CQVSListBoxInfoData();
  CQVSListBoxInfoData(const CQVSListBoxInfoData&) = delete;
  CQVSListBoxInfoData& operator=(const CQVSListBoxInfoData&) = delete;

  // Everything, the cached id included; the items are appended as copies.
  void CopyTo(CQVSListBoxInfoData* target) const;
  // The fields whose bits are given, marked in the target (not the cached id);
  // then copies of every item, whatever the bits.
  void ApplySetProps(CQVSListBoxInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullListBoxBits = 0;  // QvsListBoxProp
  CQVSSizeValue m_itemWidth;       // the controls use the scaled member, 32 by default
  CQVSSizeValue m_itemHeight;
  CQVString m_strItemTemplate;
  DWORD m_dwItemTemplateId = 0;  // resolved by the list box; 0 = not resolved
  int m_bSingleSelection = 1;
  CQVOwnedList2 m_items;  // CQVSListViewItemInfo
};

// Answers none of its data by name: every name is the base control's.
class CQVSListBoxInfo : public CQVSCtrl, public CQVSListBoxInfoData {
 public:
  CQVSListBoxInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSListBoxInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"ListBox"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;
};

class CQVSListBoxRoot : public CQVSListBoxInfo {
 public:
  CQVSListBoxRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementListBox : public CQVSKindElement, public CQVSListBoxInfoData {
 public:
  CQVSDrawElementListBox(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override;
};
