// The trees' export bodies, one for the tree window and the windowless tree:
// handles in, the shared item model walked or changed, handles out.
#include "skin/api/item_node_exports.h"
#include "skin/instances/element_instance.h"

namespace {

// Resolves the host's item handles to nodes of the tree's item model, runs one model operation,
// and turns any resulting node back into a handle. Three resolvers differ in what they admit:
// ItemNode takes live items only, StartNode also the root, and Place takes null, positions and
// live items but not the root. They test the control for null, so a non-null node also proves that
// the tree may be dereferenced. A real node counts as an item only while LinkOf finds a link for
// it, and nodes handed back pass the same test.
const wchar_t* PartOrNull(const wchar_t* part) { return part != nullptr && *part != 0 ? part : nullptr; }

// The tree is dereferenced unchecked, so callers must have ruled out a null control first. A node
// without a link goes out as null, never as a handle.
void* Out(CQVSTreeItems* tree, QVTREENODE* node) {
  return tree->LinkOf(node) != nullptr ? QvsItemHandleOf(tree->GetTree(), node) : nullptr;
}

QVTREENODE* StartOf(CQVSTreeItems* tree, void* item, bool rootFromNull) {
  return QvsTreeApi::StartNode(tree, item, rootFromNull);
}

}  // namespace

// IsNull also requires a known handle, so a stale one is not mistaken for null: with rootFromNull
// set, null gives QVTREE_ROOT, but an unknown handle falls through to ItemNode and gives null.
QVTREENODE* QvsTreeApi::StartNode(CQVSTreeItems* tree, void* item, bool rootFromNull) {
  if (tree == nullptr) return nullptr;
  const QvsItemRef ref = QvsItemRefOf(tree->GetTree(), item);
  if (ref.IsRoot() || (rootFromNull && ref.IsNull())) return QVTREE_ROOT;
  return ItemNode(tree, item);
}

// Success can still leave a null place, since null is an accepted place, so callers must test the
// result and not the pointer. On false the output is left untouched.
bool QvsTreeApi::Place(CQVSTreeItems* tree, void* handle, QVTREENODE** place) {
  if (tree == nullptr) return false;
  const QvsItemRef ref = QvsItemRefOf(tree->GetTree(), handle);
  if (!ref.known || ref.IsRoot()) return false;
  // Only real nodes are looked up; position codes and null have no link and would be refused here.
  if (ref.IsNode() && tree->LinkOf(ref.node) == nullptr) return false;
  *place = ref.node;
  return true;
}

QVTREENODE* QvsTreeApi::ItemNode(CQVSTreeItems* tree, void* item) {
  if (tree == nullptr) return nullptr;
  const QvsItemRef ref = QvsItemRefOf(tree->GetTree(), item);
  // IsNode comes first so that the root and position codes never reach LinkOf.
  return ref.IsNode() && tree->LinkOf(ref.node) != nullptr ? ref.node : nullptr;
}

CQVSDrawElementInst* QvsTreeApi::ElementOf(CQVSTreeItems* tree, void* item) {
  QVTREENODE* node = ItemNode(tree, item);
  // The result is also null for a live item whose link has no instance.
  return node != nullptr ? tree->LinkOf(node)->Instance() : nullptr;
}

void* QvsTreeApi::ItemElement(CQVSTreeItems* tree, void* item) { return ElementOf(tree, item); }

int QvsTreeApi::ChildCount(CQVSTreeItems* tree, void* item) {
  QVTREENODE* node = StartOf(tree, item, true);
  // QVTREE_ROOT is a code, not a node that can be read, so the real root node replaces it before
  // childCount is taken.
  if (node == QVTREE_ROOT) node = tree->GetTree().GetRootNode();
  return node != nullptr ? node->childCount : 0;
}

void* QvsTreeApi::RootItem(CQVSTreeItems* tree) {
  return tree != nullptr ? Out(tree, tree->GetFirstChildItem(QVTREE_ROOT)) : nullptr;
}

void* QvsTreeApi::Parent(CQVSTreeItems* tree, void* item) {
  QVTREENODE* node = ItemNode(tree, item);
  return node != nullptr ? Out(tree, tree->GetParentItem(node)) : nullptr;
}

void* QvsTreeApi::FirstChild(CQVSTreeItems* tree, void* item, bool rootFromNull) {
  QVTREENODE* node = StartOf(tree, item, rootFromNull);
  return node != nullptr ? Out(tree, tree->GetFirstChildItem(node)) : nullptr;
}

void* QvsTreeApi::LastChild(CQVSTreeItems* tree, void* item, bool rootFromNull) {
  QVTREENODE* node = StartOf(tree, item, rootFromNull);
  return node != nullptr ? Out(tree, tree->GetLastChildItem(node)) : nullptr;
}

void* QvsTreeApi::PrevSibling(CQVSTreeItems* tree, void* item) {
  // Null is refused here, while the root handle goes on to the model as QVTREE_ROOT.
  QVTREENODE* node = StartOf(tree, item, false);
  return node != nullptr ? Out(tree, tree->GetPrevSiblingItem(node)) : nullptr;
}

