// The tree exports: each looks the tree window up, checks the item handles
// against its item tree and forwards to the tree or to the body it shares
// with the windowless tree.
#include "skin/api/tree_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/api/item_node_exports.h"
#include "skin/windowed/trees/tree_wnd.h"
#include "skin/windowed/trees/tree_wnd_item.h"

namespace {

// Looked up again in every export, so no tree pointer outlives a call. Null for a handle that
// names no live tree window.
CQVSTreeCtrl* Tree(void* control) { return QvsApiLiveCtrl<CQVSTreeCtrl>(control); }

// The item a handle names in the tree; null for anything else (the root too).
CQVSTreeCtrlItem* ItemOf(CQVSTreeCtrl* tree, void* item) {
  // The tree is used only once a node was found, so this leans on ItemNode answering null for a
  // null tree. That is why callers may pass Tree(control) unchecked.
  QVTREENODE* node = QvsTreeApi::ItemNode(tree, item);
  return node != nullptr ? tree->ItemOf(node) : nullptr;
}

// Turns a node into the handle a host sees, or null when the node has no item behind it. The tree
// itself is not checked: callers must have ruled out a null one.
void* Out(CQVSTreeCtrl* tree, QVTREENODE* node) {
  return tree->ItemOf(node) != nullptr ? QvsItemHandleOf(tree->GetTree(), node) : nullptr;
}

// Folds an empty part name into null, so that the item methods see one form of "no part given":
// both null and L"" arrive as null.
const wchar_t* PartOrNull(const wchar_t* part) { return part != nullptr && *part != 0 ? part : nullptr; }

}  // namespace

void* qvsTreeGetItemById(void* control, const wchar_t* id) {
  CQVSTreeCtrl* tree = Tree(control);
  // The tree must be tested before Out, which would use it unchecked.
  return tree != nullptr && id != nullptr ? Out(tree, tree->FindItemNodeById(id)) : nullptr;
}

void* qvsTreeHitTest(void* control, POINT point, DWORD* flags) {
  CQVSTreeCtrl* tree = Tree(control);
  // Cleared before the tree is checked, so a dead handle leaves 0 behind and not the caller's old
  // value.
  if (flags != nullptr) *flags = 0;
  if (tree == nullptr) return nullptr;
  // The host gives client coordinates and the hit test works in skin coordinates. The point was
  // passed by value, so the caller's copy stays as it was.
  tree->ClientToSkin(&point.x, &point.y);
  UINT hit = 0;
  QVTREENODE* node = tree->HitTest(point, &hit);
  // Written even when no item was hit, so the host can learn where the point fell although the
  // answer is null.
  if (flags != nullptr) *flags = hit;
  return Out(tree, node);
}

void* qvsTreeGetItemElement(void* control, void* item) {
  return QvsTreeApi::ItemElement(Tree(control), item);
}

int qvsTreeGetChildCount(void* control, void* item) { return QvsTreeApi::ChildCount(Tree(control), item); }

void* qvsTreeGetRootItem(void* control) { return QvsTreeApi::RootItem(Tree(control)); }

void* qvsTreeGetParentItem(void* control, void* item) { return QvsTreeApi::Parent(Tree(control), item); }

// Passes the same flag as qvsTreeGetLastChildItem; keep the two equal so that both read the item
// argument alike.
void* qvsTreeGetFirstChildItem(void* control, void* item) {
  return QvsTreeApi::FirstChild(Tree(control), item, true);
}

void* qvsTreeGetLastChildItem(void* control, void* item) {
  return QvsTreeApi::LastChild(Tree(control), item, true);
}

void* qvsTreeGetPrevSiblingItem(void* control, void* item) {
  return QvsTreeApi::PrevSibling(Tree(control), item);
}

void* qvsTreeGetNextSiblingItem(void* control, void* item) {
  return QvsTreeApi::NextSibling(Tree(control), item);
}

void* qvsTreeGetNextItem(void* control, void* item, UINT code) {
  return QvsTreeApi::NextItem(Tree(control), item, code);
}

