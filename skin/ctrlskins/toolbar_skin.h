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
#include "skin/model/skin_values.h"

constexpr UINT kQvsTypeTabRoot = 84;
constexpr UINT kQvsTypeTabInfo = 85;
constexpr UINT kQvsTypeToolbarRoot = 86;
constexpr UINT kQvsTypeToolbarInfo = 87;
constexpr UINT kQvsTypeToolbarElm = 34;
constexpr UINT kQvsTypeTabElm = 35;
constexpr UINT kQvsTypeToolbarItemElm = 40;

class CQVSDrawElementToolbarItem;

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

  ULONGLONG m_ullBits = 0;
  DWORD m_dwNodePos = 0;
  CQVSSizeValue m_width;                                   // 0x400
  CQVSSizeValue m_height;                                  // 0x800
  int m_nType = QVS_TBI_PUSH;                              // 0x8000
  CQVString m_strId;                                       // 0x1
  CQVString m_strTemplate;                                 // 0x2
  CQVString m_strTextElement{QvsSharedText<L"text">()};    // 0x4
  CQVString m_strText;                                     // 0x8
  CQVString m_strIconElement{QvsSharedText<L"icon">()};    // 0x10
  CQVString m_strIcon;                                     // 0x20
  CQVString m_strSelectIcon;                               // 0x40
  CQVString m_strDisableIcon;                              // 0x80
  CQVString m_strCommand;                                  // 0x100
  CQVString m_strPopCmd;                                   // 0x10000
  CQVString m_strTooltip;                                  // 0x200
  CQVString m_strTabElement;                               // 0x1000
  CQVString m_strTabElementWnd;                            // 0x2000
  CQVString m_strTabElementWndless;                        // 0x4000
  CQVString m_strCloseElement{QvsSharedText<L"close">()};  // 0x20000
  int m_bSelect = 0;                                       // 0x40000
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

  ULONGLONG m_ullToolbarBits = 0;
  int m_nOrient = 0;                                     // 0x4, 0 "horz", 1 "vert"
  CQVSSizeValue m_itemWidth{0, 21};                      // 0x1; the default is only in the scaled member
  CQVSSizeValue m_itemHeight{0, 21};                     // 0x2
  CQVSSizeValue m_itemSpace;                             // 0x400
  int m_nArrowStyle = 0;                                 // 0x8
  CQVString m_strItemTemplate{QvsSharedText<L"btn">()};  // 0x10
  DWORD m_dwItemTemplateId = 0;                          // cache; 0 = not resolved
  CQVString m_strPopupItemTemplate{QvsSharedText<L"pushpopbtn">()};  // 0x20
  DWORD m_dwPopupItemTemplateId = 0;
  int m_bSingleSelection = 0;  // 0x40
  int m_bTabMode = 0;          // 0x200
  int m_bFloatArrow = 0;       // 0x80
  int m_bAutoHideArrow = 1;    // 0x100
  CQVOwnedList2 m_items;       // CQVSToolbarItemInfo, document order

 private:
  void CopyMembers(CQVSToolbarInfoData* target, ULONGLONG bits) const;
};

class CQVSTabInfoData {
 public:
  CQVSTabInfoData() = default;
  virtual ~CQVSTabInfoData() = default;

  void CopyTo(CQVSTabInfoData* target) const;
  void ApplySetProps(CQVSTabInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullTabBits = 0;     // 0x8 belongs to no property
  CQVSSizeValue m_marginLeft;     // 0x1
  CQVSSizeValue m_marginTop;      // 0x2
  CQVSSizeValue m_tabSpace;       // 0x4
  CQVSPosValue m_tabLeft;         // 0x10
  CQVSPosValue m_tabRight;        // 0x20
  CQVSPosValue m_tabTop;          // 0x40
  CQVSPosValue m_tabBottom;       // 0x80
  CQVString m_strTabAreaElement;  // 0x100
  CQVString m_strOnChange;        // 0x200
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

  ULONGLONG m_ullItemBits = 0;
  int m_nItemType = 0;                                     // 0x1
  CQVString m_strTextElement{QvsSharedText<L"text">()};    // 0x2
  CQVString m_strIconElement{QvsSharedText<L"icon">()};    // 0x4
  CQVString m_strIcon;                                     // 0x8
  CQVString m_strSelectIcon;                               // 0x10
  CQVString m_strDisableIcon;                              // 0x20
  CQVString m_strPopCmd;                                   // 0x200
  CQVString m_strTabElement;                               // 0x40
  CQVString m_strTabElementWnd;                            // 0x80
  CQVString m_strTabElementWndless;                        // 0x100
  CQVString m_strCloseElement{QvsSharedText<L"close">()};  // 0x400
  int m_bItemSelect = 0;                                   // 0x800

 private:
  static const QvsPropTable& ItemTable();
};
