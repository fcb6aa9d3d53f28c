// The tool bar and tab kinds: the tool-bar data with its item definitions,
// the tab data, the infos of "toolbar" and "tabctrl" windows with their
// document roots, the tool bar and tab elements of an element tree, and the
// tool-bar item element, the template a button is drawn from.
#pragma once

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/item_props.h"
#include "skin/ctrlskins/kind_props.h"
#include "skin/ctrlskins/shared_text.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/elements/draw_group.h"
#include "skin/model/prop_list.h"
#include "skin/model/skin_values.h"

constexpr UINT kQvsTypeTabRoot = 84;
constexpr UINT kQvsTypeTabInfo = 85;
constexpr UINT kQvsTypeToolbarRoot = 86;
constexpr UINT kQvsTypeToolbarInfo = 87;
constexpr UINT kQvsTypeToolbarElm = 34;
constexpr UINT kQvsTypeTabElm = 35;
constexpr UINT kQvsTypeToolbarItemElm = 40;

class CQVSDrawElementToolbarItem;

// The tool-bar data's properties (skin/model/prop_list.h); the change index of
// each is its position. "itemspace" comes last, with readers and writers of
// its own.
#define QVS_TOOLBAR_PROPS(PROP)                                     \
  PROP(L"itemwidth", 0, m_itemWidth, QVS_PT_HSIZE, 0)               \
  PROP(L"itemheight", 1, m_itemHeight, QVS_PT_VSIZE, 1)             \
  PROP(L"orient", 2, m_nOrient, QVS_PT_ORIENT, 2)                   \
  PROP(L"arrowstyle", 3, m_nArrowStyle, QVS_PT_ARROWSTYLE, 3)       \
  PROP(L"itemtemplate", 4, m_strItemTemplate, VT_BSTR, 4)           \
  PROP(L"popupitemtemplate", 5, m_strPopupItemTemplate, VT_BSTR, 5) \
  PROP(L"singleselection", 6, m_bSingleSelection, VT_BOOL, 6)       \
  PROP(L"floatarrow", 7, m_bFloatArrow, VT_BOOL, 7)                 \
  PROP(L"autohidearrow", 8, m_bAutoHideArrow, VT_BOOL, 8)           \
  PROP(L"tabmode", 9, m_bTabMode, VT_BOOL, 9)
#define QVS_TOOLBAR_SPACE_PROP(PROP) PROP(L"itemspace", 10, m_itemSpace, VT_I4, 10)
#define QVS_TOOLBAR_DATA_PROPS(PROP) QVS_TOOLBAR_PROPS(PROP) QVS_TOOLBAR_SPACE_PROP(PROP)

QVS_PROP_BITS(QvsToolbarProp, QVS_TOOLBAR_DATA_PROPS)

// The tab data's properties; the change index of each is its position. Only
// the tab element knows "onchange" by name. Bit 3 belongs to no property.
#define QVS_TAB_PROPS(PROP)                             \
  PROP(L"marginleft", 0, m_marginLeft, QVS_PT_HSIZE, 0) \
  PROP(L"margintop", 1, m_marginTop, QVS_PT_VSIZE, 1)   \
  PROP(L"tabspace", 2, m_tabSpace, QVS_PT_HSIZE, 2)     \
  PROP(L"tableft", 4, m_tabLeft, QVS_PT_HPOS, 3)        \
  PROP(L"tabright", 5, m_tabRight, QVS_PT_HPOS, 4)      \
  PROP(L"tabtop", 6, m_tabTop, QVS_PT_VPOS, 5)          \
  PROP(L"tabbottom", 7, m_tabBottom, QVS_PT_VPOS, 6)    \
  PROP(L"tabareaelement", 8, m_strTabAreaElement, VT_BSTR, 7)
#define QVS_TAB_ELEMENT_PROPS(PROP) \
  QVS_TAB_PROPS(PROP)               \
  PROP(L"onchange", 9, m_strOnChange, VT_BSTR, 8)

QVS_PROP_BITS(QvsTabProp, QVS_TAB_ELEMENT_PROPS)

