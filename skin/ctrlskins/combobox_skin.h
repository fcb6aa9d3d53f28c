// The combo box kind: a drop-down selector. The combo data shared by the info
// of a "combobox" window and the combo box control element (edit part, sort
// order, arrow and list sizes, the control infos of its edit part and list,
// predefined entries), the info, its document root, and the element, which
// picks its control info by its combo type.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/kind_props.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/model/prop_list.h"
#include "skin/model/skin_values.h"
#include "skin/toolkit/qv_list.h"

constexpr UINT kQvsTypeComboboxRoot = 51;
constexpr UINT kQvsTypeComboboxInfo = 52;
constexpr UINT kQvsTypeComboboxElm = 26;

// "combotype" values: 0 with an edit part, 1 without.
enum QvsComboType : int { QVS_COMBO_DROPLIST = 0, QVS_COMBO_DROPDOWNLIST = 1 };

// The combo data's properties (skin/model/prop_list.h). "sort" has no shared
// reader or writer: by name it answers 19 and stays as loaded.
#define QVS_COMBOBOX_PROPS(PROP)                           \
  PROP(L"combotype", 0, m_nComboType, QVS_PT_COMBOTYPE, 0) \
  PROP(L"sort", 1, m_nSort, QVS_PT_COMBOSORT, 1)           \
  PROP(L"arrowwidth", 2, m_arrowWidth, QVS_PT_HSIZE, 1)    \
  PROP(L"edit", 3, m_strEdit, VT_BSTR, 0)                  \
  PROP(L"listwidth", 4, m_listWidth, QVS_PT_HSIZE, 1)      \
  PROP(L"listheight", 5, m_listHeight, QVS_PT_VSIZE, 1)    \
  PROP(L"autolistwidth", 6, m_bAutoListWidth, VT_BOOL, 1)  \
  PROP(L"list", 7, m_strList, VT_BSTR, 0)

QVS_PROP_BITS(QvsComboboxProp, QVS_COMBOBOX_PROPS)

// One predefined entry; copies leave the element index 0.
class CQVSComboboxItemInfo : public CQVListNode {
 public:
  CQVSComboboxItemInfo() = default;
  CQVSComboboxItemInfo(const CQVSComboboxItemInfo& other) : CQVListNode() { other.CopyTo(this); }
  CQVSComboboxItemInfo& operator=(const CQVSComboboxItemInfo&) = delete;

  void CopyTo(CQVSComboboxItemInfo* target) const;

  ULONGLONG m_ullBits = 0;  // QvsComboboxItemProp
  DWORD m_dwIndex = 0;      // document position of its node
  CQVSSizeValue m_width;
  CQVSSizeValue m_height;
  CQVString m_strId;
  CQVString m_strTemplate;
  CQVString m_strTextElement;
  CQVString m_strText;
  CQVString m_strIconElement;
  CQVString m_strIcon;
};

class CQVSComboboxInfoData {
 public:
  CQVSComboboxInfoData();
  virtual ~CQVSComboboxInfoData();
  CQVSComboboxInfoData(const CQVSComboboxInfoData&) = delete;
  CQVSComboboxInfoData& operator=(const CQVSComboboxInfoData&) = delete;

  // Everything; the items are appended as copies.
  void CopyTo(CQVSComboboxInfoData* target) const;
  // The fields whose bits are given, marked in the target; then copies of
  // every item, whatever the bits.
  void ApplySetProps(CQVSComboboxInfoData* target, ULONGLONG bits) const;
  // The rows of the info and the element alike.
  static const QvsPropTable& Table();

  ULONGLONG m_ullComboBits = 0;  // QvsComboboxProp
  CQVSSizeValue m_arrowWidth;    // the control uses the scaled member, 24 by default
  CQVSSizeValue m_listWidth;
  CQVSSizeValue m_listHeight;
  int m_bAutoListWidth = 0;
  int m_nSort = 0;  // 0 "none", 1 "asc", 2 "desc"; set only by loading and applying
  int m_nComboType = QVS_COMBO_DROPLIST;
  CQVString m_strEdit{QvsSharedText<L"comboedit">()};     // control info of the edit part
  CQVString m_strList{QvsSharedText<L"combolistbox">()};  // list-box control info of the drop-down list
  CQVOwnedList2 m_items;                                  // CQVSComboboxItemInfo
};

class CQVSComboboxInfo : public CQVSKindInfo, public CQVSComboboxInfoData {
 public:
  CQVSComboboxInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSComboboxInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"ComboBox"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

 protected:
  const QvsPropTable& KindTable() const override { return Table(); }
};

class CQVSComboboxRoot : public CQVSComboboxInfo {
 public:
  CQVSComboboxRoot(DWORD objId, CQVSSet* set);
};

// Its tag follows its combo type ("comboboxdropdown" for 1, else "combobox"),
// and so does the control info it uses when "window" is empty.
class CQVSDrawElementCombobox : public CQVSKindElement, public CQVSComboboxInfoData {
 public:
  CQVSDrawElementCombobox(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override;
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override;
  CQVString GetWindowName() const override;
  // Stores the tag the combo type gives; loading and the writers call it.
  void UpdateTagName();

 protected:
  const QvsPropTable& KindTable() const override { return Table(); }
};
