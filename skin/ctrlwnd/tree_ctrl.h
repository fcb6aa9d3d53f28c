// CQVSTreeCtrl: the engine's own tree window ("QVS_TREECTRL", control type
// 91). Its items are copies of item templates of the tree's skin, kept in an
// item tree whose nodes are the item handles hosts hold; every handle a host
// passes is checked against the live nodes before anything of it is read.
// The tree answers a subset of the tree-view messages, expands, collapses,
// selects, sorts through the host's comparison, moves and drags its items,
// and tells its owner with the records below.
#pragma once

#include "platform/ui/controls/tree_view.h"
#include "skin/ctrlwnd/item_tree.h"
#include "skin/window/ctrlbase/ctrl_base.h"

class CQVSTreeCtrlItem;
class CQVSTreeItemInfo;
class CQVSCtrlRealtimeLayout;

constexpr int QVS_TYPE_TREECTRL = 91;

// Notification codes of the tree.
constexpr int QVS_TVN_CLICK = -2;
constexpr int QVS_TVN_DBLCLK = -3;
constexpr int QVS_TVN_RCLICK = -5;
constexpr int QVS_TVN_RDBLCLK = -6;
constexpr int QVS_TVN_SELCHANGED = -402;
constexpr int QVS_TVN_ITEMEXPANDING = -405;
constexpr int QVS_TVN_ITEMEXPANDED = -406;
constexpr int QVS_TVN_BEGINDRAG = -407;
constexpr int QVS_TVN_DELETEITEM = -409;
constexpr int QVS_TVN_MOUSEENTER = -501;
constexpr int QVS_TVN_MOUSELEAVE = -502;
constexpr int QVS_TVN_ENDDRAG = -503;
constexpr int QVS_TVN_COMPARE = -504;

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

// Selection causes.
constexpr int QVS_TVC_BYMOUSE = 1;
constexpr int QVS_TVC_BYKEYBOARD = 2;

// One item of a record: zero when the record names no item.
struct QVSNMTVITEM {
  UINT mask;  // QVS_ITEMNM_MASK when an item is named
  HTREEITEM hItem;
  UINT state;
  const wchar_t* pszId;  // the item's id, valid while the notification runs
  LPARAM lParam;         // the item data
};

// The record of every notification but the end of a drag.
struct QVSNMTREECTRL {
  NMHDR hdr;
  UINT action;
  QVSNMTVITEM itemOld;  // the first item
  QVSNMTVITEM itemNew;  // the second item
  POINT ptDrag;
};

// The start of a drag: the host may set the value, which travels with the drag.
struct QVSNMTREEBEGINDRAG {
  QVSNMTREECTRL nm;
  LPARAM value;
};

// The end of a drag: the dragged item, the window under the drop and the point.
struct QVSNMTREEENDDRAG {
  NMHDR hdr;
  QVSNMTVITEM item;
  HWND hwndTarget;
  POINT pt;
};

inline HTREEITEM QvsTreeHandle(QVTREENODE* node) { return reinterpret_cast<HTREEITEM>(node); }
inline QVTREENODE* QvsTreeNode(HTREEITEM item) { return reinterpret_cast<QVTREENODE*>(item); }

// Relayout request types.
enum QvsTreeRelayout { QVS_TRL_INSERT = 1, QVS_TRL_DELETE, QVS_TRL_EXPAND, QVS_TRL_COLLAPSE, QVS_TRL_HEIGHT };

class CQVSTreeCtrl : public CQVSCtrlBase {
 public:
  explicit CQVSTreeCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSTreeCtrl() override;

  // Registers "QVS_TREECTRL" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_TREECTRL" window, for the control tables.
  static CQVSWndPxy* CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_TREECTRL"; }
  int GetCtrlType() override { return QVS_TYPE_TREECTRL; }

  // --- items (tree_ctrl_items.cpp) ---
  // An item from an item template (null: the skin's "itemtemplate") under
  // parent after `after` (a sibling, TVI_FIRST/TVI_LAST or null for the
  // last place); the texts may be null. The new node, or null.
  QVTREENODE* InsertItem(const wchar_t* id, const wchar_t* itemTemplate, QVTREENODE* parent, QVTREENODE* after,
                         const wchar_t* textElement, const wchar_t* text, const wchar_t* iconElement,
                         const wchar_t* icon);
  // One item from its info, then its sub-items under it.
  QVTREENODE* InsertItemFromInfo(const CQVSTreeItemInfo* info, QVTREENODE* parent, QVTREENODE* after);
  // The item instance of a template, attached in the item container after
  // `follow` (null: at the head); null when no template fits.
  CQVSTreeCtrlItem* CreateNewItem(const wchar_t* id, const wchar_t* itemTemplate, CQVSDrawElementInst* follow);
  // Deletes the item and its descendants (with -409 each); 1.
  int DeleteItem(QVTREENODE* node, BOOL free);
  void DeleteAllChild(QVTREENODE* node, BOOL free, BOOL relayout);
  void DeleteAllItems();
  int DeleteItemByElement(CQVSDrawElementInst* element);

