// The engine's process-wide screen values and drawing basics: the screen
// scale, path completion, the system cursor table and the default colours.
#include "skin/toolkit/qv_screen.h"

#include <cwchar>
#include <memory>
#include <string>

#include "platform/gdi/plus/gdiplus.h"
#include "platform/ui/metrics.h"
#include "platform/ui/window.h"
#include "platform/win/module.h"

namespace {

// These hold an unscaled screen with white background and black text until QvsInitScreenMetrics
// runs.
float g_scaleX = 1.0f;
float g_scaleY = 1.0f;
COLORREF g_windowColor = 0xFFFFFF;
COLORREF g_windowTextColor = 0;
// Owned here and handed out by QVSCreateDefaultFont; a caller that deleted it would leave a dead
// handle cached.
HFONT g_defaultFont = nullptr;

struct SysCursor {
  const wchar_t* name;
  LPCWSTR id;
  HCURSOR handle;
};

// An entry's position is its cursor index, so reordering changes what stored indexes mean, and the
// rows must match QVS_SYS_CURSOR_COUNT: a missing row would give the name search a null name.
SysCursor g_sysCursors[QVS_SYS_CURSOR_COUNT] = {
    {L"arrow", IDC_ARROW, nullptr},
    {L"cross", IDC_CROSS, nullptr},
    {L"hand", IDC_HAND, nullptr},
    {L"help", IDC_HELP, nullptr},
    {L"no", IDC_NO, nullptr},
    {L"sizeall", IDC_SIZEALL, nullptr},
    {L"sizenesw", IDC_SIZENESW, nullptr},
    {L"sizens", IDC_SIZENS, nullptr},
    {L"sizenwse", IDC_SIZENWSE, nullptr},
    {L"sizewe", IDC_SIZEWE, nullptr},
    {L"uparrow", IDC_UPARROW, nullptr},
    {L"wait", IDC_WAIT, nullptr},
};

}  // namespace

float qvsGetSceenScaleX() { return g_scaleX; }
float qvsGetSceenScaleY() { return g_scaleY; }

// The exact float comparison holds because 96 / 96 gives exactly 1.0; 144 dpi gives 1.5.
BOOL qvsIsScreenScaled() { return g_scaleX != 1.0f || g_scaleY != 1.0f; }

void qvsSetScreenScale(float scaleX, float scaleY) {
  g_scaleX = scaleX;
  g_scaleY = scaleY;
}

void QvsInitScreenMetrics() {
  // The layer has one logical DPI for both axes.
  const int dpi = ui::GetScreenDpi();
  g_scaleX = static_cast<float>(dpi) / 96.0f;
  g_scaleY = static_cast<float>(dpi) / 96.0f;
  g_windowColor = GetSysColor(COLOR_WINDOW);
  g_windowTextColor = GetSysColor(COLOR_WINDOWTEXT);
}

void QvsMakeFullPath(const wchar_t* file, CQVString& out) {
  // Skins ship beside the engine's library, wherever the host program lives.
  // A file-local object's address lies in this library for sure (a function's
  // may be a stub elsewhere).
  // An absolute path needs no folder, and finding the library's costs a walk
  // of the loaded objects.
  static const char anchor = 0;
  // The backslash counts too, because the overload below turns it into '/' only later.
  const bool absolute = file != nullptr && (file[0] == L'/' || file[0] == L'\\');
  QvsMakeFullPath(file, absolute ? std::wstring() : win::GetModuleFolder(&anchor), out);
}

// Slashes are converted before the absolute test: "skins\a.xml" in "/opt/x" becomes
// "/opt/x/skins/a.xml", while "\a.xml" becomes "/a.xml" and ignores the folder.
void QvsMakeFullPath(const wchar_t* file, const std::wstring& folder, CQVString& out) {
  std::wstring path(file ? file : L"");
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  // An empty or null file stays empty instead of turning into the bare folder.
  if (!path.empty() && path[0] != L'/') {
    std::wstring base = folder;
    // An empty folder gets no slash, which would otherwise make the relative path absolute.
    if (!base.empty() && base.back() != L'/') base += L'/';
    path = base + path;
  }
  out.Assign(path.c_str());
}

