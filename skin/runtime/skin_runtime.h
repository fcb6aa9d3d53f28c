// What the skin model uses of the window skinning runtime: path completion,
// the system cursor table, the screen scale and the default system colours.
#pragma once

#include "platform/ui/input.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"

// The screen scale, LOGPIXELSX / 96 and LOGPIXELSY / 96 of the screen.
float qvsGetSceenScaleX();
float qvsGetSceenScaleY();
// Sets the two scales apart; the window layer has one dpi for both axes, so
// only tests that tell the axes apart use it. InitScreenMetrics resets them.
void qvsSetScreenScale(float scaleX, float scaleY);

class CQVSWndMang {
 public:
  static constexpr int kSysCursorCount = 12;

  // Reads the screen's LOGPIXELSX/Y into the scale and COLOR_WINDOW and
  // COLOR_WINDOWTEXT into the default colours; the engine calls it when it starts.
  static void InitScreenMetrics();
  // A relative skin or script path completed against the module's folder; '\' becomes '/'.
  static void MakeFullPath(const wchar_t* file, CQVString& out);
  // 0 to 11 for "arrow" ... "wait" (any case), else -1.
  static int GetSysCursorIndex(const wchar_t* name);
  // The system cursor of an index, loaded on first use and kept; null outside 0 to 11.
  static HCURSOR GetSysCursor(int index);
  static COLORREF GetDefaultBkColor();
  static COLORREF GetDefaultTextColor();
  // Unskins the window panels of the set and forgets the set (no panels yet).
  static void DeleteSetsAllWndPanels(CQVSSet* set);
  // Shows a skinned popup menu of the set at a screen point for the owner.
  // Skinned menus are not built yet: QVS_E_NOTSUPPORTED.
  static int TrackPopupMenu(CQVSSet* set, const wchar_t* menu, const wchar_t* menuSkin, UINT flags, int x,
                            int y, HWND owner, const RECT* exclude);
};
