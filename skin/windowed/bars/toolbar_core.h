// CQVSToolbarCore: the item logic of the engine's tool bars, over the proxy
// base each kind stands on: the tool-bar window (CQVSCtrlBase) and the
// windowless tool bar (CQVSWndless). The buttons ("items") are group
// instances built from the item templates of the skin, held in a linear
// layout ("tblayout") in the order of the item tree, whose nodes are the item
// handles hosts see. The items stand in one row or one column; the items
// under an expanded item follow it, those under a collapsed one are hidden.
// Scroll arrows stand in for scroll bars when the items overflow the view
// (or one arrow opens an overflow menu). The bar selects one item at a time,
// can work as a tab strip (the selected item shows its own window or skin
// element) and reports with notification records of its own (QVSNMTOOLBAR).
// Both kinds' template instances are made in the core's source files, so
// the members are defined there and nowhere else.
#pragma once

#include <memory>

#include "platform/ui/controls/item_press.h"
#include "platform/ui/controls/tree_view.h"
#include "skin/window/ctrlbase/ctrl_base.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/window/wnd_pxy.h"
#include "skin/window/wndless.h"
#include "skin/windowed/bars/toolbar_records.h"
#include "skin/windowed/items/item_tree.h"

class CQVSTBCtrlItem;
class CQVSToolbarInfo;
class CQVSToolbarItemInfo;
class CQVSDrawElement;
class CQVSDrawElementInst;
class CQVSDrawElementToolbarItem;

// Mode flags of the bar (the windowless tool bar's style word).
constexpr DWORD QVS_TBM_MENU = 0x01;         // the second arrow opens the overflow menu
constexpr DWORD QVS_TBM_SPLIT = 0x02;        // first arrow at the start, second at the end
constexpr DWORD QVS_TBM_START = 0x04;        // both arrows at the start
constexpr DWORD QVS_TBM_END = 0x08;          // both arrows at the end
constexpr DWORD QVS_TBM_FIRSTSHOWN = 0x10;   // the left/up arrow is shown
constexpr DWORD QVS_TBM_SECONDSHOWN = 0x20;  // the right/down arrow is shown
constexpr DWORD QVS_TBM_FLOAT = 0x40;        // arrows only while the mouse is over the bar
constexpr DWORD QVS_TBM_AUTOHIDE = 0x80;     // each arrow only while it is needed
constexpr DWORD QVS_TBM_VERT = 0x100;        // a column
constexpr DWORD QVS_TBM_TAB = 0x200;         // tab strip

// Hit flags.
constexpr DWORD QVS_TBH_FIRSTARROW = 0x02;
constexpr DWORD QVS_TBH_SECONDARROW = 0x04;
constexpr DWORD QVS_TBH_ITEM = 0x08;
constexpr DWORD QVS_TBH_CLOSE = 0x10;

// Range flags: where the first (low nibble) and last visible items are searched.
constexpr DWORD QVS_TBR_FIRSTBACK = 0x01;
constexpr DWORD QVS_TBR_FIRSTFWD = 0x02;
constexpr DWORD QVS_TBR_FIRSTUNKNOWN = 0x04;
constexpr DWORD QVS_TBR_LASTBACK = 0x10;
constexpr DWORD QVS_TBR_LASTFWD = 0x20;
constexpr DWORD QVS_TBR_LASTUNKNOWN = 0x40;

// Relayout kinds.
constexpr int QVS_TBL_INSERT = 1;
constexpr int QVS_TBL_REMOVE = 2;
constexpr int QVS_TBL_EXPAND = 3;
constexpr int QVS_TBL_COLLAPSE = 4;

