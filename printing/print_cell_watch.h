// A look at how each text cell of a drawing pass fits: the room the cell had
// and the width its text needs on one line, in device pixels. A text wider
// than its room wraps, and a word wider than it is cut. Tests watch it; a
// pass nobody watches measures nothing more.
#pragma once

#include <string>

struct PRINT_CELL_FIT {
  std::wstring text;
  int room = 0;
  int needed = 0;
};

typedef void (*PRINT_CELL_WATCH)(const PRINT_CELL_FIT& fit, void* context);

// Watches the cells laid out on the calling thread from now on; null stops.
void PrintWatchCells(PRINT_CELL_WATCH watch, void* context);
