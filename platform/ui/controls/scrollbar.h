// Scroll bars: the "ScrollBar" control, the non-client bars of windows with
// WS_HSCROLL/WS_VSCROLL, and the nine scroll-bar functions. The functions call
// through a replaceable table so a skin can take them over and still reach
// the originals.
#pragma once

#include "platform/ui/window.h"

// Bars.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// WM_HSCROLL/WM_VSCROLL codes.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// Control styles.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOXTOPLEFTALIGN 0x0002L
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
#define SBS_SIZEGRIP 0x0010L

// Control messages.
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SBM_GETSCROLLBARINFO 0x00EB

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

// GetScrollBarInfo objects and part states.
#define OBJID_HSCROLL ((LONG)0xFFFFFFFA)
#define OBJID_VSCROLL ((LONG)0xFFFFFFFB)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#define CCHILDREN_SCROLLBAR 5
#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_PRESSED 0x00000008
#define STATE_SYSTEM_INVISIBLE 0x00008000
#define STATE_SYSTEM_OFFSCREEN 0x00010000

#ifndef ERROR_NO_SCROLLBARS
#define ERROR_NO_SCROLLBARS 1447L
#endif
#ifndef ERROR_INVALID_SCROLLBAR_RANGE
#define ERROR_INVALID_SCROLLBAR_RANGE 1448L
#endif

typedef struct tagSCROLLINFO {
  UINT cbSize;  // 28
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

typedef struct tagSCROLLBARINFO {
  DWORD cbSize;
  RECT rcScrollBar;  // screen
  int dxyLineButton;
  int xyThumbTop;  // from the bar's top (left) edge
  int xyThumbBottom;
  int reserved;
  DWORD rgstate[CCHILDREN_SCROLLBAR + 1];  // bar, arrow, page, thumb, page, arrow
} SCROLLBARINFO, *PSCROLLBARINFO, *LPSCROLLBARINFO;

// SB_CTL names hWnd itself as a "ScrollBar" control; SB_HORZ/SB_VERT the
// window's own bars. Set* return the new (SetScrollInfo) or the previous
// (SetScrollPos) position.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
// FALSE when the arrows already were in that state.
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi);

namespace ui {

// The nine functions the calls above go through.
struct ScrollBarFunctions {
  int (*setScrollInfo)(HWND, int, LPCSCROLLINFO, BOOL) = nullptr;
  BOOL (*getScrollInfo)(HWND, int, LPSCROLLINFO) = nullptr;
  int (*setScrollPos)(HWND, int, int, BOOL) = nullptr;
  int (*getScrollPos)(HWND, int) = nullptr;
  BOOL (*setScrollRange)(HWND, int, int, int, BOOL) = nullptr;
  BOOL (*getScrollRange)(HWND, int, LPINT, LPINT) = nullptr;
  BOOL (*showScrollBar)(HWND, int, BOOL) = nullptr;
  BOOL (*enableScrollBar)(HWND, UINT, UINT) = nullptr;
  BOOL (*getScrollBarInfo)(HWND, LONG, PSCROLLBARINFO) = nullptr;
};

// Puts the replacement's non-null entries in the table for the whole
// process; originals (may be null) receives the table as it was before, so
// the replacements can call on, and a later call with it puts it back.
void ReplaceScrollBarFunctions(const ScrollBarFunctions& replacement, ScrollBarFunctions* originals);

}  // namespace ui
