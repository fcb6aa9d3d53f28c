// The tool bars' export bodies, one for the windowed and the windowless
// kinds: handles in, the core's item tree walked or changed, handles out.
#include "skin/api/item_node_exports.h"

#include "skin/api/api_lookup.h"
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core_item.h"

// The bodies are written once as templates over the bar's core. QvsItemRefOf sorts a handle into
// node, root, position, null or unknown, and three helpers accept different shares of these:
// ItemOf takes live items, ParentNodeOf also the root, PlaceOf also the first and last positions.
// The core or its tree then does the work on nodes, and Out turns a resulting node back into a
// handle if it holds an item. ItemOf, ParentNodeOf and Out keep null or unknown input away from
// the tree, so a body that starts with one of the first two needs no bar check of its own.
QvsItemRef QvsItemRefOf(const CQVSItemTree& tree, void* handle) {
  QVTREENODE* node = tree.NodeOf(static_cast<HTREEITEM>(handle));
  // The second field tells a null handle, which is known and has no node, from a handle the tree
  // does not recognise.
  return QvsItemRef{node, handle == nullptr || node != nullptr};
}

void* QvsItemHandleOf(const CQVSItemTree& tree, const QVTREENODE* node) { return tree.HandleOf(node); }

namespace {

// The node of a live item of the bar; null for anything else (the root,
// positions, null, stale or foreign handles).
template <class Core>
CQVSTBCtrlItem* ItemOf(Core* bar, void* handle, QVTREENODE** node = nullptr) {
  if (bar == nullptr) return nullptr;
  const QvsItemRef ref = QvsItemRefOf(bar->GetTree(), handle);
  if (!ref.IsNode()) return nullptr;
  // The node is written before the item is looked up, so a caller must test the returned item and
  // not the node.
  if (node != nullptr) *node = ref.node;
  return bar->ItemOfNode(ref.node);
}

// The node a tree query starts from: null and the root handle are the root
// node when rootFromNull (else null is nothing); a live item is its node;
// anything else null.
template <class Core>
QVTREENODE* ParentNodeOf(Core* bar, void* handle, bool rootFromNull) {
  if (bar == nullptr) return nullptr;
  const QvsItemRef ref = QvsItemRefOf(bar->GetTree(), handle);
  // With rootFromNull a null handle means the top level: ChildCount of null counts the top-level
  // items, while HasChildren of null answers 0.
  if (ref.IsRoot() || (rootFromNull && ref.IsNull())) return bar->GetTree().GetRootNode();
  QVTREENODE* node = nullptr;
  return ItemOf(bar, handle, &node) != nullptr ? node : nullptr;
}

// The way back from a node to a host's handle. A null node, or one that holds no item, gives null,
// so callers can pass links such as next or firstChild without testing them. The bar itself must
// not be null when the node is not.
template <class Core>
void* Out(Core* bar, QVTREENODE* node) {
  return node != nullptr && bar->ItemOfNode(node) != nullptr ? QvsItemHandleOf(bar->GetTree(), node)
                                                             : nullptr;
}

// A place among siblings as a host gives it: a position, or a live item of the bar.
template <class Core>
bool PlaceOf(Core* bar, void* handle, QVTREENODE** place) {
  // The bar is used without a test, so callers must have ruled out null before.
  const QvsItemRef ref = QvsItemRefOf(bar->GetTree(), handle);
  // The two positions are markers compared by value and not nodes to read from, so they are sorted
  // out before the item lookup.
  if (ref.node == QVTREE_FIRST || ref.node == QVTREE_LAST) {
    *place = ref.node;
    return true;
  }
  return ItemOf(bar, handle, place) != nullptr;
}

}  // namespace

// Null and the root handle both count the top-level items. A handle that names nothing answers 0,
// the same as an item without children.
template <class Core>
int QvsToolbarApi<Core>::ChildCount(Core* bar, void* item) {
  QVTREENODE* node = ParentNodeOf(bar, item, true);
  return node != nullptr ? node->childCount : 0;
}

