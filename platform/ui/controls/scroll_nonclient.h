// Internal: the scroll bars of windows with WS_HSCROLL/WS_VSCROLL, in the
// space the non-client layout leaves for them beside the client area. Their
// numbers live here, by window; DefWindowProcW draws them in WM_NCPAINT and
// tracks presses on HTHSCROLL/HTVSCROLL.
#pragma once

#include "platform/ui/controls/scroll_model.h"

namespace ui::internal {

// The bar's numbers (defaults when none were set); false when the window
// neither has the bar's style nor ever had numbers set.
bool ReadWindowBar(HWND hwnd, int bar, ScrollData* out);
void WriteWindowBar(HWND hwnd, int bar, const ScrollData& d);
// The bar's rectangle in window coordinates; false when the window does not show it.
bool WindowBarRect(HWND hwnd, int bar, RECT* out);
// Paints the bars again through WM_NCPAINT.
void RedrawWindowBars(HWND hwnd);

// DefWindowProcW's parts: drawing on the window DC, and a press on a bar.
void PaintNonClientScrollBars(HWND hwnd, HDC windowDc);
void TrackNonClientScrollBar(HWND hwnd, WPARAM hit, POINT screenPt);

}  // namespace ui::internal
