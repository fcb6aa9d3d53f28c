/*
 * Holds the one theme that drawing code reads, and answers system colours, fonts and row heights
 * from it. The theme is built on first use from the defaults, with text sizes adjusted to the
 * desktop's GTK font setting, unless SetTheme has installed one before. Fonts are created on first
 * request and cached until the theme is replaced. One mutex guards the theme pointer and the font
 * cache, and it is not recursive, so the public functions must not call each other while holding
 * it.
 */
#include "platform/ui/theme.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/ui/metrics.h"
#include "platform/win/codepage.h"

namespace ui {
namespace {

std::mutex g_mutex;
Theme* g_theme = nullptr;  // made on first use, never freed (read by every paint)
// Indexed by the ThemeFont value, so a new enumerator needs another slot here. Null means not made
// yet for the current theme.
HFONT g_fonts[5] = {};

// The classic colours, by COLOR_ index.
constexpr COLORREF kClassic[] = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
    RGB(212, 208, 200),
};
constexpr int kColorCount = static_cast<int>(sizeof kClassic / sizeof kClassic[0]);

// Several indices share one palette entry, so changing a theme field recolours every index grouped
// under it.
COLORREF FlatColor(const Theme& t, int index) {
  switch (index) {
    case COLOR_BACKGROUND: return t.desktop;
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION:
    case COLOR_MENU:
    case COLOR_MENUBAR:
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_INFOBK: return t.paper;
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION:
    case COLOR_SCROLLBAR:
    case COLOR_APPWORKSPACE:
    case COLOR_BTNFACE:
    case COLOR_3DLIGHT: return t.face;
    case COLOR_WINDOWFRAME:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER:
    case COLOR_BTNSHADOW:
    case 25: return t.line;
    case COLOR_3DDKSHADOW:
    case COLOR_INACTIVECAPTIONTEXT: return t.inkMuted;
    case COLOR_GRAYTEXT: return t.inkOff;
    case COLOR_HIGHLIGHT:
    case COLOR_HOTLIGHT:
    case COLOR_MENUHILIGHT: return t.accent;
    case COLOR_HIGHLIGHTTEXT: return t.accentInk;
    default: return t.ink;  // window, menu, caption, button and info text
  }
}

// The caller must hold g_mutex. The settings file is read only when this builds the theme, so
// later edits to it have no effect on a running program.
Theme& Current() {
  if (g_theme == nullptr) {
    auto* theme = new Theme(DefaultTheme());
    // With "Sans 11" px is 15, so the default body of 16 becomes 15 and the list size goes from 14
    // to 13. The list size is worked out first because it needs the old body size.
    if (const int px = GtkFontNamePixels(DesktopGtkFontName()); px > 0) {
      // The desktop's size for the body; lists keep their distance below it.
      theme->listPx = std::max(8, theme->listPx + px - theme->bodyPx);
      theme->bodyPx = px;
    }
    g_theme = theme;
  }
  return *g_theme;
}

}  // namespace

Theme DefaultTheme() { return Theme{}; }

// Fields not assigned here, such as accentInk and messageTextWidth, keep their defaults.
// ThemeSysColor reads kClassic for this theme, so a colour changed here may need changing there
// too.
Theme ClassicTheme() {
  Theme t;
  t.flat = false;
  t.ink = RGB(0, 0, 0);
  t.inkMuted = RGB(128, 128, 128);
  t.inkOff = RGB(128, 128, 128);
  t.paper = RGB(255, 255, 255);
  t.face = RGB(212, 208, 200);
  t.line = RGB(128, 128, 128);
  t.faceOver = RGB(212, 208, 200);
  t.facePressed = RGB(212, 208, 200);
  t.accent = RGB(10, 36, 106);
  t.accentPale = RGB(212, 208, 200);
  t.desktop = RGB(58, 110, 165);
  t.fontFace = L"Tahoma";
  t.bodyPx = 11;
  t.listPx = 11;
  t.smallPx = 11;
  t.titlePx = 11;
  t.rowPadding = 3;
  t.rowMinHeight = 0;
  t.scrollBarPx = 17;
  t.doubleClickPx = 4;
  t.buttonMinWidth = 75;
  t.buttonMinHeight = 23;
  t.messageMargin = 12;
  return t;
}

