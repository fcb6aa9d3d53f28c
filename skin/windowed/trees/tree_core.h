// The item model the engine's two trees share: the tree window
// (CQVSTreeCtrl) and the tree without a window (CQVSTreeLess). Both keep
// their items in an item tree whose nodes are the handles hosts hold, show
// the children of expanded items after them in display order, keep one
// selected, pressed, right-pressed and hovered item and the first and last
// item in the view, and tell their host with the same records. The owner
// answers the few things that are its own: how a notification goes out, how
// a layout pass is asked for, how an item leaves its instance tree, and the
// item areas, which both read in the same coordinates as the points given.
#pragma once

#include "platform/ui/controls/tree_view.h"
#include "skin/windowed/items/item_tree.h"
#include "skin/windowed/trees/tree_records.h"

class CQVList2;
class CQVSCtrl;
class CQVSCtrlInst;
class CQVSDrawElementGroup;
class CQVSSet;
class CQVSDrawElementInst;

// The place code of the head of an item list (a block moved there goes first).
extern CQVSDrawElementInst* const kQvsTreeHead;

// GetNextItem codes.
constexpr int QVS_TVGN_ROOT = 0;
constexpr int QVS_TVGN_NEXT = 1;
constexpr int QVS_TVGN_PREVIOUS = 2;
constexpr int QVS_TVGN_PARENT = 3;
constexpr int QVS_TVGN_CHILD = 4;
constexpr int QVS_TVGN_FIRSTVISIBLE = 5;
constexpr int QVS_TVGN_NEXTVISIBLE = 6;
constexpr int QVS_TVGN_PREVIOUSVISIBLE = 7;
constexpr int QVS_TVGN_LASTVISIBLE = 10;

// Relayout request types.
enum QvsTreeRelayout { QVS_TRL_INSERT = 1, QVS_TRL_DELETE, QVS_TRL_EXPAND, QVS_TRL_COLLAPSE, QVS_TRL_HEIGHT };

// What both trees read of their tree skin (tree_core_skin.cpp): the scaled
// "itemheight" and "indent" and "clickexpand" (0 and false without a tree
// skin), and an item template: the named group element of the skin (or of
// the skins it derives from), or without a name the skin's "itemtemplate",
// whose object id *cachedId keeps once found; null when no group answers.
int QvsTreeItemHeight(CQVSCtrl* ctrl);
int QvsTreeIndent(CQVSCtrl* ctrl);
bool QvsTreeClickExpands(CQVSCtrl* ctrl);
CQVSDrawElementGroup* QvsFindTreeItemTemplate(CQVSSet* set, CQVSCtrl* ctrl, const wchar_t* name,
                                              DWORD* cachedId);

// What an item of either tree keeps of its place: its node (null while
// unlinked), the tree-view state bits, the host's data and its "content"
// child. A node's data is its item's link.
class CQVSTreeItemLink {
 public:
  virtual ~CQVSTreeItemLink() = default;

  // The element instance the item is.
  virtual CQVSDrawElementInst* Instance() = 0;

  QVTREENODE* GetNode() const { return m_pNode; }
  void SetNode(QVTREENODE* node) { m_pNode = node; }
  DWORD GetState() const { return m_dwState; }
  void SetState(DWORD state) { m_dwState = state; }
  bool IsExpanded() const { return (m_dwState & TVIS_EXPANDED) != 0; }
  LPARAM GetData() const { return m_lData; }
  void SetData(LPARAM data) { m_lData = data; }
  // The "content" child, looked up once.
  CQVSDrawElementInst* GetContent();
  // The item's id for the records; null when the tree's items have none.
  virtual const wchar_t* GetRecordId() const { return nullptr; }

 private:
  QVTREENODE* m_pNode = nullptr;
  DWORD m_dwState = 0;
  LPARAM m_lData = 0;
  CQVSDrawElementInst* m_pContent = nullptr;
  bool m_bContentLooked = false;
};