  // --- reading items (tree_ctrl.cpp) ---
  // The item of a handle: null for positions, stale or foreign handles.
  CQVSTreeCtrlItem* ItemOf(QVTREENODE* node) const;
  int GetItemId(QVTREENODE* node, wchar_t* buffer, int length);
  CQVSDrawElementInst* FindItemById(const wchar_t* id);
  QVTREENODE* FindItemNodeById(const wchar_t* id);
  int SetItemHeight(QVTREENODE* node, int height);
  int GetItemProp(QVTREENODE* node, const wchar_t* name, wchar_t* buffer, int length);
  int GetItemCount() const { return static_cast<int>(m_tree.GetLiveCount()); }

  // --- expanding, selecting, moving and sorting (tree_ctrl_expand.cpp, tree_ctrl_sort.cpp) ---
  void Expand(QVTREENODE* node, UINT code);
  void SelectItem(QVTREENODE* node, int cause, BOOL notify);
  int MoveBeforeItem(QVTREENODE* node, QVTREENODE* sibling);
  int MoveAfterItem(QVTREENODE* node, QVTREENODE* sibling);
  void SortChild(QVTREENODE* node);
  void SortItem(QVTREENODE* node);

  // --- navigation (tree_ctrl_nav.cpp) ---
  QVTREENODE* GetNextItem(QVTREENODE* node, int code);
  QVTREENODE* GetParentItem(QVTREENODE* node);
  QVTREENODE* GetFirstChildItem(QVTREENODE* node);
  QVTREENODE* GetLastChildItem(QVTREENODE* node);
  QVTREENODE* GetPrevSiblingItem(QVTREENODE* node);
  QVTREENODE* GetNextSiblingItem(QVTREENODE* node);
  // Display order through expanded items (null past either end).
  QVTREENODE* NextVisible(QVTREENODE* node) const;
  QVTREENODE* PrevVisible(QVTREENODE* node) const;

  // --- layout and visible range (tree_ctrl_layout.cpp) ---
  // The item under a skin point, from the first visible item on; flags 7 on a hit.
  QVTREENODE* HitTest(POINT point, UINT* flags);
  // Asks for a layout pass and notes where the visible range must be searched.
  void RequestTreeRelayout(QVTREENODE* node, int type);
  void UpdateVisibleRange();
  void DoLayout() override;
  void CalcContentSize() override;
  void ScrollPosition(int bar, int code, int position) override;
  void ScrollContent(int bar, int code, int position) override;
  void ScrollView(int bar, int code, int position) override;
  CQVSDrawElementInst* ContentHitTestInstance(int x, int y, int displayMask, int flags) override;
  BOOL ContentSetMouseState(CQVSWndPxy* proxy, DWORD mouseState, int x, int y, RECT* update,
                            const RECT* within) override;
  BOOL ContentHitTest(int x, int y, int* code) override;
  int ContentRealizeChildArea(CQVSWndPxy* proxy, HDC dc, RECT* update, const RECT* content) override;
  void DrawContentItems(HDC dc) override;

