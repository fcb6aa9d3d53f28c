// CQVSCtrlBase: the base of the engine's own control windows (list box,
// grid, edit, tree, ...). Such a window is skinned like any subclassed
// window, but its whole client area is drawn from its skin and its content
// scrolls: the base keeps the content size and its minimum, the view
// rectangle (where the control sits in its window) and the visible rectangle
// (the part of the content shown, its corner the scroll origin), and drives
// two scroll bars drawn as the skin parts "hscroll" and "vscroll" in one of
// three scroll modes ("scrollmode" 0 moves the visible rectangle, 1 moves the
// content instance, 2 leaves the items to the control). Derived controls
// answer the content hooks a realtime layout asks, to lay out, draw and
// hit-test their own items.
#pragma once

#include <initializer_list>
#include <memory>

#include "skin/instances/ctrl_content.h"
#include "skin/instances/element_instance.h"
#include "skin/toolkit/qv_list.h"
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/window/wnd_data.h"

class CQVSObject;
class CQVSResCmd;
class CQVString;

// Layout flags of a control window.
constexpr DWORD QVS_CBF_SHOWN = 0x2;        // the view was shown (SetViewRect with SWP_SHOWWINDOW)
constexpr DWORD QVS_CBF_SINGLESEL = 0x10;   // the skin's "singleselection" (one selected item at most)
constexpr DWORD QVS_CBF_FITWIDTH = 0x40;    // the content width follows the visible width
constexpr DWORD QVS_CBF_FITHEIGHT = 0x80;   // the content height follows the visible height
constexpr DWORD QVS_CBF_MINWIDTH = 0x100;   // the content width follows the minimum width down
constexpr DWORD QVS_CBF_MINHEIGHT = 0x200;  // the same for the height
constexpr DWORD QVS_CBF_COVER = 0x400;      // content at least the visible size, the view kept inside
constexpr DWORD QVS_CBF_INITIAL = 0x7C3;

// In a class declaration: the realtime layout's hooks a control answers from its own items.
#define QVS_DECLARE_CONTENT_HOOK_OVERRIDES()                                                            \
  CQVSDrawElementInst* ContentHitTestInstance(int x, int y, int displayMask, int flags) override;       \
  BOOL ContentSetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,          \
                            const RECT* within) override;                                               \
  BOOL ContentHitTest(int x, int y, int* code) override;                                                \
  int ContentRealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content) override; \
  void DrawContentItems(HDC dc) override;

class CQVSCtrlBase : public CQVSWndData, public CQVSDrawElementInstPositionListener, public CQVSCtrlContent {
 public:
  // A control is usually made before its window: Create makes the window and
  // binds it.
  CQVSCtrlBase(CQVSSet* set, HWND hwnd, BOOL skinChildren);
  ~CQVSCtrlBase() override;

