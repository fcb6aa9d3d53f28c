// The window manager's process-wide values and static services: the screen
// scale, path completion, the system cursor table and the default colours.
#include "skin/window/wnd_mang.h"

#include <cwchar>
#include <string>

#include "platform/ui/metrics.h"
#include "platform/win/module.h"

namespace {

// These four hold their starting values until InitScreenMetrics runs; the scale can also be
// replaced through qvsSetScreenScale.
float g_scaleX = 1.0f;
float g_scaleY = 1.0f;
COLORREF g_windowColor = 0xFFFFFF;
COLORREF g_windowTextColor = 0;

struct SysCursor {
  const wchar_t* name;
  LPCWSTR id;
  HCURSOR handle;
};

// The position in this table is the index that GetSysCursorIndex returns and GetSysCursor takes,
// so the two must keep using the same order.
SysCursor g_sysCursors[CQVSWndMang::kSysCursorCount] = {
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

// The exact comparison works because 96 / 96 gives precisely 1.0f.
BOOL qvsIsScreenScaled() { return g_scaleX != 1.0f || g_scaleY != 1.0f; }

void qvsSetScreenScale(float scaleX, float scaleY) {
  g_scaleX = scaleX;
  g_scaleY = scaleY;
}

// Scale 1 stands for 96 DPI, so 144 DPI gives 1.5 on both axes. The system colours are copied here
// and do not follow a later change until this runs again.
void CQVSWndMang::InitScreenMetrics() {
  // The layer has one logical DPI for both axes.
  const int dpi = ui::GetScreenDpi();
  g_scaleX = static_cast<float>(dpi) / 96.0f;
  g_scaleY = static_cast<float>(dpi) / 96.0f;
  g_windowColor = GetSysColor(COLOR_WINDOW);
  g_windowTextColor = GetSysColor(COLOR_WINDOWTEXT);
}

// Turns backslashes into slashes first, then puts the program folder before a path that does not
// start with a slash. With the folder /opt/app, skin\a.xml becomes /opt/app/skin/a.xml; null and
// empty input give an empty path.
void CQVSWndMang::MakeFullPath(const wchar_t* file, CQVString& out) {
  std::wstring path(file ? file : L"");
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  if (!path.empty() && path[0] != L'/') {
    std::wstring folder = win::GetProgramFolder();
    if (!folder.empty() && folder.back() != L'/') folder += L'/';
    path = folder + path;
  }
  out.Assign(path.c_str());
}

// Ignores case. The -1 for a null or unknown name can go straight to GetSysCursor, which answers
// null for it.
int CQVSWndMang::GetSysCursorIndex(const wchar_t* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < kSysCursorCount; ++i) {
    if (wcscasecmp(name, g_sysCursors[i].name) == 0) return i;
  }
  return -1;
}

HCURSOR CQVSWndMang::GetSysCursor(int index) {
  if (index < 0 || index >= kSysCursorCount) return nullptr;
  SysCursor& entry = g_sysCursors[index];
  // Loaded on first use and kept for later calls; after a failed load the handle stays null and
  // the next call tries again.
  if (entry.handle == nullptr) entry.handle = LoadCursorW(nullptr, entry.id);
  return entry.handle;
}

COLORREF CQVSWndMang::GetDefaultBkColor() { return g_windowColor; }
COLORREF CQVSWndMang::GetDefaultTextColor() { return g_windowTextColor; }
