// Internal: the plain non-client area DefWindowProcW gives every window:
// the frame's layout (shared by drawing and hit testing), WM_NCPAINT,
// WM_NCHITTEST, the move and size loops, the system buttons, the cursor by
// hit code, and the caption bars of minimised windows on composed screens.
// Skins replace all of it by handling the messages themselves.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/ui/window_internal.h"

namespace ui::internal {

// Window coordinates; an empty rectangle stands for a part the window lacks.
struct FrameLayout {
  SIZE size{0, 0};
  int border = 0;  // the frame's own width, without client edges
  bool sizable = false;
  bool maximized = false;
  RECT caption{};
  RECT sysIcon{};
  RECT title{};
  RECT close{};
  RECT maxButton{};
  RECT minButton{};
  bool closeEnabled = false;
  bool maxEnabled = false;
  bool minEnabled = false;
  RECT menuBar{};  // below the caption, for a top-level window with a menu
  RECT client{};
};

FrameLayout FrameLayoutLocked(const Window& w);
// The small icon the caption shows (window's, else the class's), or null.
HICON CaptionIconLocked(const Window& w);

// DefWindowProcW's parts (nonclient_*.cpp).
LRESULT NonClientHitTest(HWND hwnd, POINT screenPt);
void PaintNonClient(HWND hwnd);
LRESULT NonClientButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam);
LRESULT NonClientDoubleClick(HWND hwnd, WPARAM hit);
LRESULT SystemCommand(HWND hwnd, WPARAM command, LPARAM lParam);
LRESULT SetCursorByHitCode(HWND hwnd, WPARAM cursorWindow, LPARAM lParam);

// Draws a caption bar (fill, small icon, title in the caption font) on dc.
void DrawCaptionBar(HDC dc, const RECT& bar, const RECT& icon, HICON smallIcon, const RECT& titleRect,
                    const std::wstring& title, bool active);
// The system button drawn pressed (HTNOWHERE: none); draw the frame again after.
void SetPressedButton(HWND hwnd, LONG hit);

// Minimised top-level windows on composed screens: caption bars at the bottom
// left of the work area, side by side (screen coordinates).
// Draws the bars within area (null: all) onto the composed image.
void DrawMinimizedBarsLocked(cairo_surface_t* display, const cairo_region_t* area);
// Marks the screen dirty where bars came, went or changed since the last look.
void CheckMinimizedBarsLocked();
// A window was minimised: its bar goes after those already there.
void NoteMinimizedLocked(HWND hwnd);
// The minimised window whose bar is under pt, or null.
HWND MinimizedBarAtLocked(POINT pt);
// Left button presses and releases (onDesktop: no window under pt); a release
// on the bar the press went down on restores its window (SC_RESTORE).
void MinimizedBarMouse(bool down, int button, POINT pt, bool onDesktop);

}  // namespace ui::internal