// Where the two trees differ in the shared model.
struct QvsTreeRules {
  UINT itemMask;               // the mask of a record's item
  bool strictHandles;          // GetNextItem answers null for a null or root handle whatever the code, and
                               // the visible steps need the range end they stop at
  bool codeZeroToggles;        // Expand with code 0 toggles (else it does nothing)
  bool childlessExpandLayout;  // expanding or collapsing an item without children asks for a layout too
  bool deleteRelayoutAtNeighbour;  // a deleted item's relayout starts at its previous sibling or parent
};

class CQVSTreeItems {
 public:
  explicit CQVSTreeItems(const QvsTreeRules& rules) : m_rules(rules) {}
  virtual ~CQVSTreeItems() = default;
  CQVSTreeItems(const CQVSTreeItems&) = delete;
  CQVSTreeItems& operator=(const CQVSTreeItems&) = delete;

  CQVSItemTree& GetTree() { return m_tree; }
  // The link of a host's handle: null for positions, stale or foreign handles.
  CQVSTreeItemLink* LinkOf(QVTREENODE* node) const { return m_tree.LinkedItem<CQVSTreeItemLink>(node); }

  // --- navigation (tree_core_nav.cpp) ---
  QVTREENODE* GetNextItem(QVTREENODE* node, int code);
  QVTREENODE* GetParentItem(QVTREENODE* node);
  QVTREENODE* GetFirstChildItem(QVTREENODE* node);
  QVTREENODE* GetLastChildItem(QVTREENODE* node);
  QVTREENODE* GetPrevSiblingItem(QVTREENODE* node);
  QVTREENODE* GetNextSiblingItem(QVTREENODE* node);
  // Display order through expanded items (null past either end or for a stale handle).
  QVTREENODE* NextVisible(QVTREENODE* node) const;
  QVTREENODE* PrevVisible(QVTREENODE* node) const;

  // --- expanding and selecting (tree_core.cpp) ---
  // code & 3: 1 collapse (0x8000: with reset), 2 expand, 3 toggle; -405 and
  // -406 around a change, nothing when there is none.
  void Expand(QVTREENODE* node, UINT code);

  // --- deleting (tree_core_delete.cpp) ---
  // The parent's descendants, each node's children first, -409 each; a host
  // deleting nodes while it is told is followed.
  void DeleteAllChild(QVTREENODE* node, BOOL free, BOOL relayout);
  // The item and its descendants (-409 each); the root deletes everything. 1, or 0 for a stale handle.
  int DeleteItem(QVTREENODE* node, BOOL free);
  virtual void DeleteAllItems() = 0;
  // Called by an item that is freed while it still has its node: it leaves
  // the item tree (told with -409) without being freed again.
  void OnItemFreed(CQVSTreeItemLink* item);

  // --- the view (tree_core_range.cpp) ---
  // The item whose area holds the point, from the first visible item on;
  // none while either end of the range is unknown.
  QVTREENODE* HitNode(POINT point) const;
  // The first and last items in the view, searched from where they were in
  // the directions the hints say (from the ends when unknown); hints reset.
  void MoveVisibleRange(const RECT& view);
  // The hints a relayout of that kind at the node leaves for the range search.
  void NoteRelayout(QVTREENODE* node, int type);

  QVTREENODE* GetSelected() const { return m_pSelected; }
  QVTREENODE* GetFirstVisible() const { return m_pFirstVisible; }
  QVTREENODE* GetLastVisible() const { return m_pLastVisible; }
  QVTREENODE* GetHover() const { return m_pHover; }
  QVTREENODE* GetLeftPressed() const { return m_pLeftPressed; }
  QVTREENODE* GetRightPressed() const { return m_pRightPressed; }
  DWORD GetScrollFlags() const { return m_dwScrollFlags; }
  int GetPendingRanges() const { return m_nPendingRanges; }

 protected:
  // How a record goes to the host.
  virtual LRESULT SendTreeNotify(int code, NMHDR* record) = 0;
  // A layout pass for a change of that kind at the node (null: anywhere).
  virtual void RequestTreeRelayout(QVTREENODE* node, int type) = 0;
  // The instance tree the items live in (null while there is none).
  virtual CQVSCtrlInst* ItemsInstance() = 0;
  // The expanded state changed (the item's own properties may follow it).
  virtual void OnExpandChanged(CQVSTreeItemLink* /*item*/, bool /*expanded*/) {}
  // The owner's own references to the node (or, with subtree, to any node under it).
  virtual void ForgetOwnNode(QVTREENODE* /*node*/, bool /*subtree*/) {}

