/*
 * Makes, enlarges, cuts and measures the lines of a text buffer. The width is a cache that only
 * Make and Width write here, so code that changes characters must set it or reset it to -1 itself.
 */
#include "skin/edit/edit_line.h"

#include <algorithm>
#include <cwchar>
#include <memory>

CQVSEditLine CQVSEditLine::Make(const wchar_t* text, int count) {
  CQVSEditLine line;
  line.capacity = CapacityFor(count);
  line.chars = std::make_unique_for_overwrite<wchar_t[]>(static_cast<size_t>(line.capacity));
  line.Append(text, count);
  if (count == 0) line.width = 0;  // nothing to measure: typing on it keeps the width
  return line;
}

void CQVSEditLine::Grow(int needed) {
  // The larger of two sizes wins: from capacity 16, needing 17 gives max(32, 32) = 32, while
  // needing 100 gives max(112, 32) = 112.
  const int grown = std::max(CapacityFor(needed), 2 * capacity);
  auto moved = std::make_unique_for_overwrite<wchar_t[]>(static_cast<size_t>(grown));
  if (length > 0) std::wmemcpy(moved.get(), chars.get(), static_cast<size_t>(length));
  chars = std::move(moved);
  capacity = grown;
}

void CQVSEditLine::Erase(int from, int to) {
  if (to <= from) return;
  wchar_t* p = chars.get();
  if (to < length) std::wmemmove(p + from, p + to, static_cast<size_t>(length - to));
  length -= to - from;
}

int CQVSEditLine::Width(int tabSize) {
  if (width < 0) {
    int column = 0;
    for (int i = 0; i < length; ++i) column = QvsEditAdvanceColumn(column, chars[i], tabSize);
    width = column;
  }
  return width;
}
