// CQVSTreeCtrl: the engine's own tree window ("QVS_TREECTRL", control type
// 91). Its items are copies of item templates of the tree's skin, kept in an
// item tree whose nodes are the item handles hosts hold; every handle a host
// passes is checked against the live nodes before anything of it is read.
// The tree answers a subset of the tree-view messages, expands, collapses,
// selects, sorts through the host's comparison, moves and drags its items,
// and tells its owner with the records below.
#pragma once

#include <memory>

#include "platform/ui/controls/tree_view.h"
#include "skin/window/ctrlbase/ctrl_base.h"
#include "skin/windowed/trees/tree_core.h"

class CQVSTreeCtrlItem;
class CQVSTreeItemInfo;
class CQVSCtrlRealtimeLayout;

constexpr int QVS_TYPE_TREECTRL = 91;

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

class CQVSTreeCtrl : public CQVSCtrlBase, public CQVSTreeItems {
 public:
  explicit CQVSTreeCtrl(CQVSSet* set, HWND hwnd = nullptr, BOOL skinChildren = FALSE);
  ~CQVSTreeCtrl() override;

  // Registers "QVS_TREECTRL" as the engine's classes are (nothing when it
  // exists); 0 and a log line on failure.
  static ATOM RegisterClassW();
  // The control of a "QVS_TREECTRL" window, for the control tables.
  static std::unique_ptr<CQVSWndPxy> CreateCtrl(CQVSSet* set, HWND hwnd, BOOL skinChildren);

  const wchar_t* GetWindowClassName() override { return L"QVS_TREECTRL"; }
  int GetCtrlType() override { return QVS_TYPE_TREECTRL; }
  // The tree's script object ("skinTreeCtrl").
  int CreateDispatchPxy() override;

  // --- items (tree_wnd_items.cpp) ---
  // An item from an item template (null: the skin's "itemtemplate") under
  // parent after `after` (a sibling, TVI_FIRST/TVI_LAST or null for the
  // last place); the texts may be null. The new node, or null.
  QVTREENODE* InsertItem(const wchar_t* id, const wchar_t* itemTemplate, QVTREENODE* parent,
                         QVTREENODE* after, const wchar_t* textElement, const wchar_t* text,
                         const wchar_t* iconElement, const wchar_t* icon);
  // One item from its info, then its sub-items under it.
  QVTREENODE* InsertItemFromInfo(const CQVSTreeItemInfo* info, QVTREENODE* parent, QVTREENODE* after);
  // The item instance of a template, attached in the item container after
  // `follow` (null: at the head); null when no template fits.
  CQVSTreeCtrlItem* CreateNewItem(const wchar_t* id, const wchar_t* itemTemplate,
                                  CQVSDrawElementInst* follow);
  void DeleteAllItems() override;
  int DeleteItemByElement(CQVSDrawElementInst* element);

  // --- reading items (tree_wnd.cpp) ---
  // The item of a handle: null for positions, stale or foreign handles.
  CQVSTreeCtrlItem* ItemOf(QVTREENODE* node) const;
  int GetItemId(QVTREENODE* node, wchar_t* buffer, int length);
  CQVSDrawElementInst* FindItemById(const wchar_t* id);
  QVTREENODE* FindItemNodeById(const wchar_t* id);
  int SetItemHeight(QVTREENODE* node, int height);
  int GetItemProp(QVTREENODE* node, const wchar_t* name, wchar_t* buffer, int length);
  int GetItemCount() const { return static_cast<int>(m_tree.GetLiveCount()); }

  // --- expanding, selecting, moving and sorting (tree_wnd_expand.cpp, tree_wnd_sort.cpp) ---
  void SelectItem(QVTREENODE* node, int cause, BOOL notify);
  int MoveBeforeItem(QVTREENODE* node, QVTREENODE* sibling);
  int MoveAfterItem(QVTREENODE* node, QVTREENODE* sibling);
  void SortChild(QVTREENODE* node);
  void SortItem(QVTREENODE* node);