template <class Core>
void* QvsToolbarApi<Core>::Parent(Core* bar, void* item) {
  QVTREENODE* node = nullptr;
  if (ItemOf(bar, item, &node) == nullptr) return nullptr;
  // The parent goes through Out as well, so the answer is null when the parent node holds no item.
  return Out(bar, node->parent);
}

template <class Core>
void* QvsToolbarApi<Core>::FirstChild(Core* bar, void* item) {
  QVTREENODE* node = ParentNodeOf(bar, item, true);
  return node != nullptr ? Out(bar, node->firstChild) : nullptr;
}

template <class Core>
void* QvsToolbarApi<Core>::LastChild(Core* bar, void* item) {
  QVTREENODE* node = ParentNodeOf(bar, item, true);
  return node != nullptr ? Out(bar, node->lastChild) : nullptr;
}

template <class Core>
void* QvsToolbarApi<Core>::PrevSibling(Core* bar, void* item) {
  QVTREENODE* node = ParentNodeOf(bar, item, false);
  if (node == nullptr) return nullptr;
  // The root has no siblings and stands for the end of its own children: with A, B and C at the
  // top level, the root gives C, then C gives B, and A gives null.
  return Out(bar, node == bar->GetTree().GetRootNode() ? node->lastChild : node->prev);
}

template <class Core>
void* QvsToolbarApi<Core>::NextSibling(Core* bar, void* item) {
  QVTREENODE* node = ParentNodeOf(bar, item, false);
  if (node == nullptr) return nullptr;
  // The mirror of PrevSibling: from the root the walk runs A, B, C and then null, so a host can
  // start with the root handle and loop.
  return Out(bar, node == bar->GetTree().GetRootNode() ? node->firstChild : node->next);
}

template <class Core>
void* QvsToolbarApi<Core>::NextItem(Core* bar, void* item, UINT code) {
  if (bar == nullptr) return nullptr;
  const QvsItemRef ref = QvsItemRefOf(bar->GetTree(), item);
  // Only an unknown handle is refused here. Null is passed on as a null node, and what it means is
  // left to GetNextItem and the code.
  if (!ref.known) return nullptr;
  return Out(bar, bar->GetNextItem(ref.node, static_cast<int>(code)));
}

// Here null is not taken for the root; to ask whether the bar has items at all, the host passes
// the root handle.
template <class Core>
int QvsToolbarApi<Core>::HasChildren(Core* bar, void* item) {
  QVTREENODE* node = ParentNodeOf(bar, item, false);
  return node != nullptr && node->firstChild != nullptr ? 1 : 0;
}

template <class Core>
int QvsToolbarApi<Core>::FindItemIndex(Core* bar, void* item) {
  QVTREENODE* node = nullptr;
  if (ItemOf(bar, item, &node) == nullptr) return 0;
  int index = 0;
  // The index is the number of siblings before the item: for the third of three the loop takes two
  // steps and gives 2. An unknown handle answers 0 too, just like a first item.
  for (QVTREENODE* n = node->prev; n != nullptr; n = n->prev) ++index;
  return index;
}

template <class Core>
void* QvsToolbarApi<Core>::ChildItem(Core* bar, void* item, int index) {
  QVTREENODE* node = ParentNodeOf(bar, item, true);
  // The index counts direct children from zero, so with a childCount of 3 only 0 to 2 reach the
  // tree.
  if (node == nullptr || index < 0 || index >= node->childCount) return nullptr;
  return Out(bar, bar->GetTree().GetChildAt(node, index));
}

template <class Core>
void* QvsToolbarApi<Core>::FindItem(Core* bar, const wchar_t* id) {
  // Null for the bar or the id stops here; an id that is not found comes back from the core as a
  // null node, which Out answers with null.
  return bar != nullptr && id != nullptr ? Out(bar, bar->FindNodeById(id)) : nullptr;
}

template <class Core>
void* QvsToolbarApi<Core>::Selected(Core* bar) {
  return bar != nullptr ? Out(bar, bar->GetSelected()) : nullptr;
}