void* QvsTreeApi::NextSibling(CQVSTreeItems* tree, void* item) {
  QVTREENODE* node = StartOf(tree, item, false);
  return node != nullptr ? Out(tree, tree->GetNextSiblingItem(node)) : nullptr;
}

void* QvsTreeApi::NextItem(CQVSTreeItems* tree, void* item, UINT code) {
  if (tree == nullptr) return nullptr;
  const QvsItemRef ref = QvsItemRefOf(tree->GetTree(), item);
  // Only unknown handles stop here. Null, the root and the positions go on with the code, so
  // GetNextItem must cope with each.
  if (!ref.known) return nullptr;
  return Out(tree, tree->GetNextItem(ref.node, static_cast<int>(code)));
}

int QvsTreeApi::HasChildren(CQVSTreeItems* tree, void* item) {
  QVTREENODE* node = StartOf(tree, item, false);
  return node != nullptr && tree->GetFirstChildItem(node) != nullptr ? 1 : 0;
}

void* QvsTreeApi::Selected(CQVSTreeItems* tree) {
  return tree != nullptr ? Out(tree, tree->GetSelected()) : nullptr;
}

void* QvsTreeApi::ContextItem(CQVSTreeItems* tree) {
  if (tree == nullptr) return nullptr;
  // A candidate without a link is skipped, not answered as null: with nothing right-pressed, A
  // left-pressed and B selected, the answer is A.
  for (QVTREENODE* node : {tree->GetRightPressed(), tree->GetLeftPressed(), tree->GetSelected()})
    if (tree->LinkOf(node) != nullptr) return Out(tree, node);
  return nullptr;
}

// An answer of 0 is ambiguous, as it may also be the stored value.
DWORD_PTR QvsTreeApi::GetItemData(CQVSTreeItems* tree, void* item) {
  QVTREENODE* node = ItemNode(tree, item);
  return node != nullptr && tree->LinkOf(node)->Instance() != nullptr
             ? static_cast<DWORD_PTR>(tree->LinkOf(node)->GetData())
             : 0;
}

int QvsTreeApi::SetItemData(CQVSTreeItems* tree, void* item, DWORD_PTR data) {
  if (ElementOf(tree, item) == nullptr) return QVS_E_NOTFOUND;
  // ElementOf has just succeeded for the same handle, so neither the node nor its link can be null
  // here.
  tree->LinkOf(ItemNode(tree, item))->SetData(static_cast<LPARAM>(data));
  return QVS_OK;
}

int QvsTreeApi::SetItemProp(CQVSTreeItems* tree, void* item, const wchar_t* part, const wchar_t* name,
                            const wchar_t* value) {
  CQVSDrawElementInst* element = ElementOf(tree, item);
  // The item is tested before the name, so a bad handle with a null name answers QVS_E_NOTFOUND.
  if (element == nullptr) return QVS_E_NOTFOUND;
  if (name == nullptr) return QVS_E_NULLARG;
  // An empty part name is passed as null, so both forms address the element in the same way.
  return element->SetProp(name, value, PartOrNull(part), 0);
}

int QvsTreeApi::SetItemHeight(CQVSTreeItems* tree, void* item, long height) {
  CQVSDrawElementInst* element = ElementOf(tree, item);
  return element != nullptr ? element->SetPropInt(L"height", static_cast<int>(height), 0, 0) : QVS_E_NOTFOUND;
}

int QvsTreeApi::Expand(CQVSTreeItems* tree, void* item, UINT code) {
  QVTREENODE* node = ItemNode(tree, item);
  if (node == nullptr) return QVS_E_NOTFOUND;
  tree->Expand(node, code);
  // Success says that the item was found, not that its state changed.
  return QVS_OK;
}

int QvsTreeApi::DeleteItem(CQVSTreeItems* tree, void* item) {
  // The root handle is let through to the model, but null is refused, so an unset handle cannot
  // stand for the whole tree.
  QVTREENODE* node = StartOf(tree, item, false);
  if (node == nullptr) return QVS_E_NOTFOUND;
  return tree->DeleteItem(node, TRUE) != 0 ? QVS_OK : QVS_E_NOTFOUND;
}

int QvsTreeApi::DeleteAllChild(CQVSTreeItems* tree, void* item, int relayout) {
  // As in DeleteItem, null does not stand for the root; only the explicit root handle does.
  QVTREENODE* node = StartOf(tree, item, false);
  if (node == nullptr) return QVS_E_NOTFOUND;
  tree->DeleteAllChild(node, TRUE, relayout);
  return QVS_OK;
}

int QvsTreeApi::DeleteAllItems(CQVSTreeItems* tree) {
  if (tree == nullptr) return QVS_E_NOTFOUND;
  tree->DeleteAllItems();
  return QVS_OK;
}
