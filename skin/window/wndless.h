// CQVSWndless: the base of the engine's controls without a window of their
// own (buttons, lists, progress bars, tool bars, tab strips, trees). It lives
// in the panel of a real host window, which paints its image and routes
// messages to it. It keeps its own geometry: the view rectangle (where it
// sits in the host window, window coordinates), a skin canvas (the skin
// size) and the visible rectangle onto that canvas (skin coordinates, its
// corner the scroll origin). It draws and drives two scroll bars from its
// skin parts "hscroll" and "vscroll", holds child windowless controls and
// tells the host through a callback or QVS_MSG_NOTIFY.
#pragma once

#include "skin/instances/element_instance.h"
#include "skin/toolkit/qv_list.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/window/win32_pxy.h"

// State flags of a windowless control.
constexpr DWORD QVS_WLF_ENABLED = 0x001;
constexpr DWORD QVS_WLF_VISIBLE = 0x002;
constexpr DWORD QVS_WLF_FITWIDTH = 0x040;      // the skin width follows the visible width
constexpr DWORD QVS_WLF_FITHEIGHT = 0x080;     // the skin height follows the visible height
constexpr DWORD QVS_WLF_SHRINKWIDTH = 0x100;   // the skin width follows the content width down
constexpr DWORD QVS_WLF_SHRINKHEIGHT = 0x200;  // the same for the height
constexpr DWORD QVS_WLF_COVER = 0x400;  // skin at least the visible size, the visible rectangle kept inside
constexpr DWORD QVS_WLF_INITIAL = 0x7C3;

class CQVSWndless : public CQVSWin32Pxy, public CQVListNode, public CQVSDrawElementInstPositionListener {
 public:
  // set, host window, proxy id, control id, parent windowless control (or null).
  CQVSWndless(CQVSSet* set, HWND host, const wchar_t* pxyId, UINT id, CQVSWndPxy* parent);
  ~CQVSWndless() override;

  // The windowless control of a list node (list nodes of panels and parents are windowless controls).
  static CQVSWndless* FromNode(CQVListNode* node) { return static_cast<CQVSWndless*>(node); }

  // --- operations of the proxy ---
  int CreateDispatchPxy() override;
  int FreeSkinInst() override;
  int ApplySkin(HWND hwnd) override;
  BOOL IsWindowless() override { return TRUE; }
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL SetPxyWindowPos(int x, int y, int cx, int cy, UINT flags) override;
  QVS_DECLARE_PXY_VIEW_OVERRIDES()
  BOOL GetPxyClientRect(RECT* rect) override;
  BOOL GetPxyWindowRect(RECT* rect) override;
  BOOL PxyClientToScreen(POINT* pt) override;
  BOOL ScreenToWindow(POINT* pt) override;
  BOOL WindowToScreen(POINT* pt) override;
  BOOL ClientToWindow(POINT* pt) override;
  BOOL WindowToClient(POINT* pt) override;
  BOOL HasHScroll() override;
  BOOL HasVScroll() override;
  int GetHScrollHeight() override;
  int GetVScrollWidth() override;
  BOOL IsPxyEnabled() override;
  BOOL EnablePxy(BOOL enable) override;
  BOOL IsPxyVisible() override;
  BOOL HasVisibleStyle() override;
  BOOL ShowPxy(int showCommand) override;
  BOOL IsFocusable() override;
  BOOL HasPxyFocus() override;
  int GetPxyTextLength() override;
  // Copies at most size - 1 characters and always ends the text; the copied length.
  int GetPxyText(wchar_t* buffer, int size) override;
  BOOL SetPxyText(const wchar_t* text) override;
  // Known part names answer 0 (nothing written for a bar not shown); others 15.
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  // The host window's region is not the control's to change.
  int UpdateWindowRegion(BOOL /*redraw*/) override { return 1; }
  BOOL InvalidatePxyRect(const RECT* rect, BOOL erase) override;
  // A rectangle in the host's window coordinates, mapped once to its client area.
  int InvalidateWindowRect(const RECT* rect, BOOL erase, int flag) override;
  HWND GetNotifyWnd() override;
  // Notifications carry the host window and the control id.
  LRESULT SendNotify(int code, NMHDR* record) override;
  // Its own tree, then its visible children from the bottom of the z-order.
  int UpdateCmdUI(BOOL disableIfNoHandler) override;
  void OnInitSkin() override;
  int OnPxyDestroy() override;
  void OnPxyDoLayout(int parameter) override;
  void OnPxyContentChanged(DWORD bits) override;
  int RequestRelayout(const tagQVSPXYACTION* record) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyPresent() override;
  void PresentToParent(CQVSWndPxy* parent, const RECT* rect) override;
  int DrawParentBackground() override;
  int OnPxyTimer(UINT offset) override;

