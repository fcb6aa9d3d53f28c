// CQVSTreeLess: the engine's tree without a window of its own (control skin
// type 91 made windowless). Its items are group instances built from item
// templates of the tree's skin and placed at the top level of its instance
// tree in display order; the layout pass stacks the shown ones by "top" and
// moves each one's "content" part right by one "indent" per level. The item
// model (handles, navigation, expanding, deleting, the visible range, hover)
// is the one the tree window shares (CQVSTreeItems); every handle a host
// passes is checked against the live items before it is read. The tree
// scrolls vertically by item height and tells its host with QVSNMTREECTRL
// records whose items carry no id.
#pragma once

#include <memory>

#include "skin/window/wndless.h"
#include "skin/windowed/trees/tree_core.h"

class CQVSTreeLessElementInst;

// The mask of a windowless tree record's item.
constexpr UINT QVS_TREELESS_ITEMMASK = 0x1C;

class CQVSTreeLess : public CQVSWndless, public CQVSTreeItems {
 public:
  CQVSTreeLess(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent);
  ~CQVSTreeLess() override;

  // The constructor of the windowless kinds' table.
  static std::unique_ptr<CQVSWndless> CreateCtrl(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id,
                                                 CQVSWndPxy* parent);

  // --- items (tree_less_items.cpp) ---
  // An item from a template (null: the skin's "itemtemplate") under parent
  // after `after` (a sibling, QVTREE_FIRST/QVTREE_LAST or null); the texts
  // and the icon may be null. The new node, or null.
  QVTREENODE* InsertAfter(const wchar_t* itemTemplate, QVTREENODE* parent, QVTREENODE* after,
                          const wchar_t* textElement, const wchar_t* text, const wchar_t* iconElement,
                          const wchar_t* icon);
  // The item instance of a template, attached at the top level after the anchor; null when no template fits.
  CQVSTreeLessElementInst* CreateNewItem(const wchar_t* itemTemplate, CQVSDrawElementInst* anchor);
  // QVS_E_NOTFOUND for the root or a handle without item.
  int SetItemText(QVTREENODE* node, const wchar_t* element, const wchar_t* text);
  // -402 always follows (action 1); a stale handle selects nothing and sends nothing.
  void SelectItem(QVTREENODE* node);
  void DeleteAllItems() override;
  // 1 when the node moved among its siblings, else 0.
  int MoveBeforeItem(QVTREENODE* node, QVTREENODE* sibling);
  int MoveAfterItem(QVTREENODE* node, QVTREENODE* sibling);
  // The item of a handle: null for positions, stale or foreign handles.
  CQVSTreeLessElementInst* ItemOf(QVTREENODE* node) const;

  // --- layout, range and scrolling (tree_less_layout.cpp) ---
  // A layout pass for a change of that kind (1, 3 added or expanded; 2, 4
  // removed or collapsed; 5 neutral) with the range hints it leaves.
  void RequestLayout(QVTREENODE* node, int kind);
  void RequestLayout() override { RequestLayout(nullptr, QVS_TRL_HEIGHT); }
  void DoLayout() override;
  int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) override;
  int RequestRelayout(const tagQVSPXYACTION* record) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  void CalcScrollBarOnContent() override { CalcTreeScrollState(); }
  void UpdateScrollBars() override { CalcTreeScrollState(); }
  // The layout pass sets the content size itself.
  void UpdateContentSize() override {}
  void Scroll(int bar, int code, int value) override;
  int OnPxyTimer(UINT offset) override;

  // --- mouse (tree_less_mouse.cpp) ---
  // The tree has no keys: a click leaves the keyboard focus where it is.
  BOOL IsFocusable() override { return FALSE; }
  LRESULT OnPxyMouseMove(int x, int y) override;
  LRESULT OnPxyMouseLeave() override;
  QVS_DECLARE_PXY_LBUTTON_OVERRIDES()
  QVS_DECLARE_PXY_RBUTTON_OVERRIDES()

  // The skin's scaled "itemheight" and "indent", and its "clickexpand".
  int ItemHeight();
  int Indent();
  bool ClickExpands();
  int GetLayoutCount() const { return m_nLayouts; }

 protected:
  LRESULT SendTreeNotify(int code, NMHDR* record) override { return SendNotify(code, record); }
  void RequestTreeRelayout(QVTREENODE* node, int type) override { RequestLayout(node, type); }
  CQVSCtrlInst* ItemsInstance() override { return m_pInstance; }
  int FreeSkinInst() override;

 private:
  int MoveItem(QVTREENODE* node, QVTREENODE* sibling, bool before);
  void LayoutNode(QVTREENODE* node, bool shown, int depth, int x0, int* y);
  // Hides the scroll bar or sets its range, page and position from the content and the view.
  void CalcTreeScrollState();
  // Area-change hints for the visible range (the new area against the old), and its timer.
  void NoteAreaChange(const RECT& oldArea, const RECT& newArea);
  void StartRangeTimer();
  void RedrawItem(CQVSTreeLessElementInst* item);

  int m_nLayouts = 0;
  DWORD m_dwTemplateId = 0;  // the skin's "itemtemplate", resolved once
};
