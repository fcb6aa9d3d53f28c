// One line of an edit text buffer: its characters (no line breaks, not
// zero-terminated), their display width once measured, and a capacity that
// doubles when short (16 at least), so that typing a line of n characters
// reallocates about log2(n / 16) times and copies fewer than 2n characters.
#pragma once

#include <cwchar>
#include <memory>

// The display columns after `ch` when it starts at `column`: a tab moves to the
// next multiple of the tab size, a character at or above 256 takes two columns
// (so does one outside the Basic Multilingual Plane, a single wchar_t here),
// every other character one.
inline int QvsEditAdvanceColumn(int column, wchar_t ch, int tabSize) {
  if (ch == L'\t') return tabSize > 0 ? (column / tabSize + 1) * tabSize : column + 1;
  return column + (static_cast<unsigned>(ch) >= 256u ? 2 : 1);
}

struct CQVSEditLine {
  std::unique_ptr<wchar_t[]> chars;
  int length = 0;
  int width = -1;  // display columns; -1 until measured
  int capacity = 0;

  // A made line's capacity: the next step of 16 above `needed`.
  static int CapacityFor(int needed) { return (needed / 16 + 1) * 16; }
  // A new line holding `count` characters.
  static CQVSEditLine Make(const wchar_t* text, int count);

  // Room for `needed` characters in all; grows when short.
  void Reserve(int needed) {
    if (needed > capacity || !chars) Grow(needed);
  }
  // The width is the caller's to keep: these leave it as it was. Inline, as
  // typing inserts every character here.
  void Insert(int at, const wchar_t* text, int count) {
    if (count <= 0) return;
    Reserve(length + count);
    wchar_t* p = chars.get();
    if (at < length) std::wmemmove(p + at + count, p + at, static_cast<size_t>(length - at));
    if (count == 1) {
      p[at] = *text;  // a typed character: no library call
    } else {
      std::wmemcpy(p + at, text, static_cast<size_t>(count));
    }
    length += count;
  }
  void Append(const wchar_t* text, int count) { Insert(length, text, count); }
  void Erase(int from, int to);
  void Truncate(int at) { length = at; }
  // Measures the line when its width is not known.
  int Width(int tabSize);

 private:
  void Grow(int needed);
};