  // --- operations the windowless base adds ---
  // Deflates a rectangle by the insets: each side the larger of the
  // non-client and border size, adjusted by AdjustContentMargins.
  virtual void GetContentArea(RECT* rect);
  // The content extent becomes the content instance's size (0 x 0 without one).
  virtual void CalcContentSize();
  // A layout pass; without a content instance also a content pass.
  virtual void RequestLayout();
  // bar: 0 horizontal, 1 vertical, 3 both; 1.
  virtual int ShowScrollBar(int bar, BOOL show);
  virtual void CalcThumbRect(int bar, int position, RECT* thumb);
  virtual void LayoutScrollBars();
  virtual void OffsetScrollBars(int dx, int dy);
  // The bars a content instance scrolled inside the view needs.
  virtual void CalcScrollBarOnContent();
  // Content size = content extent plus the insets and the shown bars.
  virtual void UpdateContentSize();
  // The bars the scrolled view needs; only enabled bars appear.
  virtual void UpdateScrollBars();
  virtual void OnShowChanged(BOOL visible);
  virtual void OnContentSizeChanged() {}
  virtual void DoLayout() {}
  // bar 0 or 1; the scroll codes of QvsCtrlBarNewPos.
  virtual void Scroll(int bar, int code, int value);
  virtual void ScrollContent(int bar, int code, int value);
  virtual void ScrollView(int bar, int code, int value);
  virtual void OnScrollBarsChanged(BOOL /*hadHBar*/, BOOL /*hadVBar*/) {}
  virtual void OnContentPositionChanged(const QVSINSTEVENT& event);
  // x, y in window coordinates; whether the derived control took the message.
  virtual BOOL OnPreMouseMove(int /*x*/, int /*y*/) { return FALSE; }
  virtual BOOL OnPreLButtonDown(int /*x*/, int /*y*/) { return FALSE; }
  virtual BOOL OnPreLButtonUp(int /*x*/, int /*y*/) { return FALSE; }
  // Right and middle buttons, hover and leave at a client point.
  virtual BOOL OnOtherMouseMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The non-client mouse messages: the mouse state applied at the point.
  virtual BOOL OnMouseHoverMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  void OnPositionChanged(const QVSINSTEVENT& event) override { OnContentPositionChanged(event); }

  // --- non-virtual operations ---
  void SetContentSize(int cx, int cy);
  // Keeps the visible rectangle inside the skin canvas (and, unless keepSize,
  // the canvas at least as large as the visible rectangle needs).
  void ClampVisibleRect(BOOL keepSize);
  // A hit code of QvsHitTestCtrlBar on the shown bars (horizontal first), window coordinates.
  BOOL ScrollBarHitTest(int* code, int x, int y);
  // The resulting position.
  int SetScrollInfo(int bar, const SCROLLINFO* info);
  // Moves the dragged thumb to a window point and scrolls to its track position.
  void DragThumb(int x, int y);

