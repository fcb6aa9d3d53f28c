// System metrics at 96 dpi scaled by the DPI setting, the classic system
// colours and their brushes, and the system parameters the programs read.
#include "platform/ui/metrics.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/gdi/gdi.h"
#include "platform/ui/theme.h"
#include "platform/ui/window_internal.h"

namespace {

// Atomic because threads may read it through Scale while SetScreenDpi changes it; no lock covers
// it.
std::atomic<int> g_dpi{96};

// One row of the table below. Counts, flags and one-pixel borders have scaled false, so they stay
// the same at a higher DPI.
struct Metric {
  int index;
  int value;
  bool scaled;
};

// Classic metrics at 96 dpi; the scroll bars' and the double-click
// rectangle come from the theme.
constexpr Metric kMetrics[] = {
    {SM_CYCAPTION, 19, true},
    {SM_CXBORDER, 1, false},
    {SM_CYBORDER, 1, false},
    {SM_CXDLGFRAME, 3, true},
    {SM_CYDLGFRAME, 3, true},
    {SM_CXICON, 32, true},
    {SM_CYICON, 32, true},
    {SM_CXCURSOR, 32, true},
    {SM_CYCURSOR, 32, true},
    {SM_CYMENU, 19, true},
    {SM_CYKANJIWINDOW, 0, false},
    {SM_MOUSEPRESENT, 1, false},
    {SM_DEBUG, 0, false},
    {SM_SWAPBUTTON, 0, false},
    {SM_CXMIN, 112, true},
    {SM_CYMIN, 27, true},
    {SM_CXSIZE, 18, true},
    {SM_CYSIZE, 18, true},
    {SM_CXFRAME, 4, true},
    {SM_CYFRAME, 4, true},
    {SM_CXMINTRACK, 112, true},
    {SM_CYMINTRACK, 27, true},
    {SM_CXICONSPACING, 75, true},
    {SM_CYICONSPACING, 75, true},
    {SM_MENUDROPALIGNMENT, 0, false},
    {SM_CMOUSEBUTTONS, 3, false},
    {SM_CXEDGE, 2, true},
    {SM_CYEDGE, 2, true},
    {SM_CXMINSPACING, 160, true},
    {SM_CYMINSPACING, 24, true},
    {SM_CXSMICON, 16, true},
    {SM_CYSMICON, 16, true},
    {SM_CYSMCAPTION, 15, true},
    {SM_CXSMSIZE, 15, true},
    {SM_CYSMSIZE, 15, true},
    {SM_CXMENUSIZE, 18, true},
    {SM_CYMENUSIZE, 18, true},
    {SM_ARRANGE, 8, false},
    {SM_CXMINIMIZED, 160, true},
    {SM_CYMINIMIZED, 24, true},
    {SM_NETWORK, 3, false},
    {SM_CLEANBOOT, 0, false},
    {SM_CXDRAG, 4, true},
    {SM_CYDRAG, 4, true},
    {SM_SHOWSOUNDS, 0, false},
    {SM_CXMENUCHECK, 13, true},
    {SM_CYMENUCHECK, 13, true},
    {SM_MOUSEWHEELPRESENT, 1, false},
    {SM_CMONITORS, 1, false},
    {SM_SAMEDISPLAYFORMAT, 1, false},
    {SM_CXFOCUSBORDER, 1, false},
    {SM_CYFOCUSBORDER, 1, false},
    {SM_CXPADDEDBORDER, 0, true},
    {SM_REMOTESESSION, 0, false},
};

// Sizes the brush cache and bounds its index, with COLOR_MENUBAR as the last index accepted.
constexpr int kColorCount = COLOR_MENUBAR + 1;

// Multiplies before dividing to keep the fraction until the end, then rounds toward zero: 19 at
// 120 dpi is 2280 / 96 = 23, and at 144 dpi 28.
int Scale(int v) { return v * g_dpi.load() / 96; }

LOGFONTW UiFont(int points96, LONG weight) {
  LOGFONTW lf{};
  // A negative height asks for the character height rather than the cell height. The argument is
  // in pixels at 96 dpi: 11 gives -11 there and -16 at 144 dpi.
  lf.lfHeight = -Scale(points96);
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Tahoma");
  return lf;
}

}  // namespace

namespace ui {

int GetScreenDpi() { return g_dpi.load(); }
// Zero or a negative value falls back to 96, so metrics cannot turn zero or negative through a bad
// setting.
void SetScreenDpi(int dpi) { g_dpi.store(dpi > 0 ? dpi : 96); }

}  // namespace ui