int QvsGetSysCursorIndex(const wchar_t* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < QVS_SYS_CURSOR_COUNT; ++i) {
    if (wcscasecmp(name, g_sysCursors[i].name) == 0) return i;
  }
  return -1;
}

HCURSOR QvsGetSysCursor(int index) {
  if (index < 0 || index >= QVS_SYS_CURSOR_COUNT) return nullptr;
  SysCursor& entry = g_sysCursors[index];
  // A failed load leaves the handle null, so the next request tries again.
  if (entry.handle == nullptr) entry.handle = LoadCursorW(nullptr, entry.id);
  return entry.handle;
}

COLORREF QvsGetDefaultBkColor() { return g_windowColor; }
COLORREF QvsGetDefaultTextColor() { return g_windowTextColor; }

void QVSInitScreenScale() { QvsInitScreenMetrics(); }

// Opaque text output with no characters paints just the rectangle in the background colour, so no
// brush has to be made; the DC's previous background colour is put back afterwards.
void QVSFillSolidRect(HDC dc, const RECT* rect, COLORREF color) {
  const COLORREF old = SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

void QVSFillBackgroundRect(HDC dc, int width, int height) {
  const RECT rect{0, 0, width, height};
  QVSFillSolidRect(dc, &rect, 0xFFFFFFFF);
}

// Stretches the source area to width by height and leaves out pixels of the key colour; the
// caller's HBITMAP is only read and stays the caller's.
BOOL QVSDrawTransparentBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int srcWidth,
                              int srcHeight, COLORREF key) {
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr));
  if (image == nullptr) return FALSE;
  // COLORREF keeps red in the low byte; GDI+ colours are ARGB.
  const Gdiplus::Color keyColor(255, GetRValue(key), GetGValue(key), GetBValue(key));
  Gdiplus::ImageAttributes attributes;
  // The same colour as lower and upper bound limits transparency to that exact colour.
  attributes.SetColorKey(keyColor, keyColor);
  Gdiplus::Graphics graphics(dc);
  const Gdiplus::Status status = graphics.DrawImage(image.get(), Gdiplus::Rect(x, y, width, height), 0, 0,
                                                    srcWidth, srcHeight, Gdiplus::UnitPixel, &attributes);
  return status == Gdiplus::Ok;
}

// Works inward from the window's top right corner by the frame size, then adds up button widths
// from the styles. A window without buttons still succeeds, with an empty width.
BOOL QVSGetCaptionButtonsRect(HWND hwnd, RECT* rect) {
  if (rect == nullptr || !GetWindowRect(hwnd, rect)) return FALSE;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  const bool sizing = (style & WS_THICKFRAME) != 0;
  rect->top += GetSystemMetrics(sizing ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
  rect->right -= GetSystemMetrics(sizing ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
  rect->bottom = rect->top + GetSystemMetrics(SM_CYSIZE) + 2;
  const int button = GetSystemMetrics(SM_CXSIZE);
  int width = 0;
  if (exStyle & WS_EX_TOOLWINDOW) {
    width = (style & WS_SYSMENU) ? button : 0;
  } else {
    if (style & WS_SYSMENU) width += button;
    // Either box reserves the room of both. With 18-pixel buttons and a system menu the width is
    // 18 + 2 * 18 - 2 = 52. The help button counts only when neither box is present.
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) {
      width += 2 * button - 2;
    } else if (exStyle & WS_EX_CONTEXTHELP) {
      width += button;
    }
  }
  rect->left = rect->right - width;
  return TRUE;
}

HFONT QVSCreateDefaultFont() {
  if (g_defaultFont == nullptr) {
    NONCLIENTMETRICSW metrics{};
    // The call reads the structure's size from this field, so it must be set first.
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      g_defaultFont = CreateFontIndirectW(&metrics.lfMenuFont);
    }
  }
  return g_defaultFont;
}

// Clearing the handle lets the next QVSCreateDefaultFont make a new font; handles given out
// earlier are invalid from here on.
void QVSDeleteDefaultFont() {
  if (g_defaultFont != nullptr) DeleteObject(g_defaultFont);
  g_defaultFont = nullptr;
}