// The reference stays valid after SetTheme, which assigns into the same object, but the values
// seen through it change.
const Theme& CurrentTheme() {
  std::lock_guard lock(g_mutex);
  return Current();
}

void SetTheme(const Theme& theme) {
  std::lock_guard lock(g_mutex);
  // A font of the old theme may still be selected into a DC: it is left to
  // live, only no longer handed out.
  for (HFONT& font : g_fonts) font = nullptr;
  if (g_theme == nullptr)
    g_theme = new Theme(theme);
  else
    *g_theme = theme;
}

// The table's bounds apply to flat themes as well, so FlatColor's default is reached only by
// indices from 0 to 30.
COLORREF ThemeSysColor(int index) {
  if (index < 0 || index >= kColorCount) return 0;
  std::lock_guard lock(g_mutex);
  const Theme& t = Current();
  return t.flat ? FlatColor(t, index) : kClassic[index];
}

HFONT GetThemeFont(ThemeFont which) {
  std::lock_guard lock(g_mutex);
  HFONT& font = g_fonts[static_cast<int>(which)];
  if (font != nullptr) return font;
  const Theme& t = Current();
  LOGFONTW lf{};
  // A negative height asks GDI for the character height, not the cell height with its internal
  // leading.
  switch (which) {
    case ThemeFont::Small: lf.lfHeight = -t.smallPx; break;
    case ThemeFont::Title: lf.lfHeight = -t.titlePx; break;
    case ThemeFont::List: lf.lfHeight = -t.listPx; break;
    default: lf.lfHeight = -t.bodyPx; break;
  }
  lf.lfWeight = which == ThemeFont::Bold || which == ThemeFont::Title ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copies at most 31 characters; the zeroed structure supplies the terminator for a longer name.
  wcsncpy(lf.lfFaceName, t.fontFace.c_str(), LF_FACESIZE - 1);
  // A failed creation leaves the slot null, so the next call tries again.
  font = ::CreateFontIndirectW(&lf);
  return font;
}

HFONT ThemeListFont(HFONT given) {
  if (given != nullptr) {
    LOGFONTW lf{};
    // The sign is dropped because a height may be given either way: at a list size of 14, -11 is
    // replaced and -16 is kept.
    if (::GetObjectW(given, sizeof lf, &lf) == sizeof lf && std::abs(lf.lfHeight) >= CurrentTheme().listPx)
      return given;
  }
  return GetThemeFont(ThemeFont::List);
}

int ThemeRowHeight(HFONT given) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, ThemeListFont(given));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  const Theme& t = CurrentTheme();
  // With the default theme a 19-pixel text gives 29, raised to 44; the classic theme has no
  // minimum, so 14 gives 17.
  return std::max(static_cast<int>(tm.tmHeight) + t.rowPadding, t.rowMinHeight);
}

int GtkFontNamePixels(const std::wstring& fontName) {
  const size_t end = fontName.find_last_not_of(L" \t");
  if (end == std::wstring::npos) return 0;
  const size_t start = fontName.find_last_of(L" \t", end);
  if (start == std::wstring::npos) return 0;  // a family alone
  const std::wstring last = fontName.substr(start + 1, end - start);
  wchar_t* stop = nullptr;
  const double points = std::wcstod(last.c_str(), &stop);
  // The whole last word must be a number from above 0 up to 72, so "Bold" or "11px" yields 0.
  // "10.5" gives 14 pixels.
  if (stop == last.c_str() || *stop != L'\0' || !(points > 0) || points > 72) return 0;
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

std::wstring DesktopGtkFontName() {
  std::string folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    folder = std::string(home) + "/.config";
  } else {
    return std::wstring();
  }
  std::ifstream in(folder + "/gtk-3.0/settings.ini");
  std::string line;
  std::string value;
  // Section headings are ignored, and the last matching key wins. A file that cannot be opened
  // leaves the value empty.
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    // For a blank key the search returns npos, which plus one wraps to 0 and clears the string.
    key.erase(key.find_last_not_of(" \t") + 1);
    key.erase(0, key.find_first_not_of(" \t"));
    if (key != "gtk-font-name") continue;
    value = line.substr(eq + 1);
    value.erase(0, value.find_first_not_of(" \t\""));
    value.erase(value.find_last_not_of(" \t\r\"") + 1);
  }
  return win::FromUtf8(value);
}

}  // namespace ui
