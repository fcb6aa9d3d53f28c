// The windowless tree exports: each looks the tree up, checks the item
// handles against its item tree and forwards to the tree or to the body it
// shares with the tree window.
#include "skin/api/tree_less_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_node_exports.h"
#include "skin/windowless/tree_less.h"

namespace {

// Lets a host work on the items of a tree that has no window. Tree turns the control handle into a
// live CQVSTreeLess or null, and nothing is kept between calls: the lookup is done anew wherever
// the tree is wanted. Most calls hand that result on unchecked with the item handle, so a null
// tree is left to the shared QvsTreeApi body to answer. The few that work on the tree directly
// first turn item handles into nodes and stop when that fails.
CQVSTreeLess* Tree(void* control) { return QvsApiLiveCtrl<CQVSTreeLess>(control); }

}  // namespace

void* qvsTLGetItemElement(void* control, void* item) { return QvsTreeApi::ItemElement(Tree(control), item); }

int qvsTLGetChildCount(void* control, void* item) { return QvsTreeApi::ChildCount(Tree(control), item); }

void* qvsTLGetRootItem(void* control) { return QvsTreeApi::RootItem(Tree(control)); }

void* qvsTLGetParentItem(void* control, void* item) { return QvsTreeApi::Parent(Tree(control), item); }

// The ItemNode test is what keeps null and the root handle from being taken as the root here, as
// qvsTLGetChildCount takes them. To walk the top level, start from qvsTLGetRootItem and go on with
// qvsTLGetNextSiblingItem.
void* qvsTLGetFirstChildItem(void* control, void* item) {
  return QvsTreeApi::ItemNode(Tree(control), item) != nullptr
             ? QvsTreeApi::FirstChild(Tree(control), item, false)
             : nullptr;
}

void* qvsTLGetLastChildItem(void* control, void* item) {
  return QvsTreeApi::ItemNode(Tree(control), item) != nullptr
             ? QvsTreeApi::LastChild(Tree(control), item, false)
             : nullptr;
}

void* qvsTLGetPrevSiblingItem(void* control, void* item) {
  return QvsTreeApi::ItemNode(Tree(control), item) != nullptr ? QvsTreeApi::PrevSibling(Tree(control), item)
                                                              : nullptr;
}

void* qvsTLGetNextSiblingItem(void* control, void* item) {
  return QvsTreeApi::ItemNode(Tree(control), item) != nullptr ? QvsTreeApi::NextSibling(Tree(control), item)
                                                              : nullptr;
}

void* qvsTLGetSelectedItem(void* control) { return QvsTreeApi::Selected(Tree(control)); }

void* qvsTLGetContextItem(void* control) { return QvsTreeApi::ContextItem(Tree(control)); }

void* qvsTLGetNextItem(void* control, void* item, UINT code) {
  return QvsTreeApi::NextItem(Tree(control), item, code);
}

int qvsTLItemHasChildren(void* control, void* item) { return QvsTreeApi::HasChildren(Tree(control), item); }

DWORD_PTR qvsTLGetItemData(void* control, void* item) { return QvsTreeApi::GetItemData(Tree(control), item); }

int qvsTLSetItemData(void* control, void* item, DWORD_PTR data) {
  return QvsTreeApi::SetItemData(Tree(control), item, data);
}

int qvsTLSetItemHeight(void* control, void* item, long height) {
  return QvsTreeApi::SetItemHeight(Tree(control), item, height);
}

// The order is part, name, value, while qvsTreeSetItemProp takes name, value, part. All three are
// plain strings, so the compiler does not notice a mix-up.
int qvsTLSetItemProp(void* control, void* item, const wchar_t* part, const wchar_t* name,
                     const wchar_t* value) {
  return QvsTreeApi::SetItemProp(Tree(control), item, part, name, value);
}

int qvsTLSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part) {
  CQVSTreeLess* tree = Tree(control);
  // The tree is used only once a node has been found, so this relies on ItemNode answering null
  // for a null tree as well as for a bad item. The tree's own method takes part before text, the
  // reverse of this export.
  QVTREENODE* node = QvsTreeApi::ItemNode(tree, item);
  return node != nullptr ? tree->SetItemText(node, part, text) : QVS_E_NOTFOUND;
}

// An image is just the "src" property of the named part.
int qvsTLSetItemImage(void* control, void* item, const wchar_t* part, const wchar_t* image) {
  return QvsTreeApi::SetItemProp(Tree(control), item, part, L"src", image);
}

void* qvsTLInsertAfter(void* control, const wchar_t* itemTemplate, void* parent, void* after,
                       const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                       const wchar_t* image) {
  CQVSTreeLess* tree = Tree(control);
  QVTREENODE* parentNode = QvsTreeApi::StartNode(tree, parent, true);
  QVTREENODE* place = nullptr;
  // Place answers success apart from the node it finds. A handle it refuses ends the call, while
  // success with place still null means no sibling was given, and QVTREE_LAST then puts the item
  // at the end.
  if (parentNode == nullptr || !QvsTreeApi::Place(tree, after, &place)) return nullptr;
  QVTREENODE* node = tree->InsertAfter(itemTemplate, parentNode, place != nullptr ? place : QVTREE_LAST,
                                       textPart, text, imagePart, image);
  return QvsItemHandleOf(tree->GetTree(), node);
}

int qvsTLDeleteAllChild(void* control, void* item, int relayout) {
  return QvsTreeApi::DeleteAllChild(Tree(control), item, relayout);
}

int qvsTLDeleteItem(void* control, void* item) { return QvsTreeApi::DeleteItem(Tree(control), item); }

int qvsTLDeleteAllItems(void* control) { return QvsTreeApi::DeleteAllItems(Tree(control)); }

// This and qvsTLMoveAfterItem differ only in the last argument: true places the item before the
// other one, false after it.
int qvsTLMoveBeforeItem(void* control, void* item, void* other) {
  return QvsTreeMoveItem(Tree(control), item, other, true);
}

int qvsTLMoveAfterItem(void* control, void* item, void* other) {
  return QvsTreeMoveItem(Tree(control), item, other, false);
}

int qvsTLExpand(void* control, void* item, UINT code) {
  return QvsTreeApi::Expand(Tree(control), item, code);
}