// What an item asks of the bar that holds it, whichever kind it is.
class CQVSToolbarOwner {
 public:
  virtual ~CQVSToolbarOwner() = default;
  // 0, or 18 for a handle that is not a live item of this bar.
  virtual int DeleteItemInst(QVTREENODE* node, BOOL freeInstance) = 0;
  // The area tab pages are shown in (window coordinates of the bar's proxy).
  virtual const RECT& GetTabArea() const = 0;
  // The window whose children and skin hold the tab pages.
  virtual HWND GetTabHostWnd() = 0;
  // The proxy whose window coordinates the tab area is in.
  virtual CQVSWndPxy* GetOwnerPxy() = 0;
  // Whether a tab window is looked up only for an item that names a tab element.
  virtual bool TabWindowNeedsElement() const = 0;
};

// The edges of a tab area from a tab skin's positions against a view, in the
// view's coordinates; an edge the skin does not set stays 0.
class CQVSTabInfoData;
void QvsTabAreaEdges(const CQVSTabInfoData& info, const RECT& view, RECT* area);
// A strip's view ends where a tab area inside it begins: its right edge at
// the area's left (vertical), else its bottom at the area's top.
void QvsCutViewAtTabArea(BOOL vert, const RECT& area, RECT* view);

template <class Base>
class CQVSToolbarCore : public Base, public CQVSToolbarOwner {
 public:
  template <class... Args>
  explicit CQVSToolbarCore(Args... args)
      : Base(args...), m_nArrowWidth(g_nQvsVScrollWidth), m_nArrowHeight(g_nQvsVScrollWidth) {}
  ~CQVSToolbarCore() override { ForgetItems(); }

  // The proxy base's operations the core calls (the base is a template argument).
  using Base::Bar;
  using Base::GetContentSkinRect;
  using Base::GetPxyName;
  using Base::GetScrollMode;
  using Base::GetSkinCtrl;
  using Base::GetTimerBase;
  using Base::KillPxyTimer;
  using Base::PostLayoutPass;
  using Base::PostPxyAction;
  using Base::PostRedraw;
  using Base::QueueUpdate;
  using Base::RealizeChanged;
  using Base::SendNotify;
  using Base::SetContentInstance;
  using Base::SetPxyTimer;
  using Base::SkinToScreen;

  // --- items ---
  // Texts may be null; width and height -1 mean not given. The item or null.
  CQVSTBCtrlItem* InsertItem(const wchar_t* itemTemplate, QVTREENODE* parent, QVTREENODE* after,
                             const wchar_t* id, const wchar_t* textElement, const wchar_t* text,
                             const wchar_t* imageElement, const wchar_t* image, int width, int height,
                             const wchar_t* command, const wchar_t* tooltip, const wchar_t* tabElement,
                             const wchar_t* tabWindow, const wchar_t* tabWndless);
  CQVSTBCtrlItem* AddItem(const CQVSToolbarItemInfo& info, QVTREENODE* parent, QVTREENODE* after);
  CQVSTBCtrlItem* CreateNewItem(const CQVSToolbarItemInfo& info, const wchar_t* itemTemplate,
                                const wchar_t* id, CQVSDrawElementInst* anchor);
  CQVSTBCtrlItem* FindItemById(const wchar_t* id);
  QVTREENODE* FindNodeById(const wchar_t* id);
  // Codes 0-4 as the tree's, 5 first visible, 6 next visible, 7 previous
  // visible, 10 last visible; a stale node or another code gives null.
  QVTREENODE* GetNextItem(QVTREENODE* node, int code);
  // 0 and the text of the named child (empty name: the text element); 18 for an unknown id or node.
  int GetItemText(const wchar_t* id, CQVString* out, const wchar_t* element);
  int GetItemElementText(QVTREENODE* node, CQVString* out, const wchar_t* element);
  // The item's image (GetImage); an unknown id is logged and gives an empty text (18).
  int GetItemImage(const wchar_t* id, CQVString* out, const wchar_t* element);
  // The item of a live node of this bar, or null (the root, a position, a
  // deleted or foreign handle).
  CQVSTBCtrlItem* ItemOfNode(QVTREENODE* node) const;
  int DeleteItemInst(QVTREENODE* node, BOOL freeInstance) override;
  int DeleteItem(const wchar_t* id);
  int DeleteAllChild(QVTREENODE* parent, BOOL relayout);
  void DeleteAllChildRapid(QVTREENODE* parent);
  void DeleteAllItems();
  int Expand(QVTREENODE* node, int code);
  int SelectItem(QVTREENODE* node, int action);
  int SingleSelect(const wchar_t* id, int action, BOOL notify);
  // Told after every selection change with the old and the new id (empty
  // for none); the script object's handler hangs here.
  virtual void DispFireOnSelectChanged(const wchar_t* /*oldId*/, const wchar_t* /*newId*/) {}

