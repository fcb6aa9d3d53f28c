// The paper a document prints on: its own size, or a standard paper by code.
#pragma once

#include "platform/win/types.h"

struct PrinterPaper {
  BOOL bCustom = FALSE;
  int nPaperCode = 9;  // A4
  int nWidthMM = 210;
  int nHeightMM = 297;
};