  // Children: every one told it is destroyed, emptied, unskinned and deleted.
  void DeleteChildren();
  // The first child with that proxy id (no case); recursive: each child's subtree before the next child.
  CQVSWndless* FindChild(const wchar_t* name, BOOL recursive);
  // The deepest visible descendant whose view rectangle holds the window point; this control when none.
  CQVSWndless* ChildFromPoint(int x, int y);
  // Places a child in the z-order of this control's children and gives it its view rectangle.
  int SetChildPos(CQVSWndless* child, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  // Moves a control within its list: HWND_TOP (null) to the head, HWND_BOTTOM
  // to the tail, a sibling's pointer right after it; QVS_E_NOTSUPPORTED for
  // HWND_TOPMOST and HWND_NOTOPMOST.
  static int MoveInList(CQVList2& list, CQVSWndless* control, HWND insertAfter);
  // Paints its image, then its visible children from the bottom of the z-order;
  // their excluded rectangles join *excluded.
  void PaintWithChildren(HDC dc, int flags, RECT* excluded);
  void RefreshStatesRecursive();

  CQVSWndless* GetParentWndless() const { return m_pParent; }
  CQVOwningList<CQVSWndless>& GetChildren() { return m_children; }
  // The list that holds the control, its parent's children or its panel's
  // (both own their controls); null before a panel took it in.
  CQVOwningList<CQVSWndless>* GetOwningList() const {
    return static_cast<CQVOwningList<CQVSWndless>*>(GetOwner());
  }
  HWND GetHostWnd() const { return m_hWnd; }
  UINT GetCtrlId() const { return m_nCtrlId; }
  DWORD GetStateFlags() const { return m_dwState; }
  void SetStateFlags(DWORD set, DWORD clear) { m_dwState = (m_dwState & ~clear) | set; }
  DWORD GetStyle() const { return m_dwStyle; }
  SIZE GetContentSize() const { return m_szContent; }
  SIZE GetContentExtent() const { return m_szExtent; }
  DWORD GetScrollTracking() const { return m_dwTracking; }
  const QVSCTRLBAR& GetBar(int bar) const { return bar == 0 ? m_hBar : m_vBar; }
  QVSCTRLBAR& Bar(int bar) { return bar == 0 ? m_hBar : m_vBar; }
  CQVSDrawElementInst* GetContentInstance() const { return m_pContentInst; }
  // Derived controls name the instance that carries their content (and listen to its position).
  void SetContentInstance(CQVSDrawElementInst* instance);
  // The skin's "scrollmode" (0 moves the visible rectangle, otherwise the content instance).
  int GetScrollMode();

  // Notifications go to the callback when one is set, else as QVS_MSG_NOTIFY.
  // The callback gets the control's handle (its proxy), the record (its code
  // in the header) and the user value set with it.
  typedef LRESULT(CALLBACK* NotifyCallback)(void* control, NMHDR* record, LONG_PTR data);
  void SetNotifyCallback(NotifyCallback callback, LONG_PTR data) {
    m_pfnNotify = callback;
    m_lNotifyData = data;
  }
  NotifyCallback GetNotifyCallback(LONG_PTR* data) const {
    if (data != nullptr) *data = m_lNotifyData;
    return m_pfnNotify;
  }

 protected:
  // Whether the skin shows the bar (0 horizontal, 1 vertical).
  BOOL IsBarShown(int bar);
  // The needed bars for the content extent; clamped: a position was cut.
  void FitBarsToContent(BOOL onlyEnabled, BOOL* needH, BOOL* needV, BOOL* clamped);
  // Stores a new position (at most the maximum) and recomputes the thumb; false when unchanged.
  bool MoveBarTo(int bar, int code, int value);
  // A client point of a mouse message in window and in skin coordinates.
  void MessagePoints(LPARAM lParam, POINT* window, POINT* skin);
  BOOL OnBarButtonDown(const POINT& window, const POINT& skin);
  void EndBarTracking(const POINT& skin);
  // Ends a bar press without a button-up: the repeat timers stop, a dragged thumb is redrawn.
  void StopBarTracking();

  DWORD m_dwState = QVS_WLF_INITIAL;
  DWORD m_dwStyle = 0;
  UINT m_nCtrlId = 0;
  RECT m_rcView{};
  RECT m_rcVisible{};
  SIZE m_szSkin{};
  SIZE m_szContent{};
  SIZE m_szExtent{};
  POINT m_ptDragStart{};
  POINT m_ptDragLast{};
  RECT m_rcDragThumb{};
  int m_nDragStartPos = 0;
  DWORD m_dwTracking = 0;  // hit code | repeated scroll code << 16
  QVSCTRLBAR m_hBar;
  QVSCTRLBAR m_vBar;
  CQVString m_strText;  // the text while no tree holds it
  NotifyCallback m_pfnNotify = nullptr;
  LONG_PTR m_lNotifyData = 0;
  CQVSWndless* m_pParent = nullptr;
  CQVOwningList<CQVSWndless> m_children;  // head = top-most
  CQVSDrawElementInst* m_pContentInst = nullptr;
};
