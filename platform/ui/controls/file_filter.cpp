/*
 * Splits a double-NUL filter list into description and pattern pairs, and tests file names against
 * a ';'-separated pattern list. MatchesFileFilter cuts the list at each ';', trims the piece and
 * hands it to MatchOne, which tries the wildcard matcher and, for a name without a dot, tries
 * again without a trailing ".*". No state is kept between calls, and the views passed along point
 * into the caller's strings.
 */
#include "platform/ui/controls/file_filter.h"

#include <cwctype>

namespace ui {
namespace {

wchar_t Fold(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }

// Iterative match with one back-track point for the last '*' seen, so long
// names against many stars stay linear-ish instead of exponential.
bool MatchWildcard(std::wstring_view name, std::wstring_view pattern) {
  size_t n = 0, p = 0;
  size_t starP = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == L'?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::wstring_view::npos) {
      // On a mismatch the last '*' takes one more character and matching restarts just after it.
      // For "aab" against "*ab" the star first takes nothing, the second 'a' fails against 'b',
      // then the star takes "a" and "ab" matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.remove_suffix(1);
  return s;
}

bool MatchOne(std::wstring_view name, std::wstring_view pattern) {
  if (MatchWildcard(name, pattern)) return true;
  // A pattern ending in ".*" also takes the name without any extension.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == L".*" &&
      name.find(L'.') == std::wstring_view::npos) {
    return MatchWildcard(name, pattern.substr(0, pattern.size() - 2));
  }
  return false;
}

}  // namespace

std::vector<FileFilter> ParseFileFilters(LPCWSTR filters) {
  std::vector<FileFilter> out;
  if (filters == nullptr) return out;
  const wchar_t* at = filters;
  while (*at != L'\0') {
    FileFilter filter;
    filter.description = at;
    // The + 1 steps over the NUL, so at lands on the pattern or on the list's closing NUL.
    at += filter.description.size() + 1;
    if (*at == L'\0') break;
    filter.patterns = at;
    at += filter.patterns.size() + 1;
    out.push_back(std::move(filter));
  }
  return out;
}

bool MatchesFileFilter(std::wstring_view name, std::wstring_view patterns) {
  if (Trim(patterns).empty()) return true;
  while (true) {
    const size_t semi = patterns.find(L';');
    // Without a further ';' semi is npos and substr takes the whole rest.
    const std::wstring_view one = Trim(patterns.substr(0, semi));
    if (!one.empty() && MatchOne(name, one)) return true;
    if (semi == std::wstring_view::npos) return false;
    patterns.remove_prefix(semi + 1);
  }
}

bool HasWildcards(std::wstring_view text) { return text.find_first_of(L"*?") != std::wstring_view::npos; }

}  // namespace ui