  // --- the window ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnInitSkin() override;
  int OnPxyUnskin(BOOL unskinChildren) override;
  void OnPxyInstPropChanged(const wchar_t* property) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyMouseLeave() override;
  LRESULT OnPxyLButtonDown(int x, int y) override;
  LRESULT OnPxyLButtonUp(int x, int y) override;
  LRESULT OnPxyLButtonDblClk(int x, int y) override;
  LRESULT OnPxyRButtonDown(int x, int y) override;
  LRESULT OnPxyRButtonUp(int x, int y) override;
  LRESULT OnPxyRButtonDblClk(int x, int y) override;
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyTimer(UINT offset) override;
  int OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) override;
  int OnPxyDrawDragImage(HDC dc, const RECT* rect) override;
  void OnPxyEndDrag(int x, int y, HWND targetWindow, CQVSWndPxy* targetControl) override;

  // --- state ---
  CQVSItemTree& GetTree() { return m_tree; }
  QVTREENODE* GetSelected() const { return m_pSelected; }
  QVTREENODE* GetFirstVisible() const { return m_pFirstVisible; }
  QVTREENODE* GetLastVisible() const { return m_pLastVisible; }
  QVTREENODE* GetHover() const { return m_pHover; }
  QVTREENODE* GetDragged() const { return m_pDragged; }
  DWORD GetScrollFlags() const { return m_dwScrollFlags; }
  int GetPendingRanges() const { return m_nPendingRanges; }
  CQVSDrawElementInst* GetItemContainer() const { return m_pContainer; }
  // The skin's scaled "itemheight" and "indent".
  int ItemHeight();
  int Indent();

  // Called by an item: its "expand" property was written from outside.
  void OnItemExpandWritten(CQVSTreeCtrlItem* item, BOOL expand);
  // Called by an item that is freed while it still has its node.
  void OnItemFreed(CQVSTreeCtrlItem* item);

 protected:
  int FreeSkinInst() override;

 private:
  // Notifications: the record zeroed, the items filled from their nodes.
  LRESULT Notify(int code, UINT action, QVTREENODE* first, QVTREENODE* second, const POINT* point);
  void FillItem(QVSNMTVITEM* out, QVTREENODE* node);
  // The instance an item's subtree ends with in the container (its last
  // descendant's, else its own).
  CQVSDrawElementInst* LastInstanceOf(QVTREENODE* node);
  CQVSDrawElementInst* InstanceOf(QVTREENODE* node);
  // Every reference the tree keeps to the node, or to a node of its subtree.
  void ForgetNode(QVTREENODE* node, BOOL subtree);
  // Moves the instances of a node's subtree as one block after `follow`
  // (null: to the head); false when an instance is not in the container.
  bool MoveInstances(QVTREENODE* node, CQVSDrawElementInst* follow);
  bool IsInSubtree(QVTREENODE* node, QVTREENODE* root) const;
  // Moves a node before or after a sibling (or a position), with its instances.
  int MoveItem(QVTREENODE* node, QVTREENODE* sibling, bool before);
  // The answer of -504 for a and b: 1 or more when a sorts after b.
  LRESULT Compare(QVTREENODE* a, QVTREENODE* b);
  // The view in the coordinates of the items' areas.
  RECT ItemViewRect();
  // Scrolls the item into view with a margin of 12 pixels.
  void ScrollIntoView(CQVSTreeCtrlItem* item);
  void InvalidateItem(CQVSTreeCtrlItem* item);
  void LayoutNode(QVTREENODE* node, BOOL visible, int indent, int* y, const RECT& view, bool* visibilityChanged);
  void RealizeItem(CQVSTreeCtrlItem* item, int y, int width);
  bool Overlaps(QVTREENODE* node, const RECT& view);
  void MoveFirstVisible(const RECT& view);
  void MoveLastVisible(const RECT& view);
  void SetHover(QVTREENODE* node, POINT point);
  // The walks over nodes taken from the tree itself (never a host's handle):
  // the item a node carries, and the display order, without the live check.
  static CQVSTreeCtrlItem* Linked(const QVTREENODE* node) { return static_cast<CQVSTreeCtrlItem*>(node->data); }
  QVTREENODE* NextShown(QVTREENODE* node) const;
  QVTREENODE* PrevShown(QVTREENODE* node) const;
  // Every item forgets its node and the item tree empties (the items go with the instance tree).
  void UnlinkItems();

  CQVSItemTree m_tree;
  DWORD m_bFullRelayout = 1;
  int m_nPendingRanges = 0;
  DWORD m_dwScrollFlags = 0;
  QVTREENODE* m_pRelayoutStart = nullptr;
  QVTREENODE* m_pFirstVisible = nullptr;
  QVTREENODE* m_pLastVisible = nullptr;
  QVTREENODE* m_pSelected = nullptr;
  QVTREENODE* m_pLeftPressed = nullptr;
  QVTREENODE* m_pRightPressed = nullptr;
  QVTREENODE* m_pHover = nullptr;
  QVTREENODE* m_pDragged = nullptr;

  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" group or the realtime layout
  DWORD m_dwTemplateId = 0;                     // the skin's "itemtemplate", resolved once
  LPARAM m_lDragValue = 0;
  int m_nContentHeight = 0;
  bool m_bUnskinning = false;
};
