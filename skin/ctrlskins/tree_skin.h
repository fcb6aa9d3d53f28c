// The tree kind: the tree data with its nested item definitions, the info of
// a "tree" window with its document root, and the tree element of an element
// tree.
#pragma once

#include "skin/ctrlskins/command_item.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/ctrlskins/kind_props.h"
#include "skin/elements/draw_ctrl.h"
#include "skin/model/prop_list.h"
#include "skin/model/skin_values.h"

// The tree data's properties (skin/model/prop_list.h), as the tree element's
// table has them.
#define QVS_TREE_PROPS(PROP)                            \
  PROP(L"itemheight", 0, m_itemHeight, QVS_PT_VSIZE, 0) \
  PROP(L"indent", 1, m_indent, QVS_PT_HSIZE, 1)         \
  PROP(L"clickexpand", 3, m_bClickExpand, VT_BOOL, 2)   \
  PROP(L"itemtemplate", 2, m_strItemTemplate, VT_BSTR, 3)

QVS_PROP_BITS(QvsTreeProp, QVS_TREE_PROPS)

constexpr UINT kQvsTypeTreeRoot = 90;
constexpr UINT kQvsTypeTreeInfo = 91;
constexpr UINT kQvsTypeTreeElm = 37;

// One item of a starting tree; it owns its child items.
class CQVSTreeItemInfo : public CQVListNode, public QvsCommandItemFields {
 public:
  CQVSTreeItemInfo() = default;
  // A deep copy without document position.
  CQVSTreeItemInfo(const CQVSTreeItemInfo& other) : CQVListNode() { other.CopyTo(this); }
  ~CQVSTreeItemInfo() override;

  // Every member but the document position; the target's children are
  // replaced by a deep copy of these.
  void CopyTo(CQVSTreeItemInfo* target) const;

  DWORD m_dwNodePos = 0;
  int m_bExpand = 0;         // 0x400: shows its sub-items once inserted ("expand")
  CQVOwnedList2 m_children;  // CQVSTreeItemInfo, document order
};

class CQVSTreeInfoData {
 public:
  CQVSTreeInfoData() = default;
  virtual ~CQVSTreeInfoData();
  CQVSTreeInfoData(const CQVSTreeInfoData&) = delete;
  CQVSTreeInfoData& operator=(const CQVSTreeInfoData&) = delete;

  // Every member, then a deep copy of every item appended to the target's.
  void CopyTo(CQVSTreeInfoData* target) const;
  // The members whose bits are given, marked in the target; then every item appended.
  void ApplySetProps(CQVSTreeInfoData* target, ULONGLONG bits) const;

  ULONGLONG m_ullTreeBits = 0;        // QvsTreeProp
  CQVSSizeValue m_itemHeight{0, 21};  // the defaults are only in the scaled members
  CQVSSizeValue m_indent{0, 16};
  int m_bClickExpand = 0;
  CQVString m_strItemTemplate;
  DWORD m_dwItemTemplateId = 0;  // travels with the template name
  CQVOwnedList2 m_items;         // top-level CQVSTreeItemInfo

 private:
  void CopyMembers(CQVSTreeInfoData* target, ULONGLONG bits) const;
};

// No property table of its own: the tree data is read from the document and
// copied, never written by name.
class CQVSTree : public CQVSCtrl, public CQVSTreeInfoData {
 public:
  CQVSTree(UINT type, DWORD objId, CQVSSet* set);
  CQVSTree(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  const wchar_t* GetWindowClassName() override { return L"SysTreeView32"; }
  void CopyInfoDataTo(CQVSDrawElementCtrl* element) override;
};

class CQVSTreeRoot : public CQVSTree {
 public:
  CQVSTreeRoot(DWORD objId, CQVSSet* set);
};

class CQVSDrawElementTree : public CQVSKindElement, public CQVSTreeInfoData {
 public:
  CQVSDrawElementTree(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;

 protected:
  const QvsPropTable& KindTable() const override { return TreeTable(); }

 private:
  static const QvsPropTable& TreeTable();
};
