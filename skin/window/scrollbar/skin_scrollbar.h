// Skinned scroll bars of standard windows. A skinned window keeps its
// WS_HSCROLL/WS_VSCROLL bars, but their numbers live here, in one state per
// window that the window data keeps; the process's scroll-bar functions are
// replaced (scrollbar_hooks.h) so the host and the standard controls keep
// calling the ordinary functions. The bars' geometry, hit test and mouse
// tracking are computed here; the look comes from the skin's "hscroll",
// "vscroll", "hscthumb", ... element instances, placed by the window data's
// part rectangles and repainted through the callbacks below. Nothing here
// draws.
#pragma once

#include <memory>

#include "platform/ui/controls/scrollbar.h"

// One bar of a window.
struct tagQVSSBBAR {
  UINT fScrollFlags = 0;        // bit 0 first arrow disabled, bit 1 second (ESB_*), bit 3 shown
  BOOL fScrollVisible = FALSE;  // the bar took room at the last non-client calculation
  SCROLLINFO scrollInfo{};
  int nArrowLength = -1;  // negative: that many times SM_CXHSCROLL (horz) / SM_CYVSCROLL (vert)
  int nBarSize = -1;      // thickness; negative: times SM_CYHSCROLL (horz) / SM_CXVSCROLL (vert)
  UINT nBarType = 0;      // 0 horizontal, 1 vertical
  UINT nMinThumbSize = 6;
  UINT nThumbStale = 1;  // non-zero: thumb size and position are recomputed
  UINT nRectStale = 1;   // non-zero: the bar rectangle is recomputed
  int nThumbSize = 0;
  int nThumbPos = 0;  // absolute, along the bar (screen)
  RECT rcBar{};       // screen
  int nCachedLeft = 0;
  int nCachedTop = 0;
};

// The bar flags.
constexpr UINT QVS_SB_ARROWS_MASK = 0x3;
constexpr UINT QVS_SB_ENABLED = 0x8;

// The skinned bars of one window; made by AttachSkinScrollBars, kept in the
// window data, freed by DetachSkinScrollBars.
struct tagQVSSBSTATE {
  BOOL fStyleStripped = FALSE;  // OnNcCalcSize took WS_HSCROLL/WS_VSCROLL off the real style
  tagQVSSBBAR sbarHorz;
  tagQVSSBBAR sbarVert;
  BOOL fThumbTracking = FALSE;  // a thumb is dragged: no redraws, SetScrollRange changes nothing
  BOOL fLeftScrollbar = FALSE;  // WS_EX_LEFTSCROLLBAR
  // Window rectangle against client rectangle before the bars took their room.
  int cxLeftEdge = 0;
  int cxRightEdge = 0;
  int cyTopEdge = 0;
  int cyBottomEdge = 0;
};

// How the bars reach their window's state and ask for repaints. The window
// manager installs them (skin/window/scrollbar/scrollbar_callbacks.cpp) before the
// function table goes in.
struct QvsScrollBarCallbacks {
  tagQVSSBSTATE* (*getState)(HWND hwnd) = nullptr;  // SBGetState
  // SBSetState: the window keeps the state (null: frees its own); FALSE for an unknown window.
  BOOL (*setState)(HWND hwnd, std::unique_ptr<tagQVSSBSTATE> state) = nullptr;
  void (*redrawFrame)(HWND hwnd, BOOL frameChanged) = nullptr;           // SBRedrawFrame
  void (*drawHorzBar)(HWND hwnd) = nullptr;                              // SBDrawHorzBar
  void (*drawVertBar)(HWND hwnd) = nullptr;                              // SBDrawVertBar
  UINT (*customDraw)(HWND hwnd, HDC dc, int bar, UINT stage) = nullptr;  // SBCustomDraw
  void (*drawPart)(HWND hwnd, HDC dc, UINT barType, const RECT* rect, int part,
                   BOOL pressed) = nullptr;  // SBDrawPart
};
void QvsSetScrollBarCallbacks(const QvsScrollBarCallbacks& callbacks);
const QvsScrollBarCallbacks& QvsGetScrollBarCallbacks();
// The window manager's callbacks: the state in the window data of the
// manager's map, repaints through the window's proxy.
void QvsInstallWndMangScrollBarCallbacks();
// Clears the callbacks (engine clean-up, after the table went out).
void QvsRemoveScrollBarCallbacks();

