// Bar codes drawn on a device context, for print templates and bills.
#pragma once

#include "platform/gdi/gdi.h"

class CBarcode {
 public:
  // The code kinds callers pass. Only Code 128 is drawn; other kinds fail.
  enum CODE_TYPE { CODE_128 = 4 };

  // Draws the bar code of `text` (bytes in the ANSI code page) with its
  // top-left corner at (x, y): every module `narrowestBar` pixels wide (the
  // DC's units under MM_TEXT), `height` pixels high, bars in `barColor` on a
  // `spaceColor` ground as wide as the code. No quiet zone and no human-readable
  // line: the caller's cell places the code.
  //
  // Answers the width drawn. 0, drawing nothing, for an empty text, a width or
  // height below 1. -1, drawing nothing, with the last error set, for an
  // unknown kind (ERROR_NOT_SUPPORTED), a text the kind cannot encode
  // (ERROR_INVALID_PARAMETER) or a DC that refuses the drawing.
  static int DrawBarcode(HDC dc, int codeType, const char* text, int x, int y, int height, int narrowestBar,
                         COLORREF barColor, COLORREF spaceColor);
};