// The button template's properties, in its own set-bits word; the change
// index of each is its position.
#define QVS_TOOLBAR_ITEM_ELEMENT_PROPS(PROP)                        \
  PROP(L"type", 0, m_nItemType, VT_I4, 0)                           \
  PROP(L"textelement", 1, m_strTextElement, VT_BSTR, 1)             \
  PROP(L"icon", 3, m_strIcon, VT_BSTR, 2)                           \
  PROP(L"selecticon", 4, m_strSelectIcon, VT_BSTR, 3)               \
  PROP(L"disableicon", 5, m_strDisableIcon, VT_BSTR, 4)             \
  PROP(L"iconelement", 2, m_strIconElement, VT_BSTR, 5)             \
  PROP(L"popcmd", 9, m_strPopCmd, VT_BSTR, 6)                       \
  PROP(L"tabelement", 6, m_strTabElement, VT_BSTR, 7)               \
  PROP(L"tabelementwnd", 7, m_strTabElementWnd, VT_BSTR, 8)         \
  PROP(L"tabelementwndless", 8, m_strTabElementWndless, VT_BSTR, 9) \
  PROP(L"closeelement", 10, m_strCloseElement, VT_BSTR, 10)         \
  PROP(L"select", 11, m_bItemSelect, VT_BOOL, 11)

QVS_PROP_BITS(QvsToolbarItemElementProp, QVS_TOOLBAR_ITEM_ELEMENT_PROPS)

// Tool-bar item "type" values.
enum QvsToolbarItemType : int { QVS_TBI_PUSH = 0, QVS_TBI_PUSHPOP = 1, QVS_TBI_SEPARATOR = 2 };

// One button of a tool bar.
class CQVSToolbarItemInfo : public CQVListNode {
 public:
  CQVSToolbarItemInfo() = default;
  // A copy has no document position.
  CQVSToolbarItemInfo(const CQVSToolbarItemInfo& other) : CQVListNode() { other.CopyTo(this); }

  // Every member but the document position (a copy has none).
  void CopyTo(CQVSToolbarItemInfo* target) const;
  // Copies the set appearance members into a button template and marks them there.
  void ApplyTo(CQVSDrawElementToolbarItem* target) const;

  ULONGLONG m_ullBits = 0;  // QvsToolbarItemProp
  DWORD m_dwNodePos = 0;
  CQVSSizeValue m_width;
  CQVSSizeValue m_height;
  int m_nType = QVS_TBI_PUSH;
  CQVString m_strId;
  CQVString m_strTemplate;
  CQVString m_strTextElement{QvsSharedText<L"text">()};
  CQVString m_strText;
  CQVString m_strIconElement{QvsSharedText<L"icon">()};
  CQVString m_strIcon;
  CQVString m_strSelectIcon;
  CQVString m_strDisableIcon;
  CQVString m_strCommand;
  CQVString m_strPopCmd;
  CQVString m_strTooltip;
  CQVString m_strTabElement;
  CQVString m_strTabElementWnd;
  CQVString m_strTabElementWndless;
  CQVString m_strCloseElement{QvsSharedText<L"close">()};
  int m_bSelect = 0;
};

class CQVSToolbarInfoData {
 public:
  CQVSToolbarInfoData();
  virtual ~CQVSToolbarInfoData();
  CQVSToolbarInfoData(const CQVSToolbarInfoData&) = delete;
  CQVSToolbarInfoData& operator=(const CQVSToolbarInfoData&) = delete;

  // Every member, then a copy of every item appended to the target's.
  void CopyTo(CQVSToolbarInfoData* target) const;
  // The members whose bits are given, marked in the target; then every item appended.
  void ApplySetProps(CQVSToolbarInfoData* target, ULONGLONG bits) const;
  // Inheritance: the members set here and not in the target, but never
  // "itemspace"; then every item appended after the target's own.
  void InheritSetProps(CQVSToolbarInfoData* target) const;

  ULONGLONG m_ullToolbarBits = 0;    // QvsToolbarProp
  int m_nOrient = 0;                 // 0 "horz", 1 "vert"
  CQVSSizeValue m_itemWidth{0, 21};  // the default is only in the scaled member
  CQVSSizeValue m_itemHeight{0, 21};
  CQVSSizeValue m_itemSpace;
  int m_nArrowStyle = 0;
  CQVString m_strItemTemplate{QvsSharedText<L"btn">()};
  DWORD m_dwItemTemplateId = 0;  // cache; 0 = not resolved
  CQVString m_strPopupItemTemplate{QvsSharedText<L"pushpopbtn">()};
  DWORD m_dwPopupItemTemplateId = 0;
  int m_bSingleSelection = 0;
  int m_bTabMode = 0;
  int m_bFloatArrow = 0;
  int m_bAutoHideArrow = 1;
  CQVOwnedList2 m_items;  // CQVSToolbarItemInfo, document order

