// The tree data and items, the tree control info with its root, and the tree
// element.
#include "skin/ctrlskins/tree_skin.h"

#include <memory>

#include "skin/ctrlskins/item_list.h"
#include "skin/ctrlskins/marked_copy.h"
#include "skin/ctrlskins/shared_text.h"

// Holds the data behind a tree skin and moves it between a control's info, its document root and
// the tree element. Both CQVSTree and CQVSDrawElementTree have CQVSTreeInfoData as their second
// base, so each CopyTo copies two halves: the kind's own base, then the tree data. Properties set
// on an element reach the control info through ApplySetProps, which picks them by the element's
// m_ullTreeBits. Items own their children and are copied deeply.
CQVSTreeItemInfo::~CQVSTreeItemInfo() = default;

// The self test matters because DeleteAll on the target would otherwise destroy the children about
// to be copied. The copy constructor also comes through here, so a copied item brings its whole
// subtree. m_dwNodePos is left alone.
void CQVSTreeItemInfo::CopyTo(CQVSTreeItemInfo* target) const {
  if (target == nullptr || target == this) return;
  CopyCommandFieldsTo(target);
  target->m_bExpand = m_bExpand;
  target->m_children.DeleteAll();
  QvsAppendItemCopies<CQVSTreeItemInfo>(m_children, &target->m_children);
}

CQVSTreeInfoData::~CQVSTreeInfoData() = default;

void CQVSTreeInfoData::CopyMembers(CQVSTreeInfoData* target, ULONGLONG bits) const {
  const QvsMarkedCopy copy(bits, &target->m_ullTreeBits);
  copy(QvsTreeProp::m_itemHeight, [&] { target->m_itemHeight = m_itemHeight; });
  copy(QvsTreeProp::m_indent, [&] { target->m_indent = m_indent; });
  copy(QvsTreeProp::m_strItemTemplate, [&] {
    target->m_strItemTemplate = m_strItemTemplate;
    target->m_dwItemTemplateId = m_dwItemTemplateId;
  });
  copy(QvsTreeProp::m_bClickExpand, [&] { target->m_bClickExpand = m_bClickExpand; });
}

void CQVSTreeInfoData::CopyTo(CQVSTreeInfoData* target) const {
  if (target == nullptr || target == this) return;
  CopyMembers(target, ~0ULL);
  // CopyMembers with all bits set marks every property in the target, so the source's own marks
  // must be written after it, or defaults would count as set.
  target->m_ullTreeBits = m_ullTreeBits;
  QvsAppendItemCopies<CQVSTreeItemInfo>(m_items, &target->m_items);
}

void CQVSTreeInfoData::ApplySetProps(CQVSTreeInfoData* target, ULONGLONG bits) const {
  if (target == nullptr || target == this) return;
  CopyMembers(target, bits);
  // Items have no property bit, so they are appended whatever the bits say, and a second call
  // appends them again.
  QvsAppendItemCopies<CQVSTreeItemInfo>(m_items, &target->m_items);
}

CQVSTree::CQVSTree(DWORD objId, CQVSSet* set) : CQVSTree(kQvsTypeTreeInfo, objId, set) {}

CQVSTree::CQVSTree(UINT type, DWORD objId, CQVSSet* set) : CQVSCtrl(type, objId, set) {
  m_strType = QvsSharedText<L"tree">();
}

void CQVSTree::CopyTo(CQVSObject* target) {
  auto* tree = dynamic_cast<CQVSTree*>(target);
  if (tree == nullptr || tree == this) return;
  CQVSCtrl::CopyTo(tree);
  CQVSTreeInfoData::CopyTo(tree);
}

std::unique_ptr<CQVSObject> CQVSTree::Clone(DWORD newObjId) {
  // Passing m_nType on keeps the type of the source: the clone of a root is a plain CQVSTree that
  // still has type 90.
  auto clone = std::make_unique<CQVSTree>(m_nType, newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}

void CQVSTree::CopyInfoDataTo(CQVSDrawElementCtrl* element) {
  CQVSCtrl::CopyInfoDataTo(element);
  // The element is the source here and this info the target; an element of another kind adds no
  // tree data.
  if (auto* tree = dynamic_cast<CQVSDrawElementTree*>(element))
    tree->ApplySetProps(this, tree->m_ullTreeBits);
}

CQVSTreeRoot::CQVSTreeRoot(DWORD objId, CQVSSet* set) : CQVSTree(kQvsTypeTreeRoot, objId, set) {
  static const CQVString kId(L"Tree");  // one text for every document's section
  SetIdText(kId);
  SetNameText(kId);
}

namespace {

using T = CQVSDrawElementTree;
// The cast is unchecked, so the table may only be used on tree elements.
ULONGLONG* TreeBits(CQVSObject* o) { return &static_cast<T*>(o)->m_ullTreeBits; }

// Change index = row.
const DWORD kFlags[] = {0x1B, 0x1B, 0x10, 0x1B};
// The rows follow QVS_TREE_PROPS and kFlags must keep the same order: clickexpand is row 2 and
// pairs with 0x10.
QVS_PROP_ROWS(kRows, QVS_TREE_PROPS)

}  // namespace

const QvsPropTable& CQVSDrawElementTree::TreeTable() {
  static const QvsPropTable table{kRows<T>, TreeBits, kFlags};
  return table;
}

CQVSDrawElementTree::CQVSDrawElementTree(DWORD objId, CQVSSet* set)
    : CQVSKindElement(kQvsTypeTreeElm, objId, set, QvsSharedText<L"tree">()) {}

void CQVSDrawElementTree::CopyTo(CQVSObject* target) {
  auto* tree = dynamic_cast<CQVSDrawElementTree*>(target);
  if (tree == nullptr || tree == this) return;
  CQVSKindElement::CopyTo(tree);
  CQVSTreeInfoData::CopyTo(tree);
}

std::unique_ptr<CQVSObject> CQVSDrawElementTree::Clone(DWORD newObjId) {
  auto clone = std::make_unique<CQVSDrawElementTree>(newObjId, m_pSet);
  CopyTo(clone.get());
  return clone;
}
