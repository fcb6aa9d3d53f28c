// The window data's menu bar: its top-level items switched to owner-drawn
// (measured with the skin's font) and back.
#include <string>

#include "platform/ui/controls/menu.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "skin/window/wnd_data.h"

namespace {

constexpr int kMenuTextMax = 1024;
constexpr int kMeasureWidth = 1000;

}  // namespace

// Switching on packs each text item's measured width into its item data; switching off clears that
// data. Items already in the wanted state are skipped, so a repeated call measures nothing again.
void CQVSWndData::SetMenuOwnerDraw(HMENU menu, BOOL on) {
  const int count = GetMenuItemCount(menu);
  // The count is -1 when the call fails, for instance on a null menu.
  if (count <= 0) return;
  HDC dc = nullptr;
  HGDIOBJ oldFont = nullptr;
  if (on && m_hWnd) {
    dc = GetWindowDC(m_hWnd);
    if (dc) {
      if (HFONT font = GetSkinFont(dc)) oldFont = SelectObject(dc, font);
    }
  }
  std::wstring text(kMenuTextMax, L'\0');
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_DATA;
    item.dwTypeData = text.data();
    // Set anew for each item, because GetMenuItemInfoW overwrites cch with the length of the text
    // it copied.
    item.cch = kMenuTextMax - 1;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item)) continue;
    if (item.fType & MFT_BITMAP) continue;
    MENUITEMINFOW change{};
    change.cbSize = sizeof change;
    change.fMask = MIIM_FTYPE | MIIM_DATA;
    if (on && !(item.fType & MFT_OWNERDRAW)) {
      // DT_CALCRECT replaces the right edge with the text's width; without a DC the full 1000
      // stays.
      RECT measured{0, 0, kMeasureWidth, 0};
      if (dc) DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
      change.fType = item.fType | MFT_OWNERDRAW;
      // The width sits above the low 16 bits, which stay zero: 60 pixels give 0x3C0000.
      change.dwItemData = static_cast<ULONG_PTR>(measured.right - measured.left) << 16;
    } else if (!on && (item.fType & MFT_OWNERDRAW)) {
      change.fType = item.fType & ~static_cast<UINT>(MFT_OWNERDRAW);
      change.dwItemData = 0;
    } else {
      continue;
    }
    SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &change);
  }
  if (dc) {
    // The skin's font must leave the DC before the DC is released.
    if (oldFont) SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
  }
}