  // --- layout and visible range (tree_wnd_layout.cpp) ---
  // The item under a skin point, from the first visible item on; flags 7 on a hit.
  QVTREENODE* HitTest(POINT point, UINT* flags);
  // Asks for a layout pass and notes where the visible range must be searched.
  void RequestTreeRelayout(QVTREENODE* node, int type) override;
  void UpdateVisibleRange();
  void DoLayout() override;
  void CalcContentSize() override;
  void ScrollPosition(int bar, int code, int position) override;
  void ScrollContent(int bar, int code, int position) override;
  void ScrollView(int bar, int code, int position) override;
  QVS_DECLARE_CONTENT_HOOK_OVERRIDES()

  // --- the window ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnInitSkin() override;
  int OnPxyUnskin(BOOL unskinChildren) override;
  void OnPxyInstPropChanged(const wchar_t* property) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyMouseLeave() override;
  QVS_DECLARE_PXY_LBUTTON_OVERRIDES()
  QVS_DECLARE_PXY_RBUTTON_OVERRIDES()
  BOOL OnPxyKeyDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnPxyTimer(UINT offset) override;
  int OnPxyBeginDrag(int x, int y, RECT* rect, CQVSDrawElementInst** element, void** data) override;
  int OnPxyDrawDragImage(HDC dc, const RECT* rect) override;
  void OnPxyEndDrag(int x, int y, HWND targetWindow, CQVSWndPxy* targetControl) override;

  // --- state ---
  QVTREENODE* GetDragged() const { return m_pDragged; }
  CQVSDrawElementInst* GetItemContainer() const { return m_pContainer; }
  // The skin's scaled "itemheight" and "indent".
  int ItemHeight();
  int Indent();

  // Called by an item: its "expand" property was written from outside.
  void OnItemExpandWritten(CQVSTreeCtrlItem* item, BOOL expand);

 protected:
  int FreeSkinInst() override;
  LRESULT SendTreeNotify(int code, NMHDR* record) override { return SendNotify(code, record); }
  CQVSCtrlInst* ItemsInstance() override { return m_pInstance; }
  void OnExpandChanged(CQVSTreeItemLink* item, bool expanded) override;
  void ForgetOwnNode(QVTREENODE* node, bool subtree) override;

 private:
  // Moves the instances of a node's subtree as one block after `follow`
  // (null: to the head); false when an instance is not in the container.
  bool MoveInstances(QVTREENODE* node, CQVSDrawElementInst* follow);
  // Moves a node before or after a sibling (or a position), with its instances.
  int MoveItem(QVTREENODE* node, QVTREENODE* sibling, bool before);
  // The answer of -504 for a and b: 1 or more when a sorts after b.
  LRESULT Compare(QVTREENODE* a, QVTREENODE* b);
  // Scrolls the item into view with a margin of 12 pixels.
  void ScrollIntoView(CQVSTreeCtrlItem* item);
  void InvalidateItem(CQVSTreeCtrlItem* item);
  // Items moved or the view changed since the visible range was last searched.
  bool RangeStale() const;
  void LayoutNode(QVTREENODE* node, BOOL visible, int indent, int* y, const RECT& view,
                  bool* visibilityChanged);
  void RealizeItem(CQVSTreeCtrlItem* item, int y, int width);
  bool Overlaps(QVTREENODE* node, const RECT& view);
  // The item a node taken from the tree itself carries (never a host's handle).
  static CQVSTreeCtrlItem* ItemAt(const QVTREENODE* node);

  DWORD m_bFullRelayout = 1;
  QVTREENODE* m_pRelayoutStart = nullptr;
  QVTREENODE* m_pDragged = nullptr;

  CQVSDrawElementInst* m_pContainer = nullptr;  // the "layout" group or the realtime layout
  DWORD m_dwTemplateId = 0;                     // the skin's "itemtemplate", resolved once
  LPARAM m_lDragValue = 0;
  int m_nContentHeight = 0;
};
