#include "platform/barcode/barcode.h"

#include <zint.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The modules of a one-row symbol as runs of equal colour, starting with a bar.
// Empty with the last error set when the text cannot be encoded.
std::vector<int> EncodeRuns(int symbology, const char* text) {
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return {};
  }
  symbol->symbology = symbology;
  symbol->input_mode = DATA_MODE;  // bytes as given: the text is already in the ANSI code page
  symbol->show_hrt = 0;
  const int length = static_cast<int>(std::strlen(text));
  if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(text), length) >= ZINT_ERROR ||
      symbol->rows != 1 || symbol->width <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return {};
  }
  // Modules are bit-packed, least significant bit first.
  auto module = [&](int i) { return (symbol->encoded_data[0][i >> 3] >> (i & 7)) & 1; };
  std::vector<int> runs;
  int current = 1;
  int run = 0;
  for (int i = 0; i < symbol->width; ++i) {
    if (module(i) == current) {
      ++run;
      continue;
    }
    runs.push_back(run);
    current = module(i);
    run = 1;
  }
  runs.push_back(run);
  return runs;
}

bool Fill(HDC dc, const RECT& rect, HBRUSH brush) { return FillRect(dc, &rect, brush) != 0; }

}  // namespace

int CBarcode::DrawBarcode(HDC dc, int codeType, const char* text, int x, int y, int height, int narrowestBar,
                          COLORREF barColor, COLORREF spaceColor) {
  if (codeType != CODE_128) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return -1;
  }
  if (text == nullptr || *text == '\0' || height < 1 || narrowestBar < 1) return 0;
  const std::vector<int> runs = EncodeRuns(BARCODE_CODE128, text);
  if (runs.empty()) return -1;
  int modules = 0;
  for (int run : runs) modules += run;
  if (modules > INT32_MAX / narrowestBar) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  const int width = modules * narrowestBar;

  HBRUSH space = CreateSolidBrush(spaceColor);
  HBRUSH bar = CreateSolidBrush(barColor);
  bool ok = space != nullptr && bar != nullptr && Fill(dc, RECT{x, y, x + width, y + height}, space);
  // Runs alternate bar, space, bar...: one rectangle per bar, however many modules wide.
  int left = x;
  for (size_t i = 0; ok && i < runs.size(); ++i) {
    const int right = left + runs[i] * narrowestBar;
    if (i % 2 == 0) ok = Fill(dc, RECT{left, y, right, y + height}, bar);
    left = right;
  }
  if (space) DeleteObject(space);
  if (bar) DeleteObject(bar);
  return ok ? width : -1;
}