template <class Core>
const wchar_t* QvsToolbarApi<Core>::SelectedName(Core* bar) {
  CQVSTBCtrlItem* item = bar != nullptr ? bar->ItemOfNode(bar->GetSelected()) : nullptr;
  return item != nullptr ? item->GetName() : nullptr;
}

template <class Core>
void* QvsToolbarApi<Core>::ItemElement(Core* bar, void* item) {
  // The cast picks the element part that the element exports expect, which need not share the
  // address of the item. Null stays null.
  return static_cast<CQVSDrawElementInst*>(ItemOf(bar, item));
}

template <class Core>
DWORD_PTR QvsToolbarApi<Core>::GetItemData(Core* bar, void* item) {
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  // A stored 0 and an unknown item give the same answer.
  return found != nullptr ? found->GetData() : 0;
}

template <class Core>
int QvsToolbarApi<Core>::SetItemData(Core* bar, void* item, DWORD_PTR data) {
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  found->SetData(data);
  return QVS_OK;
}

template <class Core>
int QvsToolbarApi<Core>::GetItemProp(Core* bar, void* item, const wchar_t* name, wchar_t* buffer, int length,
                                     const wchar_t* part) {
  // A null bar or item counts as a bad argument here, whereas the setters answer QVS_E_NOTFOUND
  // for both.
  if (bar == nullptr || item == nullptr || name == nullptr || buffer == nullptr || length == 0)
    return QVS_E_NULLARG;
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  CQVString value;
  // An empty part name is turned into null, so the property is read from the item itself.
  const int code = found->GetProp(name, &value, part != nullptr && *part != 0 ? part : nullptr);
  // The buffer is written only after a good reading; otherwise the element's code goes back and
  // the buffer stays untouched.
  return code != QVS_OK ? code : QvsApiCopyText(value.GetString(), buffer, length);
}

template <class Core>
int QvsToolbarApi<Core>::SetItemProp(Core* bar, void* item, const wchar_t* part, const wchar_t* name,
                                     const wchar_t* value) {
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  // The item is tested before the name, so an unknown item with a null name answers
  // QVS_E_NOTFOUND; the list version of this body tests them the other way round.
  if (name == nullptr) return QVS_E_NULLARG;
  return found->SetProp(name, value, part != nullptr && *part != 0 ? part : nullptr, 0);
}

template <class Core>
int QvsToolbarApi<Core>::GetItemText(Core* bar, void* item, const wchar_t* part, wchar_t* buffer,
                                     int length) {
  if (bar == nullptr || item == nullptr || buffer == nullptr || length == 0) return QVS_E_NULLARG;
  QVTREENODE* node = nullptr;
  if (ItemOf(bar, item, &node) == nullptr) return QVS_E_NOTFOUND;
  CQVString text;
  // The text is read through the core, which takes the node and not the item; a null part is
  // handed over as an empty name.
  const int code = bar->GetItemElementText(node, &text, part != nullptr ? part : L"");
  return code != QVS_OK ? code : QvsApiCopyText(text.GetString(), buffer, length);
}

template <class Core>
int QvsToolbarApi<Core>::SetItemText(Core* bar, void* item, const wchar_t* part, const wchar_t* text) {
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  // A null text clears the part, and an empty part name is passed as null. The element's code goes
  // straight back to the host.
  return found->SetText(text != nullptr ? text : L"", part != nullptr && *part != 0 ? part : nullptr, 0);
}

template <class Core>
int QvsToolbarApi<Core>::SetItemImage(Core* bar, void* item, const wchar_t* part, const wchar_t* image) {
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  return found->SetItemImage(image, part != nullptr && *part != 0 ? part : nullptr);
}

template <class Core>
int QvsToolbarApi<Core>::SetItemHeight(Core* bar, void* item, long height) {
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  // The height is stored as the item's "height" property. A long has 32 bits on Windows, so the
  // cast to int loses nothing.
  return found->SetPropInt(L"height", static_cast<int>(height), 0, 0);
}