  // --- operations the base adds, in this order ---
  virtual const wchar_t* GetWindowClassName() { return nullptr; }
  virtual int GetCtrlType() { return 0; }
  // Makes the window through the window manager and skins it with this
  // control: QVS_OK, QVS_E_WNDNOTFOUND without a skin object, the window
  // manager's code, or QVS_E_CREATEFAILED when another window or control came
  // of it (that window is destroyed).
  virtual int Create(CQVSSet* set, const wchar_t* pxyId, const wchar_t* skinName, const wchar_t* windowName,
                     DWORD style, DWORD exStyle, const RECT* rect, HWND parent, HMENU menuOrId);
  virtual void ContentToClientRect(RECT* rect);
  void ContentToClientPoint(POINT* point) override;
  virtual void ClientToContentRect(RECT* rect);
  void ClientToContentPoint(POINT* point) override;
  virtual BOOL GetContentArea(RECT* rect, BOOL withHBar, BOOL withVBar);
  virtual void CalcContentSize();
  virtual void RelayoutOnContentChanged();
  // bar: 0 horizontal, 1 vertical, 3 both; 1.
  virtual int ShowScrollBar(int bar, BOOL show);
  virtual void GetThumbRect(int bar, int position, RECT* thumb);
  virtual void LayoutScrollBars(int unused);
  virtual void OffsetScrollBars(int dx, int dy);
  virtual void CalcScrollBarOnContent();
  virtual void UpdateMinSizeOnContent();
  virtual void CalcScrollBarOnView();
  virtual void CalcScrollBarRealtime();
  CQVSDrawElementInst* ContentHitTestInstance(int x, int y, int displayMask, int flags) override;
  BOOL ContentSetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                            const RECT* within) override;
  BOOL ContentHitTest(int x, int y, int* code) override;
  int ContentGetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                      CQVSDrawElementInst** instance, BOOL* result) override;
  int ContentGetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance, CQVString* text,
                        BOOL* result) override;
  int ContentGetCursor(int x, int y, HCURSOR* cursor) override;
  int ContentRealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content) override;
  void DrawContentItems(HDC dc) override;
  // A hook no engine operation calls (the tool bar uses it).
  virtual void OnCtrlHook(int /*value*/) {}
  virtual void OnMinSkinSizeChanged() {}
  virtual void DoLayout() {}
  // bar 0 or 1; the codes of QvsCtrlBarNewPos.
  virtual void OnPxyScroll(int bar, int code, int value);
  virtual void ScrollContent(int bar, int code, int position);
  virtual void ScrollView(int bar, int code, int position);
  virtual void ScrollPosition(int bar, int code, int position);
  virtual void OnScrollBarsChanged(BOOL /*hadHBar*/, BOOL /*hadVBar*/) {}
  virtual void OnPxyInstPositionChanged(const QVSINSTEVENT& event);
  // x, y in window coordinates; whether the control took the message.
  virtual BOOL OnPreLButtonDown(int /*x*/, int /*y*/) { return FALSE; }
  virtual BOOL OnPreLButtonUp(int /*x*/, int /*y*/) { return FALSE; }
  virtual BOOL OnPreMouseMove(int /*x*/, int /*y*/) { return FALSE; }

  // --- overrides of the proxy and the window data ---
  BOOL ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  QVS_DECLARE_PXY_VIEW_OVERRIDES()
  BOOL HasBorder() override;
  BOOL HasHScroll() override;
  BOOL HasVScroll() override;
  int GetHScrollHeight() override;
  int GetVScrollWidth() override;
  int GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) override;
  LRESULT SendCommand(UINT id, UINT code) override;
  void OnInitSkin() override;
  // A bar press ends with the skin that drew its bar: its timers stop and the mouse is let go.
  int OnPxyUnskin(BOOL unskinChildren) override;
  void OnPxyDoLayout(int parameter) override;
  void OnPxyContentChanged(DWORD bits) override;
  int RequestRelayout(const tagQVSPXYACTION* record) override;
  void OnPxyViewRectChanged(const tagQVSPXYACTION* record) override;
  void OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) override;
  // OnPxyMouseMove, OnPxyLButtonDown ... OnPxyRButtonDblClk are the proxy's:
  // each hands its message with the skin point to DefaultPxyMouseMsg.
  int OnPxyTimer(UINT offset) override;
  int OnPxyDrawDragImage(HDC /*dc*/, const RECT* /*rect*/) override { return 0; }
  // A bar press whose capture went elsewhere never sees its release: it ends here.
  BOOL OnCaptureChanged(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnEraseBkgnd(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnLButtonDown(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnLButtonUp(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnLButtonDblClk(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnMouseMove(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnMButton(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnMouseWheel(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNcCalcSize(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNcMouseEvent(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnPaint(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnSize(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnSetCursor(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The position listener: the content instance's size changes.
  void OnPositionChanged(const QVSINSTEVENT& event) override { OnPxyInstPositionChanged(event); }

  // --- non-virtual operations ---
  void SetMinSkinSize(int cx, int cy);
  void ClampScrollOrigin(BOOL sizeAdjusted);
  // A hit code of QvsHitTestCtrlBar on the shown bars (horizontal first); 0 off them.
  BOOL HitTestScrollBars(int* code, int x, int y);
  BOOL PtOnScrollBar(int x, int y);
  void DragThumbTo(int x, int y);
  void RedrawScrollBar(int bar);
  LRESULT DefaultPxyKeyMsg(UINT message, WPARAM wParam, LPARAM lParam);

  // --- state ---
  DWORD GetLayoutFlags() const { return m_dwLayoutFlags; }
  void SetLayoutFlags(DWORD set, DWORD clear) { m_dwLayoutFlags = (m_dwLayoutFlags & ~clear) | set; }
  const QVSCTRLBAR& GetBar(int bar) const { return bar == 0 ? m_hBar : m_vBar; }
  QVSCTRLBAR& Bar(int bar) { return bar == 0 ? m_hBar : m_vBar; }
  SIZE GetContentSize() const { return m_szContent; }
  SIZE GetMinContentSize() const { return m_szMinContent; }
  SIZE GetContentInstSize() const { return m_szContentInst; }
  DWORD GetScrollBarPress() const { return m_dwBarPress; }
  CQVList2& GetItems() { return m_items; }
  CQVSDrawElementInst* GetContentInstance() const { return m_pContentInst; }
  // Derived controls name the instance that holds their content (and listen to its position).
  void SetContentInstance(CQVSDrawElementInst* instance);
  // The skin's "scrollmode" (0, 1 or 2).
  int GetScrollMode();
  // One layout property the item container is given.
  struct ContainerProp {
    const wchar_t* name;
    const wchar_t* value;
  };
  // Adds the container of the control's items under its instance: a line
  // layout named "layout" at the content's origin. In scroll mode 2 it is a
  // realtime layout as large as the view, whose items the control places
  // itself; otherwise it is as wide as the view and as tall as its items.
  // `props` go to the layout in every mode, `realtimeProps` in scroll mode 2
  // only. Null without an instance.
  CQVSDrawElementInst* AddItemContainer(std::initializer_list<ContainerProp> props,
                                        std::initializer_list<ContainerProp> realtimeProps);
  // Whether a thumb drag runs on the bar (0 horizontal, 1 vertical).
  BOOL IsDraggingThumb(int bar) const;

 protected:
  // The content instance goes with the tree: it is forgotten first.
  int FreeSkinInst() override;
  // The content margins: left max("ncleft", "borderleft"), top alike, right
  // max("ncright", "borderright" + the vertical bar when asked and shown),
  // bottom alike with the horizontal bar; then AdjustContentMargins.
  QVSMARGINS CtrlMargins(BOOL withHBar, BOOL withVBar);
  // The scroll position of a bar as the content sees it: only in scroll
  // modes 1 and 2 and only for a bar that exists.
  int ContentScrollPos(int bar);
  // The bar decision of both kinds: the bars the content needs, their
  // ranges and positions; what follows a change differs (onView: scroll mode 0).
  void DecideScrollBars(BOOL onView);
  // Scroll mode 1: the content instance's "left" (bar 0) or "top" (bar 1)
  // offset follows the bar's position, and the instance is laid out again.
  void PlaceContent(int bar);
  // Ends a bar press: the repeat timers stop, a thumb drag's bar is redrawn; the press state is 0.
  void EndBarPress();
  // The rectangle a control's items are seen through: the visible rectangle
  // in scroll mode 0, else the content area (in content coordinates in mode 2).
  RECT ItemViewRect();
  // Scrolls the vertical bar so that an item area outside ItemViewRect ends
  // `margin` pixels inside it; nothing for an empty area or one in view.
  void ScrollItemIntoView(const RECT& area, int margin);

  DWORD m_dwLayoutFlags = QVS_CBF_INITIAL;
  RECT m_rcView{};
  RECT m_rcVisible{};
  SIZE m_szContent{};
  SIZE m_szMinContent{};
  SIZE m_szContentInst{};
  POINT m_ptDrag{};
  POINT m_ptDragTarget{};
  RECT m_rcDragThumb{};
  DWORD m_dwBarPress = 0;  // hit code | repeated scroll code << 16
  QVSCTRLBAR m_hBar;
  QVSCTRLBAR m_vBar;
  CQVList2 m_items;  // the control's items; their owner frees them
  CQVSDrawElementInst* m_pContentInst = nullptr;
};

// Frees a control window object its owner lets go: its window (when still
// there) is destroyed first, so the last messages reach a live object.
void QvsDestroyCtrlHwnd(HWND hwnd);
template <class Control>
void QvsFreeCtrlWindow(std::unique_ptr<Control> control) {
  if (control != nullptr) QvsDestroyCtrlHwnd(control->GetHwnd());
}
