// Test support: reading PDF output back with poppler's command-line tools.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "testing/run_tool.h"

namespace gdi_test {

using pelk::testing::RunTool;

// One page rendered in grey levels.
struct GrayPage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  int At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Renders `page` (1 up) of a PDF at `dpi` without antialiasing; empty when it fails.
inline GrayPage RenderPage(const std::string& pdf, int page, int dpi) {
  const std::string base = pdf + ".page";
  int status = -1;
  RunTool({"pdftoppm", "-gray", "-aa", "no", "-aaVector", "no", "-r", std::to_string(dpi), "-f",
           std::to_string(page), "-l", std::to_string(page), "-singlefile", pdf, base},
          &status);
  GrayPage result;
  FILE* file = status == 0 ? fopen((base + ".pgm").c_str(), "rb") : nullptr;
  if (file == nullptr) return result;
  int maxValue = 0;
  if (fscanf(file, "P5 %d %d %d", &result.width, &result.height, &maxValue) == 3 && fgetc(file) != EOF &&
      maxValue == 255) {
    result.pixels.resize(size_t(result.width) * size_t(result.height));
    if (fread(result.pixels.data(), 1, result.pixels.size(), file) != result.pixels.size())
      result = GrayPage();
  } else {
    result = GrayPage();
  }
  fclose(file);
  return result;
}

}  // namespace gdi_test