template <class Core>
int QvsToolbarApi<Core>::GetItemPos(Core* bar, void* item, RECT* rect) {
  // The pointer is tested first, and on any error the host's rectangle is left as it was.
  if (rect == nullptr) return QVS_E_NULLARG;
  CQVSTBCtrlItem* found = ItemOf(bar, item);
  if (found == nullptr) return QVS_E_NOTFOUND;
  *rect = found->GetArea();
  return QVS_OK;
}

template <class Core>
void* QvsToolbarApi<Core>::InsertItem(Core* bar, const wchar_t* itemTemplate, void* parent, void* after,
                                      const wchar_t* id, const wchar_t* textPart, const wchar_t* text,
                                      const wchar_t* imagePart, const wchar_t* image, int width, int height,
                                      const wchar_t* command, const wchar_t* tooltip,
                                      const wchar_t* tabElement, const wchar_t* tabWindow,
                                      const wchar_t* tabWndless) {
  if (bar == nullptr) return nullptr;
  // The parent: null or the root handle for the root, else a live item; the
  // place: null for the last, a position or a live item.
  QVTREENODE* parentNode = ParentNodeOf(bar, parent, true);
  // The default covers a null `after`, which puts the new item last; PlaceOf is asked only for a
  // real handle.
  QVTREENODE* place = QVTREE_LAST;
  CQVSTBCtrlItem* item = nullptr;
  // A bad parent or place skips the insertion and leaves the item null, so it ends in the same log
  // line and null answer as an insertion that the core refuses.
  if (parentNode != nullptr && (after == nullptr || PlaceOf(bar, after, &place)))
    item = bar->InsertItem(itemTemplate, parentNode, place, id, textPart, text, imagePart, image, width,
                           height, command, tooltip, tabElement, tabWindow, tabWndless);
  if (item == nullptr) {
    // Null names are replaced by empty strings because the %s fields need a string to read.
    CQVMlog::Write(g_pQVMlog, L'E', bar, L"qvsTBInsertItem", __LINE__,
                   L"fail to insert tooless item:name=%s,template=%s\n", id != nullptr ? id : L"",
                   itemTemplate != nullptr ? itemTemplate : L"");
    return nullptr;
  }
  // The core answers an item, while the host needs the handle of its tree node.
  return Out(bar, item->GetNode());
}

template <class Core>
int QvsToolbarApi<Core>::DeleteItem(Core* bar, void* item) {
  if (bar == nullptr) return QVS_E_NOTFOUND;
  // The root is tested first because ItemOf refuses it. Its handle empties the whole bar, while a
  // null handle falls through and answers QVS_E_NOTFOUND.
  if (QvsItemRefOf(bar->GetTree(), item).IsRoot()) {
    bar->DeleteAllItems();
    return QVS_OK;
  }
  QVTREENODE* node = nullptr;
  if (ItemOf(bar, item, &node) == nullptr) return QVS_E_NOTFOUND;
  return bar->DeleteItemInst(node, TRUE);
}

template <class Core>
int QvsToolbarApi<Core>::DeleteItem(Core* bar, const wchar_t* id) {
  return bar != nullptr ? bar->DeleteItem(id) : QVS_E_NOTFOUND;
}

template <class Core>
int QvsToolbarApi<Core>::DeleteAllItems(Core* bar) {
  if (bar == nullptr) return QVS_E_NOTFOUND;
  bar->DeleteAllItems();
  return QVS_OK;
}

template <class Core>
int QvsToolbarApi<Core>::DeleteAllChild(Core* bar, void* item, int relayout) {
  // Null is refused here and does not stand for the root, so the top level is emptied only when
  // the host passes the root handle itself.
  QVTREENODE* node = ParentNodeOf(bar, item, false);
  return node != nullptr ? bar->DeleteAllChild(node, relayout) : QVS_E_NOTFOUND;
}

