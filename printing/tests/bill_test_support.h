// Drawing a bill or summary for a test: its OnDraw on a 96-dpi image page,
// with the texts it drew.
#pragma once

#include <string>
#include <vector>

#include "printing/print_object.h"
#include "printing/tests/print_test_support.h"

namespace print_test {

// 80 mm at 96 dpi, and 200 mm: the fixture's custom paper.
constexpr int kPaperWidth = 302;
constexpr int kPaperHeight = 756;

struct BillDrawing {
  std::vector<TextRun> runs;
  CSize size{-1, -1};  // what OnDraw reported; (-1, -1) when it left it alone
  // The texts drawn, in order (an empty text draws no run).
  std::vector<std::wstring> Texts() const;
};

// The object's OnDraw into (0, 0, width, height) of a page tall enough for
// `pages` such pages.
BillDrawing DrawBill(CPrintObject& object, int width = kPaperWidth, int height = kPaperHeight, int pages = 3);

// The object written into print-file markup and read back into `into`.
void SaveAndLoad(CPrintObject& from, CPrintObject& into);

}  // namespace print_test
