/*
 * Builds LIKE patterns one character at a time; null text counts as empty, and "50%" becomes
 * "50!%", or "%50!%%" for contains.
 */
#include "data/like_pattern.h"

std::wstring PelkLikeEscape(LPCTSTR text) {
  std::wstring pattern;
  for (LPCTSTR p = text ? text : L""; *p; ++p) {
    if (*p == L'!' || *p == L'%' || *p == L'_') pattern += L'!';
    pattern += *p;
  }
  return pattern;
}

std::wstring PelkLikeContains(LPCTSTR text) {
  std::wstring pattern(1, L'%');
  pattern += PelkLikeEscape(text);
  pattern += L'%';
  return pattern;
}