  // --- tab pages ---
  // The item's page becomes the element at the path inside that windowless control of the host; 0.
  int SetTabWindow(QVTREENODE* node, const wchar_t* wndless, const wchar_t* element);
  // The item's page becomes the host's child window with that control id; 0.
  int SetTabWindow(QVTREENODE* node, UINT ctrlId, const wchar_t* element);
  // The item's page becomes that window; 0.
  int SetTabWindow(QVTREENODE* node, HWND hwnd, const wchar_t* element);
  // The tab area: nothing in a tool bar (the tab kinds compute it).
  virtual void CalcTabArea() {}
  const RECT& GetTabArea() const override { return m_rcTabArea; }
  CQVSWndPxy* GetOwnerPxy() override { return this; }

  // --- layout and scrolling ---
  using Base::RequestRelayout;
  void RequestRelayout(QVTREENODE* node, int kind);
  void DoLayout() override;
  void CalcContentSize() override;
  void CalcScrollBarOnContent() override;
  // Content size (bit 0x1) and then the arrows.
  void OnPxyContentChanged(DWORD bits) override;
  int ShowScrollBar(int bar, BOOL show) override;
  void OffsetScrollBars(int dx, int dy) override;
  void LayoutArrows();
  void AddArrowMargins(QVSMARGINS* margins);
  void AdjustContentMargins(QVSMARGINS* margins) override { AddArrowMargins(margins); }
  void ScrollByKind(int bar, int kind, int value);
  void SetScrollPos(int bar, int position);
  void ScrollToNextItem() { ScrollOneItem(true); }
  void ScrollToPrevItem() { ScrollOneItem(false); }
  // The overflow menu; the proxy's menu-resource forms stay reachable.
  using Base::PopupMenu;
  int PopupMenu();
  void UpdateVisibleRange();
  // An arrow part's name: its rectangle (empty while hidden) and TRUE; else FALSE.
  BOOL GetArrowPartRect(const wchar_t* name, RECT* rect);
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  int InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) override;
  // The content rectangle as if no arrow were shown (skin coordinates).
  virtual void GetContentRectNoArrows(RECT* rect);
  // The control's area moved or was resized (old and new view rectangle).
  virtual void OnAreaMoved(const RECT& oldArea, const RECT& newArea, BOOL movedOnly);
  // The item container's area changed.
  void OnContainerMoved(const QVSINSTEVENT& event);

  // --- proxy ---
  void OnInitSkin() override;
  int OnPxyUnskin(BOOL unskinChildren) override;
  LRESULT OnPxyMouseHover() override;
  LRESULT OnPxyMouseLeave() override;
  LRESULT OnPxyLButtonDown(int x, int y) override { return ButtonDown(TRUE, x, y); }
  LRESULT OnPxyLButtonUp(int x, int y) override { return ButtonUp(TRUE, x, y); }
  LRESULT OnPxyLButtonDblClk(int x, int y) override { return ButtonDblClk(TRUE, x, y); }
  int OnPxyTimer(UINT offset) override;

  // --- state ---
  // Whether the last press opened the overflow menu (until the next press).
  bool IsMenuPress() const { return (m_dwPressFlags & QVS_TBH_SECONDARROW) && (m_dwMode & QVS_TBM_MENU); }
  CQVSItemTree& GetTree() { return m_tree; }
  DWORD GetModeFlags() const { return m_dwMode; }
  DWORD GetRangeFlags() const { return m_dwRangeFlags; }
  int GetPendingLayouts() const { return m_nPendingLayouts; }
  QVTREENODE* GetFirstVisible() const { return m_pFirstVisible; }
  QVTREENODE* GetLastVisible() const { return m_pLastVisible; }
  QVTREENODE* GetSelected() const { return m_pSelected; }
  const RECT& GetFirstArrowRect() const { return m_rcFirstArrow; }
  const RECT& GetSecondArrowRect() const { return m_rcSecondArrow; }
  int GetArrowLength() const { return IsVert() ? m_nArrowHeight : m_nArrowWidth; }
  CQVSDrawElementInst* GetItemContainer() const { return m_pContentInst; }
  BOOL IsVert() const { return (m_dwMode & QVS_TBM_VERT) != 0; }
  BOOL IsTabMode() const { return (m_dwMode & QVS_TBM_TAB) != 0; }
  // The bar's skin info (the proxy's copy), or null.
  CQVSToolbarInfo* GetToolbarInfo();
  // The view: the content rectangle in skin coordinates (less the shown arrows).
  BOOL GetView(RECT* view);
  // The bar's scroll record: horizontal in a row, vertical in a column.
  QVSCTRLBAR& BarRecord() { return Bar(IsVert() ? 1 : 0); }

 protected:
  using Base::m_hWnd;
  using Base::m_pContentInst;
  using Base::m_pInstance;
  using Base::m_pSet;

  // The size of the item container as the proxy base last measured it.
  virtual SIZE GetContainerSize() const = 0;
  // A new item of this kind of bar, built from its template.
  virtual std::unique_ptr<CQVSTBCtrlItem> NewItem(const wchar_t* id, CQVSDrawElement* itemTemplate,
                                                  CQVSObject* itemSkin) = 0;
  // Whether the new selection is made before the removed item is reported
  // (-802 before -805) or after it.
  virtual bool SelectsBeforeDeleteNotify() const { return true; }
  // The code a double click on an item reports before it toggles (0: none).
  virtual int DblClkCode(BOOL left) const { return left ? -3 : -6; }
  // The answer of SetTabWindow for a handle that names no item of the bar.
  virtual int UnknownTabItemCode() const { return QVS_OK; }
  // The window the overflow menu belongs to.
  virtual HWND GetMenuOwnerWnd() { return m_hWnd; }

  int FreeSkinInst() override;
  // Every item leaves its node and the tree is emptied, without notifications
  // (the instances go with the instance tree).
  void ForgetItems();
  // Sends a notification with the record's items filled from the nodes (either may be null).
  LRESULT NotifyItems(int code, UINT action, QVTREENODE* first, QVTREENODE* second, const POINT* point);
  // The skin info as laid down in the skin set (where the item templates live).
  CQVSToolbarInfo* GetSkinInfoSource();
  CQVSDrawElement* FindItemTemplate(const wchar_t* name, int itemType);
  void CreateItemContainer();
  void CreateSkinItems();
  // Writes an item's tab-page fields and shows the selected item's page again.
  int WriteTabFields(QVTREENODE* node, HWND window, const wchar_t* element, const wchar_t* tabWnd,
                     const wchar_t* wndless);
  // The selected item's page follows the bar's visibility (tab mode).
  void ShowSelectedTab(BOOL show);
  // Whether the selected item's live tab window covers the tab area (its
  // template's icon element empty when `emptyIconElement`).
  BOOL TabWindowCovers(RECT* rect, bool emptyIconElement);
  // The visible-range timer (one-shot, restarted).
  void StartRangeTimer();
  // A recalculation of the content size and arrows on the next action pass.
  void PostArrowRecalc() { PostPxyAction(0x1); }
  // The first and last visible items are searched again by the range timer.
  void MarkRangeUnknown();
  // The view moved from one rectangle to another: where the range timer searches, and the timer.
  void NoteViewChange(const RECT& oldView, const RECT& newView);
  // The nodes that follow in the visible order.
  QVTREENODE* NextVisible(QVTREENODE* node) const;
  QVTREENODE* PrevVisible(QVTREENODE* node) const;
  // Whether node lies under (is a descendant of) parent.
  static bool IsUnder(QVTREENODE* node, QVTREENODE* parent);
  // Clears every reference the bar keeps to the node (and to the nodes under it).
  void ForgetNode(QVTREENODE* node);
  void DoLayoutSubItems(QVTREENODE* parent, BOOL visible, const RECT& view, int itemWidth, int itemHeight,
                        int* position);
  // The hit flags and item at a skin point (items after arrows).
  DWORD HitTest(int x, int y, QVTREENODE** node);
  // Where a shown item stands: its place in the shown run and its area (order
  // -1 when it is not shown).
  ui::controls::ItemPlace PlaceOf(QVTREENODE* node);
  LRESULT ButtonDown(BOOL left, int x, int y);
  LRESULT ButtonUp(BOOL left, int x, int y);
  LRESULT ButtonDblClk(BOOL left, int x, int y);
  LRESULT DefaultButton(UINT message, int x, int y);
  // A press on a shown arrow: TRUE when it was one (and was handled).
  BOOL PressArrow(int x, int y, BOOL* partExists);
  // One arrow step forward (the last visible item's end to the view's end) or back.
  void ScrollOneItem(bool forward);
  // Steps from a node in the visible order while the item's span says so; at
  // the end of the order the last node reached, or `fallback` when given.
  QVTREENODE* StepWhile(QVTREENODE* node, bool forward, bool (*go)(int start, int end, int edge), int edge,
                        QVTREENODE* fallback);
  // The span of an item's area along the bar.
  void ItemSpan(QVTREENODE* node, int* start, int* end);
  int ViewStart(const RECT& view) const { return IsVert() ? view.top : view.left; }
  int ViewEnd(const RECT& view) const { return IsVert() ? view.bottom : view.right; }
  void DecideArrows();
  // The arrows a content length needs in a view length at a position; the page left in *page.
  DWORD NeededArrows(int content, int view, int position, int* page) const;
  // Whether the shown arrows differ from those the current position needs.
  BOOL ArrowsNeedChange();

  CQVSItemTree m_tree{QVS_ITEMKIND_TOOLBAR};
  int m_nPendingLayouts = 0;
  int m_nTimerStarts = 0;
  DWORD m_dwRangeFlags = 0;
  int m_nArrowWidth;
  int m_nArrowHeight;
  RECT m_rcFirstArrow{};
  RECT m_rcSecondArrow{};
  RECT m_rcTabArea{};
  int m_bTabAreaRefresh = 1;
  CQVSDrawElementInst* m_pFirstArrowPart = nullptr;
  CQVSDrawElementInst* m_pSecondArrowPart = nullptr;
  QVTREENODE* m_pFirstVisible = nullptr;
  QVTREENODE* m_pLastVisible = nullptr;
  QVTREENODE* m_pSelected = nullptr;
  // A removed selection that a record still reports as the old item: its
  // node (gone, compared only) and the handle it had.
  QVTREENODE* m_pGoneNode = nullptr;
  HTREEITEM m_hGoneHandle = nullptr;
  QVTREENODE* m_pLeftPressed = nullptr;
  QVTREENODE* m_pRightPressed = nullptr;
  // The item the last left press landed on, kept past its release (null once
  // it has gone): a double click counts only on that item, still in place.
  QVTREENODE* m_pLastLeftPress = nullptr;
  ui::controls::ItemPress m_leftPress;
  DWORD m_dwHitFlags = 0;
  DWORD m_dwPressFlags = 0;  // the hit flags of the last button press
  int m_bMouseOver = 0;
  DWORD m_dwMode = 0;
};

// Every source file of the core makes both kinds' members it defines.
#define QVS_TOOLBAR_CORE_INSTANCES              \
  template class CQVSToolbarCore<CQVSCtrlBase>; \
  template class CQVSToolbarCore<CQVSWndless>;