int qvsTreeItemHasChildren(void* control, void* item) { return QvsTreeApi::HasChildren(Tree(control), item); }

void* qvsTreeGetSelectedItem(void* control) { return QvsTreeApi::Selected(Tree(control)); }

void* qvsTreeGetContextItem(void* control) { return QvsTreeApi::ContextItem(Tree(control)); }

int qvsTreeGetItemId(void* control, void* item, wchar_t* buffer, UINT length) {
  // Bad arguments answer 11 before the lookup; a well-formed call with a dead control or item
  // answers 18 below.
  if (control == nullptr || item == nullptr || buffer == nullptr || length == 0) return QVS_E_NULLARG;
  CQVSTreeCtrlItem* found = ItemOf(Tree(control), item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  return QvsApiCopyText(found->GetId(), buffer, static_cast<int>(length));
}

DWORD_PTR qvsTreeGetItemData(void* control, void* item) {
  return QvsTreeApi::GetItemData(Tree(control), item);
}

int qvsTreeSetItemData(void* control, void* item, DWORD_PTR data) {
  return QvsTreeApi::SetItemData(Tree(control), item, data);
}

int qvsTreeSetItemHeight(void* control, void* item, long height) {
  return QvsTreeApi::SetItemHeight(Tree(control), item, height);
}

int qvsTreeGetItemProp(void* control, void* item, const wchar_t* name, wchar_t* buffer, int length,
                       const wchar_t* part) {
  if (control == nullptr || item == nullptr || name == nullptr || buffer == nullptr || length == 0)
    return QVS_E_NULLARG;
  CQVSTreeCtrlItem* found = ItemOf(Tree(control), item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  CQVString value;
  // The value is read into a local string first, so when GetProp fails its code is returned and
  // the host's buffer is left untouched.
  const int code = found->GetProp(name, &value, PartOrNull(part));
  return code != QVS_OK ? code : QvsApiCopyText(value.GetString(), buffer, length);
}

int qvsTreeSetItemProp(void* control, void* item, const wchar_t* name, const wchar_t* value,
                       const wchar_t* part) {
  if (control == nullptr || item == nullptr || name == nullptr || value == nullptr) return QVS_E_NULLARG;
  // The host's order is name, value, part, but the shared body wants part, name, value. All are
  // plain texts, so a slip here would compile.
  return QvsTreeApi::SetItemProp(Tree(control), item, part, name, value);
}

int qvsTreeGetItemText(void* control, void* item, const wchar_t* part, wchar_t* buffer, int length) {
  if (control == nullptr || item == nullptr || buffer == nullptr || length == 0) return QVS_E_NULLARG;
  CQVSTreeCtrlItem* found = ItemOf(Tree(control), item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  CQVString text;
  // The answer may point into the local string, which therefore has to live until the copy is
  // done.
  const wchar_t* read = found->GetText(&text, PartOrNull(part));
  return QvsApiCopyText(read != nullptr ? read : L"", buffer, length);
}

int qvsTreeSetItemText(void* control, void* item, const wchar_t* text, const wchar_t* part) {
  CQVSTreeCtrlItem* found = ItemOf(Tree(control), item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  // A null text sets an empty one instead of being refused.
  return found->SetText(text != nullptr ? text : L"", PartOrNull(part), 0);
}

int qvsTreeSetItemImage(void* control, void* item, const wchar_t* image, const wchar_t* part) {
  CQVSTreeCtrlItem* found = ItemOf(Tree(control), item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  return found->SetItemImage(image, PartOrNull(part));
}

void* qvsTreeInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* parent,
                        void* after, const wchar_t* textPart, const wchar_t* text, const wchar_t* imagePart,
                        const wchar_t* image) {
  CQVSTreeCtrl* tree = Tree(control);
  QVTREENODE* parentNode = QvsTreeApi::StartNode(tree, parent, true);
  QVTREENODE* place = nullptr;
  // A null parent node also covers a dead tree, so the tree is safe to use from here on. An after
  // handle that Place refuses stops the insertion instead of falling back to the end.
  if (parentNode == nullptr || !QvsTreeApi::Place(tree, after, &place)) return nullptr;
  // When Place succeeds but leaves no node, the item goes last. The tree takes the id before the
  // template, the reverse of this export's order.
  return Out(tree, tree->InsertItem(id, itemTemplate, parentNode, place != nullptr ? place : QVTREE_LAST,
                                    textPart, text, imagePart, image));
}

void* qvsTreeInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* parent,
                        const wchar_t* text, const wchar_t* image, void* after) {
  // The nine arguments select the full form above, so this does not call itself. Both parts are
  // left null, and after moves from last place to fifth.
  return qvsTreeInsertItem(control, itemTemplate, id, parent, after, nullptr, text, nullptr, image);
}

void* qvsTreeInsertItem(void* control, const wchar_t* itemTemplate, const wchar_t* id, void* parent,
                        const wchar_t* text, void* after) {
  return qvsTreeInsertItem(control, itemTemplate, id, parent, after, nullptr, text, nullptr, nullptr);
}

int qvsTreeDeleteAllChild(void* control, void* item, int relayout) {
  return QvsTreeApi::DeleteAllChild(Tree(control), item, relayout);
}

int qvsTreeDeleteItem(void* control, void* item) { return QvsTreeApi::DeleteItem(Tree(control), item); }

int qvsTreeDeleteAllItems(void* control) { return QvsTreeApi::DeleteAllItems(Tree(control)); }

int qvsTreeMoveBeforeItem(void* control, void* item, void* other) {
  // The last argument picks the side: true puts the item before other, false, as in the next
  // export, after it.
  return QvsTreeMoveItem(Tree(control), item, other, true);
}

int qvsTreeMoveAfterItem(void* control, void* item, void* other) {
  return QvsTreeMoveItem(Tree(control), item, other, false);
}

int qvsTreeExpand(void* control, void* item, UINT code) {
  return QvsTreeApi::Expand(Tree(control), item, code);
}

int qvsTreeIsItemExpanded(void* control, void* item) {
  CQVSTreeCtrl* tree = Tree(control);
  QVTREENODE* node = QvsTreeApi::StartNode(tree, item, false);
  // The root counts as expanded and must be answered here, before the lookup of a link for an
  // ordinary node.
  if (node == QVTREE_ROOT) return 1;
  // The answer is the masked bit, not 1: a state of 0x22 gives 0x20, that is 32. Callers must test
  // for non-zero. A dead handle gives 0, the same as a collapsed item.
  return node != nullptr ? static_cast<int>(tree->LinkOf(node)->GetState() & TVIS_EXPANDED) : 0;
}

int qvsTreeSelectItem(void* control, void* item, int cause) {
  CQVSTreeCtrl* tree = Tree(control);
  QVTREENODE* node = QvsTreeApi::ItemNode(tree, item);
  // A null item is allowed and passes a null node on; only a non-null handle that names nothing is
  // an error. Since a null node is therefore no proof of a dead tree, the tree is tested by
  // itself.
  if (tree == nullptr || (item != nullptr && node == nullptr)) return QVS_E_NOTFOUND;
  tree->SelectItem(node, cause, TRUE);
  return QVS_OK;
}

int qvsTreeSortChild(void* control, void* item) {
  CQVSTreeCtrl* tree = Tree(control);
  // Resolved by StartNode, as the parent of an insertion is, whereas qvsTreeSortItem uses ItemNode
  // because it needs an item proper.
  QVTREENODE* node = QvsTreeApi::StartNode(tree, item, true);
  if (node == nullptr) return QVS_E_NOTFOUND;
  tree->SortChild(node);
  return QVS_OK;
}

int qvsTreeSortItem(void* control, void* item) {
  CQVSTreeCtrl* tree = Tree(control);
  QVTREENODE* node = QvsTreeApi::ItemNode(tree, item);
  if (node == nullptr) return QVS_E_NOTFOUND;
  tree->SortItem(node);
  return QVS_OK;
}
