// WM_NCPAINT's default: a plain frame in the theme's colours, drawn
// through the GDI (so the draw journal sees the title): border, caption bar
// with the small icon and the title, and the system buttons.
#include <algorithm>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/controls/scroll_nonclient.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"

namespace ui::internal {
namespace {

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int color) {
  FillSysColor(dc, RECT{left, top, right, bottom}, color);
}

// Light goes first for a raised edge. DrawClientEdge passes the shadow colour first to get a
// sunken one.
void Edge(HDC dc, const RECT& r, int light, int dark) { DrawOnePixelEdge(dc, r, light, dark); }

void DrawButton(HDC dc, const RECT& r, UINT glyph, bool enabled, bool pressed) {
  // A part the window lacks is an empty rectangle, so PaintNonClient can pass all three buttons
  // without asking which exist.
  if (IsRectEmpty(&r)) return;
  RECT button = r;
  DrawFrameControl(dc, &button, DFC_CAPTION,
                   glyph | (enabled ? 0 : DFCS_INACTIVE) | (pressed ? DFCS_PUSHED : 0));
}

// What one paint needs, copied under StateLock so that the drawing itself runs without the lock
// and sees one consistent state.
struct FrameLook {
  FrameLayout layout;
  DWORD style = 0;
  DWORD exStyle = 0;
  bool active = false;
  std::wstring title;
  HICON icon = nullptr;
  LONG pressed = HTNOWHERE;
};

// The system button being pressed, by window (StateLock); drawn sunken.
std::pair<HWND, LONG>& Pressed() {
  // One pair serves every window, so at most one button is shown pressed at a time.
  static std::pair<HWND, LONG> pressed{nullptr, HTNOWHERE};
  return pressed;
}

void DrawBorder(HDC dc, const FrameLook& look) {
  const FrameLayout& f = look.layout;
  const RECT all{0, 0, f.size.cx, f.size.cy};
  const int b = f.border;
  if (b <= 0) return;
  // Only a sizing frame shows by its colour whether the window is active; other frames keep the
  // button face.
  const int fill = (look.style & WS_THICKFRAME) != 0
                       ? (look.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                       : COLOR_BTNFACE;
  // A one-pixel border has no room for the two edge rings below, so it takes the single line in
  // every theme.
  if (b == 1 || CurrentTheme().flat) {
    // Flat: the face all round, framed in one line.
    if (b > 1) {
      // Four strips rather than one filled rectangle, so the inside is left alone. With b = 4 in a
      // 200 by 100 window the top is y 0 to 4, the bottom 96 to 100, and the sides run from 4 to
      // 96 without overlapping them.
      Fill(dc, 0, 0, f.size.cx, b, fill);
      Fill(dc, 0, f.size.cy - b, f.size.cx, f.size.cy, fill);
      Fill(dc, 0, b, b, f.size.cy - b, fill);
      Fill(dc, f.size.cx - b, b, f.size.cx, f.size.cy - b, fill);
    }
    // Drawn after the fills because it lies on their outermost pixels; with b == 1 it is the whole
    // border.
    FrameRect(dc, &all, GetSysColorBrush(COLOR_WINDOWFRAME));
    return;
  }
  Fill(dc, 0, 0, f.size.cx, b, fill);
  Fill(dc, 0, f.size.cy - b, f.size.cx, f.size.cy, fill);
  Fill(dc, 0, b, b, f.size.cy - b, fill);
  Fill(dc, f.size.cx - b, b, f.size.cx, f.size.cy - b, fill);
  Edge(dc, all, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  // The second ring lies one pixel further in, so the two together take up the outer two pixels of
  // the border.
  RECT inner = all;
  InflateRect(&inner, -1, -1);
  Edge(dc, inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

// Client edges: sunken, just outside the client area (and its scroll bars).
void DrawClientEdge(HDC dc, const FrameLook& look, const RECT& inside) {
  RECT r = inside;
  if (CurrentTheme().flat && (look.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) != 0) {
    // Flat: a line around the field, the field's own colour inside it.
    InflateRect(&r, 1, 1);
    if ((look.exStyle & WS_EX_CLIENTEDGE) != 0) {
      // One pixel was added above, hence the - 1. With an edge width of 2 and no static edge, r
      // ends 2 pixels out: the grey line goes there and the window colour fills the pixel between
      // it and the field.
      InflateRect(&r, GetSystemMetrics(SM_CXEDGE) - 1, GetSystemMetrics(SM_CYEDGE) - 1);
      if ((look.exStyle & WS_EX_STATICEDGE) != 0) InflateRect(&r, 1, 1);
      RECT field = r;
      InflateRect(&field, -1, -1);
      FrameRect(dc, &field, GetSysColorBrush(COLOR_WINDOW));
    }
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    return;
  }
  if ((look.exStyle & WS_EX_CLIENTEDGE) != 0) {
    InflateRect(&r, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    if ((look.exStyle & WS_EX_STATICEDGE) != 0) InflateRect(&r, 1, 1);
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    InflateRect(&r, -1, -1);
    Edge(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
  } else if ((look.exStyle & WS_EX_STATICEDGE) != 0) {
    // A static edge alone is a single ring, one pixel wide.
    InflateRect(&r, 1, 1);
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
  }
}

}  // namespace

void DrawCaptionBar(HDC dc, const RECT& bar, const RECT& icon, HICON smallIcon, const RECT& titleRect,
                    const std::wstring& title, bool active) {
  FillRect(dc, &bar, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  if (smallIcon != nullptr && !IsRectEmpty(&icon)) {
    DrawIconEx(dc, icon.left, icon.top, smallIcon, icon.right - icon.left, icon.bottom - icon.top, 0, nullptr,
               DI_NORMAL);
  }
  RECT text = titleRect;
  // Leaves before the font is made, so nothing needs undoing. The layout gives an empty title
  // rectangle when the buttons use up the bar.
  if (title.empty() || text.right <= text.left) return;
  // The theme's title font, made smaller where the bar is too low for it.
  const Theme& theme = CurrentTheme();
  LOGFONTW lf{};
  GetObjectW(GetThemeFont(ThemeFont::Title), sizeof lf, &lf);
  // Negative asks for character height rather than cell height. The text leaves 6 pixels of the
  // bar free but is not pushed below 8: with titlePx 13, a bar 24 high keeps 13, one 18 high gets
  // 12, and one 10 high gets 8.
  lf.lfHeight = -std::min<LONG>(theme.titlePx, std::max<LONG>(8, bar.bottom - bar.top - 6));
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // DT_NOPREFIX keeps an & in the title as it is instead of underlining the next letter.
  DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The font has to be out of the dc before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
}

void SetPressedButton(HWND hwnd, LONG hit) {
  Lock lock(StateLock());
  // Only records the state. A null hwnd matches no painted window, which is how TrackSystemButton
  // clears it at the end.
  Pressed() = {hwnd, hit};
}

void PaintNonClient(HWND hwnd) {
  FrameLook look;
  RECT inside;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(hwnd);
    // A minimised window has no frame to paint here.
    if (w == nullptr || (w->style & WS_MINIMIZE) != 0) return;
    look.layout = FrameLayoutLocked(*w);
    look.style = w->style;
    look.exStyle = w->exStyle;
    look.active = w->activeCaption;
    look.title = w->text;
    look.icon = CaptionIconLocked(*w);
    if (Pressed().first == hwnd) look.pressed = Pressed().second;
    // The scroll bar styles are masked out so that the insets cover the frame and edges only: the
    // client edge then runs around the scroll bars as well as the client area.
    const RECT in = NonClientInsets(w->style & ~(WS_VSCROLL | WS_HSCROLL), w->exStyle);
    inside = RECT{in.left, in.top, look.layout.size.cx - in.right, look.layout.size.cy - in.bottom};
    // The menu bar lies outside the client edge, so the edge starts below it; without a menu this
    // adds 0.
    inside.top += look.layout.menuBar.bottom - look.layout.menuBar.top;
  }
  const FrameLayout& f = look.layout;
  const RECT whole{0, 0, f.size.cx, f.size.cy};
  // The client area fills the whole window, so there is no frame to draw and no dc is needed.
  if (EqualRect(&whole, &f.client)) return;
  HDC dc = GetWindowDC(hwnd);
  if (dc == nullptr) return;
  DrawBorder(dc, look);
  DrawClientEdge(dc, look, inside);
  PaintNonClientScrollBars(hwnd, dc);
  // FrameLayoutLocked sets the buttons and the icon only along with a caption, so one test covers
  // them all.
  if (!IsRectEmpty(&f.caption)) {
    DrawCaptionBar(dc, f.caption, f.sysIcon, look.icon, f.title, look.title, look.active);
    DrawButton(dc, f.close, DFCS_CAPTIONCLOSE, f.closeEnabled, look.pressed == HTCLOSE);
    // A maximised window shows the restore glyph, matching the SC_RESTORE that TrackSystemButton
    // sends for it.
    DrawButton(dc, f.maxButton, f.maximized ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, f.maxEnabled,
               look.pressed == HTMAXBUTTON);
    DrawButton(dc, f.minButton, DFCS_CAPTIONMIN, f.minEnabled, look.pressed == HTMINBUTTON);
  }
  if (!IsRectEmpty(&f.menuBar)) PaintMenuBar(hwnd, dc, f.menuBar);
  ReleaseDC(hwnd, dc);
}

}  // namespace ui::internal
