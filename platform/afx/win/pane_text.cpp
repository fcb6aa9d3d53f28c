/*
 * Measures a single line of text without drawing it, on a screen DC that gets its old font back
 * before release.
 */
#include "platform/afx/win/pane_text.h"

#include "platform/afx/win/base_pane.h"

namespace afx {

int PaneTextWidth(const CString& text) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, PaneFont());
  RECT rc{0, 0, 0, 0};
  ::DrawTextW(dc, text, text.GetLength(), &rc, DT_SINGLELINE | DT_CALCRECT);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return rc.right - rc.left;
}

}  // namespace afx