  // A new item's node under parent after `after`; when the tree refuses
  // the place the item leaves its instance tree and the result is null.
  QVTREENODE* LinkNewItem(CQVSTreeItemLink* item, QVTREENODE* parent, QVTREENODE* after);
  // The item leaves its node and, with free, its instance tree.
  void ReleaseItem(CQVSTreeItemLink* item, BOOL free);
  // The record, zeroed, with its items filled from their nodes.
  LRESULT Notify(int code, UINT action, QVTREENODE* first, QVTREENODE* second, const POINT* point);
  void FillItem(QVSNMTVITEM* out, QVTREENODE* node);
  // The selection moves to the node (null: none): the old item loses
  // "select" and state 0x02, the new one gets them; the old selection.
  QVTREENODE* SwapSelection(QVTREENODE* node);
  // The hover item becomes the node: -502 for the old, -501 for the new.
  void SetHover(QVTREENODE* node, POINT point);
  bool IsInSubtree(QVTREENODE* node, QVTREENODE* root) const;
  // Every reference kept to the node, or to a node of its subtree.
  void ForgetNode(QVTREENODE* node, bool subtree);
  void ClearNodes();
  // Every item forgets its node and the item tree empties (the items go with their instance tree).
  void UnlinkItems();

  // --- instances in display order (tree_core_move.cpp) ---
  CQVSDrawElementInst* InstanceOf(QVTREENODE* node) const;
  // The instance a node's subtree ends with (its last descendant's, else its own).
  CQVSDrawElementInst* LastInstanceOf(QVTREENODE* node) const;
  // Handles are checked before they are read: the parent (null or the root
  // position: the root node, written back) is the root or a live item, the
  // place a position or a live child of that parent.
  bool CheckInsertPlace(QVTREENODE** parent, QVTREENODE* after) const;
  // The instance a new item under parent after `after` (a checked child of
  // it or a position) follows in pre-order: the previous sibling's last
  // descendant, else the parent; the first top-level item follows emptyRoot.
  CQVSDrawElementInst* InsertPlace(QVTREENODE* parent, QVTREENODE* after,
                                   CQVSDrawElementInst* emptyRoot) const;
  // Where a node's block belongs now that the node has moved: after its
  // previous sibling's subtree, else after its parent, else kQvsTreeHead.
  CQVSDrawElementInst* PlaceOf(QVTREENODE* node) const;
  // Moves the instances of a node's subtree as one block after `follow`
  // (kQvsTreeHead: to the front) in the list holding them; the first moved,
  // or null when an instance is not in the list.
  CQVSDrawElementInst* MoveBlock(QVTREENODE* node, CQVSDrawElementInst* follow, CQVList2& list);

  // Walks over nodes taken from the tree itself (never a host's handle).
  static CQVSTreeItemLink* Linked(const QVTREENODE* node) {
    return static_cast<CQVSTreeItemLink*>(node->data);
  }
  QVTREENODE* NextShown(QVTREENODE* node) const;
  QVTREENODE* PrevShown(QVTREENODE* node) const;
  // The area of a node's item.
  static const RECT& AreaOf(const QVTREENODE* node);

  CQVSItemTree m_tree{QVS_ITEMKIND_TREE};
  QvsTreeRules m_rules;
  int m_nPendingRanges = 0;
  DWORD m_dwScrollFlags = 0;
  QVTREENODE* m_pFirstVisible = nullptr;
  QVTREENODE* m_pLastVisible = nullptr;
  QVTREENODE* m_pSelected = nullptr;
  QVTREENODE* m_pLeftPressed = nullptr;
  QVTREENODE* m_pRightPressed = nullptr;
  QVTREENODE* m_pHover = nullptr;
  bool m_bUnskinning = false;  // the items go with their instance tree: none calls back
};