// The window's state through the callbacks; null without one.
tagQVSSBSTATE* SBGetState(HWND hwnd);

// --- attaching ---
// 1 when attached, 0 when the window already has a state (or none can be stored).
BOOL AttachSkinScrollBars(HWND hwnd);
// E_FAIL without a state; S_OK after the state is removed and freed.
HRESULT DetachSkinScrollBars(HWND hwnd);

// --- the replaced scroll-bar functions (see scrollbar_hooks.h) ---
BOOL SkinEnableScrollBar(HWND hwnd, UINT bar, UINT arrows);
BOOL SkinGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);
int SkinGetScrollPos(HWND hwnd, int bar);
BOOL SkinGetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
int SkinSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw);
int SkinSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
BOOL SkinSetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL SkinShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL SkinGetScrollBarInfo(HWND hwnd, LONG object, PSCROLLBARINFO info);

// --- geometry (scrollbar_geometry.cpp) ---
// Thickness and arrow length, the stored value or its multiple of the system metric.
int SBBarThickness(const tagQVSSBBAR& bar);
int SBArrowLength(const tagQVSSBBAR& bar);
// WM_NCCALCSIZE: the room of the shown bars taken from the client rectangle
// (the frame widths are already in the state); both bars' rectangles stale.
void SBTakeClientRoom(tagQVSSBSTATE* state, RECT* client);
// Both bars' rectangles (and thumbs) stale.
void SBMarkGeometryStale(tagQVSSBSTATE* state);
// The bars' screen rectangles (cached while not stale and the window did
// not move); an empty rectangle for a bar not displayed.
void GetHorzBarRect(HWND hwnd, tagQVSSBSTATE* state, RECT* rect);
void GetVertBarRect(HWND hwnd, tagQVSSBSTATE* state, RECT* rect);
// The first (left/top) and second (right/bottom) arrow of a bar rectangle.
void GetArrowRects(const tagQVSSBBAR& bar, const RECT& barRect, RECT* first, RECT* second);
// Thumb size and absolute position, recomputed when stale.
void CalcThumb(tagQVSSBBAR* bar, const RECT& barRect);
// The thumb's rectangle inside the bar rectangle (after CalcThumb).
RECT SBThumbRect(const tagQVSSBBAR& bar, const RECT& barRect);
// SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK or -1.
int BarHitTest(tagQVSSBBAR* bar, const RECT& barRect, POINT point);
// Not both arrows disabled, a page not above the range, a range to scroll.
BOOL SBIsScrollable(const tagQVSSBBAR& bar);

// --- the mouse (scrollbar_track.cpp); each answers TRUE when it took the message ---
// Hit code 6 (HTHSCROLL) or 7 (HTVSCROLL) for a point on a displayed bar.
BOOL ScrollBarNcHitTest(HWND hwnd, POINT screenPoint, LRESULT* result);
BOOL ScrollBarNcLButtonDown(HWND hwnd, UINT hitCode, POINT screenPoint, LRESULT* result);
// WM_MOUSEMOVE/WM_NCMOUSEMOVE while the window has a state.
BOOL ScrollBarMouseMove(HWND hwnd, LRESULT* result);
// WM_LBUTTONUP/WM_NCLBUTTONUP while a part is tracked.
BOOL ScrollBarEndTracking(HWND hwnd, LRESULT* result);
// WM_TIMER: the auto-repeat timers.
BOOL ScrollBarTimer(HWND hwnd, UINT_PTR timerId, LRESULT* result);
// A press of this window's bars is being tracked.
BOOL ScrollBarIsTracking(HWND hwnd);
// Ends a press of this window's bars as a release would (the window lost the
// capture, or its bars go away); nothing when none is tracked.
void ScrollBarCancelTracking(HWND hwnd);
// Forgets a press of this window's bars without a word to the window, whose
// bars are going away (unskinning, destruction): its repeat timer and the
// capture the press took go with it.
void ScrollBarDropTracking(HWND hwnd);

// Auto-repeat timers: the first after 300 ms, then every 55 ms.
constexpr UINT_PTR QVS_SB_TIMER_FIRST = 0xFFFD;
constexpr UINT_PTR QVS_SB_TIMER_REPEAT = 0xFFFE;
// The stages the custom-draw callback is called with around a dragged thumb.
constexpr UINT QVS_SB_DRAW_PRE = 1;
constexpr UINT QVS_SB_DRAW_POST = 2;