// The switch answers what depends on the display, the work area or the theme; the rest comes from
// the table. An index found in neither gives 0, which looks the same as a listed metric whose
// value is 0.
int GetSystemMetrics(int nIndex) {
  const SIZE d = ui::internal::DisplaySize();
  const RECT work = ui::internal::WorkArea();
  switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return d.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return d.cy;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXFULLSCREEN: return work.right - work.left;
    // The height left under a caption of 19, the same base value as SM_CYCAPTION in the table;
    // change the two together.
    case SM_CYFULLSCREEN: return work.bottom - work.top - Scale(19);
    // A maximized window's frame hangs over the work area on both sides. The frame is scaled
    // before it is doubled: a 1920 wide area gives 1928 at 96 dpi and 1930 at 120.
    case SM_CXMAXIMIZED: return work.right - work.left + 2 * Scale(4);
    case SM_CYMAXIMIZED: return work.bottom - work.top + 2 * Scale(4);
    case SM_CXMAXTRACK: return d.cx + 2 * Scale(6);
    case SM_CYMAXTRACK: return d.cy + 2 * Scale(6);
    // What is drawn and hit-tested reads these, so they are the theme's.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return Scale(ui::CurrentTheme().scrollBarPx);
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return Scale(ui::CurrentTheme().doubleClickPx);
    default: break;
  }
  for (const Metric& m : kMetrics) {
    if (m.index == nIndex) return m.scaled ? Scale(m.value) : m.value;
  }
  return 0;
}

DWORD GetSysColor(int nIndex) { return ui::ThemeSysColor(nIndex); }

HBRUSH GetSysColorBrush(int nIndex) {
  // The index goes straight into the arrays below, so it is checked before anything else.
  if (nIndex < 0 || nIndex >= kColorCount) return nullptr;
  // One brush per colour index, made again when the theme changes its colour
  // (a brush handed out before stays valid: it may still be selected).
  static std::mutex mutex;
  // Both arrays are shared by all threads under the mutex; colors holds the colour each brush was
  // made with. The same handle goes to every caller until that colour changes, so the brush
  // belongs to this cache and not to the caller.
  static HBRUSH brushes[kColorCount] = {};
  static COLORREF colors[kColorCount] = {};
  const COLORREF color = ui::ThemeSysColor(nIndex);
  std::lock_guard lock(mutex);
  // The null test is needed besides the colour test: colors starts as 0, which is also black, so a
  // black entry would otherwise never get its brush.
  if (brushes[nIndex] == nullptr || colors[nIndex] != color) {
    brushes[nIndex] = CreateSolidBrush(color);
    colors[nIndex] = color;
  }
  return brushes[nIndex];
}

BOOL SystemParametersInfoW(UINT uiAction, UINT, PVOID pvParam, UINT) {
  // Every action handled below writes through pvParam, so one test covers them all.
  if (pvParam == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (uiAction) {
    case SPI_GETWORKAREA: *static_cast<RECT*>(pvParam) = ui::internal::WorkArea(); return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      auto* ncm = static_cast<NONCLIENTMETRICSW*>(pvParam);
      // Two sizes are accepted: the full structure and the older one without its last int, the
      // padded border width.
      if (ncm->cbSize != sizeof(NONCLIENTMETRICSW) &&
          ncm->cbSize != sizeof(NONCLIENTMETRICSW) - sizeof(int)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
      }
      const UINT size = ncm->cbSize;
      // Filled in a local copy first, because the caller's buffer may be shorter than the
      // structure. The padded border width is not set and stays 0.
      NONCLIENTMETRICSW m{};
      m.cbSize = size;
      m.iBorderWidth = 1;
      m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
      m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
      m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
      m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
      m.lfCaptionFont = UiFont(11, FW_BOLD);
      m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
      m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
      m.lfSmCaptionFont = UiFont(11, FW_BOLD);
      m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
      m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
      m.lfMenuFont = UiFont(11, FW_NORMAL);
      m.lfStatusFont = UiFont(11, FW_NORMAL);
      m.lfMessageFont = UiFont(11, FW_NORMAL);
      // Copies just the size the caller declared, so the shorter form is not written past its end.
      memcpy(ncm, &m, size);
      return TRUE;
    }
    case SPI_GETICONTITLELOGFONT: *static_cast<LOGFONTW*>(pvParam) = UiFont(11, FW_NORMAL); return TRUE;
    // From here on each case writes the type its action calls for; a wider one would overrun the
    // caller's variable.
    case SPI_GETKEYBOARDDELAY: *static_cast<int*>(pvParam) = 1; return TRUE;
    case SPI_GETKEYBOARDSPEED: *static_cast<DWORD*>(pvParam) = 31; return TRUE;
    case SPI_GETMOUSEHOVERWIDTH:
    // Fixed at 4 pixels, not scaled by the DPI.
    case SPI_GETMOUSEHOVERHEIGHT: *static_cast<UINT*>(pvParam) = 4; return TRUE;
    case SPI_GETMOUSEHOVERTIME:
    case SPI_GETMENUSHOWDELAY: *static_cast<UINT*>(pvParam) = 400; return TRUE;
    case SPI_GETWHEELSCROLLLINES: *static_cast<UINT*>(pvParam) = 3; return TRUE;
    case SPI_GETCARETWIDTH: *static_cast<DWORD*>(pvParam) = 1; return TRUE;
    case SPI_GETFONTSMOOTHING:
    case SPI_GETKEYBOARDCUES:
    case SPI_GETFLATMENU:
    // The value written says the feature is off, while the TRUE returned says the query itself
    // succeeded.
    case SPI_GETDROPSHADOW: *static_cast<BOOL*>(pvParam) = FALSE; return TRUE;
    // Actions that set a parameter end here too, unless they are listed above.
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}