namespace {

// Moves an item among its siblings. The answer is no engine code: 0 means that nothing moved,
// although QVS_OK is also 0, so callers must not test it as a result code.
template <class Core>
int MoveItem(Core* bar, void* item, void* other, bool before) {
  QVTREENODE* node = nullptr;
  QVTREENODE* place = nullptr;
  // The order counts: ItemOf fails for a null bar, which keeps it away from PlaceOf. An item
  // cannot be placed next to itself.
  if (ItemOf(bar, item, &node) == nullptr || !PlaceOf(bar, other, &place) || place == node) return 0;
  // The positions are ruled out before parent is read, as they are no real nodes. Moves stay under
  // one parent: with A and B at the top and B1 under B, moving A before B1 answers 0.
  if (place != QVTREE_FIRST && place != QVTREE_LAST && place->parent != node->parent) return 0;
  CQVSItemTree& tree = bar->GetTree();
  const int moved = before ? tree.MoveItemBefore(node, place) : tree.MoveItemAfter(node, place);
  // The items stand in the order of the tree: the bar is laid out again.
  if (moved != 0) bar->RequestRelayout(nullptr, QVS_TBL_INSERT);
  return moved;
}

}  // namespace

// Passes on MoveItem's answer, where 0 means that the item did not move.
template <class Core>
int QvsToolbarApi<Core>::MoveBefore(Core* bar, void* item, void* other) {
  return MoveItem(bar, item, other, true);
}

template <class Core>
int QvsToolbarApi<Core>::MoveAfter(Core* bar, void* item, void* other) {
  return MoveItem(bar, item, other, false);
}

template <class Core>
int QvsToolbarApi<Core>::Expand(Core* bar, void* item, UINT code) {
  QVTREENODE* node = nullptr;
  // The lookup also proves that the bar is not null, so the call below needs no test.
  if (ItemOf(bar, item, &node) == nullptr) return QVS_E_NOTFOUND;
  return bar->Expand(node, static_cast<int>(code));
}

template <class Core>
int QvsToolbarApi<Core>::SelectItem(Core* bar, void* item) {
  if (bar == nullptr) return QVS_E_NOTFOUND;
  QVTREENODE* node = nullptr;
  // Null clears the selection.
  if (item != nullptr && ItemOf(bar, item, &node) == nullptr) return QVS_E_NOTFOUND;
  // For a null item the node is still null here, and that is what clears the selection; a stale
  // handle has already been turned away.
  return bar->SelectItem(node, 0);
}

template <class Core>
int QvsToolbarApi<Core>::SelectItem(Core* bar, const wchar_t* id) {
  // Selecting by id leaves the search to the core, so only the bar is tested here.
  return bar != nullptr ? bar->SingleSelect(id, 0, TRUE) : QVS_E_NOTFOUND;
}

// The three overloads differ in how the tab's window is given: by a windowless name, by a control
// id or by a window handle. Each checks the item and leaves the rest to the core's overload of the
// same kind.
template <class Core>
int QvsToolbarApi<Core>::SetTabWindow(Core* bar, void* item, const wchar_t* wndless, const wchar_t* element) {
  QVTREENODE* node = nullptr;
  if (ItemOf(bar, item, &node) == nullptr) return QVS_E_NOTFOUND;
  return bar->SetTabWindow(node, wndless, element);
}

template <class Core>
int QvsToolbarApi<Core>::SetTabWindow(Core* bar, void* item, UINT ctrlId, const wchar_t* element) {
  QVTREENODE* node = nullptr;
  if (ItemOf(bar, item, &node) == nullptr) return QVS_E_NOTFOUND;
  return bar->SetTabWindow(node, ctrlId, element);
}

template <class Core>
int QvsToolbarApi<Core>::SetTabWindow(Core* bar, void* item, HWND hwnd, const wchar_t* element) {
  QVTREENODE* node = nullptr;
  if (ItemOf(bar, item, &node) == nullptr) return QVS_E_NOTFOUND;
  return bar->SetTabWindow(node, hwnd, element);
}

// The member bodies stand in this source file, so other files can link only against the cores
// instantiated here; a further kind of bar core needs its own line.
template struct QvsToolbarApi<CQVSToolbarCore<CQVSCtrlBase>>;
template struct QvsToolbarApi<CQVSToolbarCore<CQVSWndless>>;
