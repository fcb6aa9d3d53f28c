// The drawing both drawing benchmarks measure: 200 cells of a 1024x768 image,
// each a filled rectangle and an ellipsized line of text, and its raw peer on
// cairo with one reused Pango layout.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

constexpr int kCols = 10, kRows = 20, kCellW = 102, kCellH = 38;

const wchar_t* CellLabel(int i);
// Points fontconfig at the fonts the tests measure with.
void UseBenchFonts();
// The same cells drawn with cairo and Pango directly.
void RawCairoCells(benchmark::State& state);

}  // namespace bench
