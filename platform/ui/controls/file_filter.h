// File-type filters of the open-file dialog: the double-NUL list of
// description and pattern pairs, and matching names against "*.txt;*.pdf".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace ui {

struct FileFilter {
  std::wstring description;
  std::wstring patterns;  // "*.txt;*.pdf"
};

// Reads "Text\0*.txt\0All\0*.*\0\0". A description without its pattern, or
// an empty description, ends the list. Null gives an empty list.
std::vector<FileFilter> ParseFileFilters(LPCWSTR filters);

// True when name matches one of the ';'-separated patterns, ignoring case
// and the blanks around each pattern. '*' matches any run, '?' one character;
// "*.*" also matches names without a dot. An empty list matches everything.
bool MatchesFileFilter(std::wstring_view name, std::wstring_view patterns);

bool HasWildcards(std::wstring_view text);

}  // namespace ui
