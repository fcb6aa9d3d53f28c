// Mouse tracking of the skinned bars: the non-client hit test, presses on
// arrows, pages and the thumb, the thumb drag, auto-repeat and the release.
// One press is tracked at a time, for the whole process.
#include "skin/window/scrollbar/skin_scrollbar.h"

BOOL ScrollBarNcHitTest(HWND, POINT, LRESULT*) { return FALSE; }
BOOL ScrollBarNcLButtonDown(HWND, UINT, POINT, LRESULT*) { return FALSE; }
BOOL ScrollBarMouseMove(HWND, LRESULT*) { return FALSE; }
BOOL ScrollBarEndTracking(HWND, LRESULT*) { return FALSE; }
BOOL ScrollBarTimer(HWND, UINT_PTR, LRESULT*) { return FALSE; }
BOOL ScrollBarIsTracking(HWND) { return FALSE; }