 private:
  void CopyMembers(CQVSToolbarInfoData* target, ULONGLONG bits) const;
};

class CQVSTabInfoData {
 public:
  CQVSTabInfoData() = default;
  virtual ~CQVSTabInfoData() = default;

  void CopyTo(CQVSTabInfoData* target) const;
  void ApplySetProps(CQVSTabInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullTabBits = 0;  // QvsTabProp
  CQVSSizeValue m_marginLeft;
  CQVSSizeValue m_marginTop;
  CQVSSizeValue m_tabSpace;
  CQVSPosValue m_tabLeft;
  CQVSPosValue m_tabRight;
  CQVSPosValue m_tabTop;
  CQVSPosValue m_tabBottom;
  CQVString m_strTabAreaElement;
  CQVString m_strOnChange;
};

class CQVSToolbarInfo : public CQVSKindInfo, public CQVSToolbarInfoData {
 public:
  CQVSToolbarInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSToolbarInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  void InheritTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"toolbarwindow32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

  // The object id of the button template for an item type (1: the popup
  // template), looked up along "derive" and cached where found; 0 for none.
  DWORD FindItemTemplateId(int kind);

  static const QvsPropTable& ToolbarTable();

 protected:
  virtual std::unique_ptr<CQVSToolbarInfo> NewSame(DWORD objId) const;
  const QvsPropTable& KindTable() const override { return ToolbarTable(); }
};

class CQVSToolbarRoot : public CQVSToolbarInfo {
 public:
  CQVSToolbarRoot(DWORD objId, CQVSSet* set);
};

class CQVSTabInfo : public CQVSToolbarInfo, public CQVSTabInfoData {
 public:
  CQVSTabInfo(UINT type, DWORD objId, CQVSSet* set);
  CQVSTabInfo(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override;
  int QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override;
  const wchar_t* GetWindowClassName() override { return L"SysTabControl32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;

  DWORD m_dwTabInfoPos = 0;  // document position of "tabinfo"; 0 when none

 protected:
  std::unique_ptr<CQVSToolbarInfo> NewSame(DWORD objId) const override;
};

class CQVSTabCtrlRoot : public CQVSTabInfo {
 public:
  CQVSTabCtrlRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementToolbar : public CQVSKindElement, public CQVSToolbarInfoData {
 public:
  CQVSDrawElementToolbar(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

  static const QvsPropTable& ToolbarTable();

 protected:
  CQVSDrawElementToolbar(UINT type, DWORD objId, CQVSSet* set, const CQVString& tagName);
  virtual std::unique_ptr<CQVSDrawElementToolbar> NewSame(DWORD objId) const;
  const QvsPropTable& KindTable() const override { return ToolbarTable(); }
};

class CQVSDrawElementTab : public CQVSDrawElementToolbar, public CQVSTabInfoData {
 public:
  CQVSDrawElementTab(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  QVS_DECLARE_PROP_OVERRIDES()

 protected:
  std::unique_ptr<CQVSDrawElementToolbar> NewSame(DWORD objId) const override;
};

// The template a tool-bar button is drawn from: a group with the item's
// appearance members.
class CQVSDrawElementToolbarItem : public CQVSDrawElementGroup {
 public:
  CQVSDrawElementToolbarItem(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  QVS_DECLARE_PROP_OVERRIDES()

  ULONGLONG m_ullItemBits = 0;  // QvsToolbarItemElementProp
  int m_nItemType = 0;
  CQVString m_strTextElement{QvsSharedText<L"text">()};
  CQVString m_strIconElement{QvsSharedText<L"icon">()};
  CQVString m_strIcon;
  CQVString m_strSelectIcon;
  CQVString m_strDisableIcon;
  CQVString m_strPopCmd;
  CQVString m_strTabElement;
  CQVString m_strTabElementWnd;
  CQVString m_strTabElementWndless;
  CQVString m_strCloseElement{QvsSharedText<L"close">()};
  int m_bItemSelect = 0;

 private:
  static const QvsPropTable& ItemTable();
};
