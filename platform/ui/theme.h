// The look of everything the window layer draws itself (message boxes,
// buttons, edits, lists and headers, combo boxes, date-time pickers, spin
// boxes, menus, scroll bars, tool tips, the frame): colours, fonts and
// metrics read from this one place. The default is flat, in the palette of
// the till's skin; GetSysColor answers from it too, so code that asks for a
// system colour gets the same look.
#pragma once

#include <string>

#include "platform/gdi/gdi_types.h"

namespace ui {

struct Theme {
  // Flat: one-pixel frames and plain faces, no 3-D bevels. A theme that is not
  // flat draws the classic raised and sunken edges.
  bool flat = true;

  // Palette.
  COLORREF ink = RGB(33, 37, 41);          // text
  COLORREF inkMuted = RGB(90, 98, 106);    // secondary text, inactive captions
  COLORREF inkOff = RGB(150, 156, 162);    // disabled text
  COLORREF paper = RGB(255, 255, 255);     // fields, lists, menus, message text area
  COLORREF face = RGB(243, 245, 247);      // dialogs, buttons, headers, scroll tracks
  COLORREF line = RGB(206, 212, 218);      // frames, separators, grid lines, thumbs
  COLORREF faceOver = RGB(233, 239, 246);  // a face under the mouse or held down
  COLORREF facePressed = RGB(214, 222, 232);
  COLORREF accent = RGB(0, 98, 184);         // the default button, selection, focus
  COLORREF accentInk = RGB(255, 255, 255);   // text on the accent
  COLORREF accentPale = RGB(222, 236, 250);  // selection without the focus
  COLORREF desktop = RGB(72, 80, 88);        // behind every window of a composed screen

  // Fonts: the face name the layer maps to an installed family, pixel heights.
  std::wstring fontFace = L"微软雅黑";
  int bodyPx = 16;   // message text, menus
  int listPx = 14;   // list rows and headers, grids: the columns the layouts give hold their texts at it
  int smallPx = 14;  // tool tips
  int titlePx = 16;  // caption text (bold)

  // Metrics, in device pixels.
  int rowPadding = 10;  // a list or menu row is the text height plus this
  // A row or cell a finger picks (lists, combo drop-downs, grids, calendar
  // days) is at least this high: the skin's rows. 0: the text decides.
  int rowMinHeight = 44;
  // Scroll bars' thickness and arrows, their least thumb, and the drop and
  // spin buttons of combo boxes and pickers: a fingertip. At 96 dpi, scaled
  // with the screen as every system metric.
  int scrollBarPx = 28;
  // The double-click rectangle (SM_CXDOUBLECLK, SM_CYDOUBLECLK) around a
  // press: a finger's second tap lands a few pixels off its first. Scaled.
  int doubleClickPx = 32;
  int buttonMinWidth = 96;  // message box buttons: a finger's size
  int buttonMinHeight = 40;
  int messageMargin = 20;      // around a message box's text and buttons
  int messageTextWidth = 420;  // where a message box's text wraps (unless the screen is narrower)
};

// The theme in use. It starts as the default, with the body size taken from
// the desktop's GTK font setting where one is set.
const Theme& CurrentTheme();
// Replaces the theme (a program before its first window; tests). Fonts made
// from the old theme are released.
void SetTheme(const Theme& theme);
// The theme of a desktop that set no font: the default above.
Theme DefaultTheme();
// The classic grey 3-D look with the classic system colours.
Theme ClassicTheme();

// GetSysColor's answer for a COLOR_ index in the current theme; 0 for an
// unknown index.
COLORREF ThemeSysColor(int index);

enum class ThemeFont { Body, Bold, Small, Title, List };
// A font of the current theme, made once and kept (never delete it).
HFONT GetThemeFont(ThemeFont which);
// What a list, header or grid draws its rows with: the font given when it is
// at least the theme's list size, else the list font, so a dialog's small
// default font never makes a row hard to read.
HFONT ThemeListFont(HFONT given);

// A list or tree row for the font (ThemeListFont's choice): its text height
// and the theme's row padding, at least the theme's least row.
int ThemeRowHeight(HFONT given);

// The pixel height of a font size written as in a GTK font name ("Sans 11"
// or "Noto Sans CJK SC Bold 10.5": the last word, in points at 96 dpi);
// 0 when the name carries no size.
int GtkFontNamePixels(const std::wstring& fontName);
// The gtk-font-name of the desktop's GTK 3 settings file
// ($XDG_CONFIG_HOME/gtk-3.0/settings.ini, else ~/.config/...); empty when unset.
std::wstring DesktopGtkFontName();

}  // namespace ui
