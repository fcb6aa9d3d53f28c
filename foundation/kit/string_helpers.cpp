/*
 * Implements each text operation once, mostly as a template over the character type, and exposes
 * it through thin wide and 8-bit functions. The trim functions share one loop for each side and
 * differ only in the predicate they pass in. Both search functions run the same Search, with or
 * without neighbour checks. Nothing here allocates memory: results are written to the caller's
 * buffers or point into the caller's text.
 */
#include "foundation/kit/string_helpers.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

template <typename C>
size_t Len(const C* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// A null or empty set contains nothing, so the answer is then false for every character.
template <typename C>
bool InSet(C c, const C* set) {
  if (!set) return false;
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

// Tests just these six characters; other Unicode blanks, such as the no-break space, do not count.
template <typename C>
bool IsSpace(C c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template <typename C>
C* Copy(C* buffer, const C* source, int size) {
  if (!buffer || size <= 0) return buffer;
  int i = 0;
  // A null source gives an empty text. With size 4, "abcdef" is copied as "abc" and the
  // terminator.
  if (source)
    for (; i < size - 1 && source[i]; ++i) buffer[i] = source[i];
  buffer[i] = 0;
  return buffer;
}

// Signs and decimal points fail the test, so "-5" and "1.5" are not numeric.
template <typename C>
bool IsNumeric(const C* text) {
  if (!text) return false;
  for (; *text; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

template <typename C>
int Replace(C* dst, const C* src, const C* pattern, const C* replacement) {
  if (!dst) return 0;
  if (!src) {
    *dst = 0;
    return 0;
  }
  // A null or empty pattern has length 0 and never matches, so the source is copied unchanged. A
  // null replacement deletes the matches.
  size_t plen = pattern ? Len(pattern) : 0;
  size_t rlen = replacement ? Len(replacement) : 0;
  int count = 0;
  while (*src) {
    if (plen && std::char_traits<C>::compare(src, pattern, plen) == 0) {
      for (size_t i = 0; i < rlen; ++i) *dst++ = replacement[i];
      // Moves past the whole match, and the inserted text is not searched again: replacing "aa" by
      // "b" in "aaa" gives "ba" and a count of 1.
      src += plen;
      ++count;
    } else {
      *dst++ = *src++;
    }
  }
  *dst = 0;
  return count;
}

WCHAR Fold(WCHAR c, bool caseSensitive) { return caseSensitive ? c : static_cast<WCHAR>(towupper(c)); }

// Plain left-to-right search that re-tries every start position, so a partial
// match never hides a later full one.
LPCWSTR Search(LPCWSTR text, LPCWSTR pattern, bool caseSensitive, LPCWSTR lead, LPCWSTR trail) {
  if (!text || !pattern || !*pattern) return nullptr;
  for (LPCWSTR start = text; *start; ++start) {
    // Stops at the end of either text, so it does not read beyond the terminator. "aab" in "aaab"
    // fails at start 0 and is found at start 1.
    size_t i = 0;
    while (pattern[i] && start[i] && Fold(start[i], caseSensitive) == Fold(pattern[i], caseSensitive)) ++i;
    if (pattern[i]) continue;
    // The test for the text's start comes before start[-1] is read. With blanks as both sets,
    // "cat" in "concat cat" is rejected at index 3, where "n" precedes it, and found at index 7.
    if (lead && start != text && !InSet(start[-1], lead)) continue;
    // Here start[i] is the character just after the match, or the terminator, which is accepted as
    // a word end.
    if (trail && start[i] && !InSet(start[i], trail)) continue;
    return start;
  }
  return nullptr;
}

template <typename C>
C* TrimLeftIf(C* text, bool (*pred)(C, const void*), const void* arg) {
  if (!text) return text;
  size_t skip = 0;
  while (text[skip] && pred(text[skip], arg)) ++skip;
  // The ranges overlap, so memmove is needed. The extra 1 carries the terminator along: for "
  // ab", skip is 2 and three characters move.
  if (skip) std::memmove(text, text + skip, (Len(text + skip) + 1) * sizeof(C));
  return text;
}

// Cuts by writing a terminator at the first trimmed position: "ab  " becomes "ab" and text + 2 is
// returned. If everything is trimmed, the result equals text, now empty.
template <typename C>
C* TrimRightIf(C* text, bool (*pred)(C, const void*), const void* arg) {
  if (!text || !*text) return nullptr;
  size_t n = Len(text);
  size_t end = n;
  while (end > 0 && pred(text[end - 1], arg)) --end;
  if (end == n) return nullptr;
  text[end] = 0;
  return text + end;
}

// The predicates share one signature so that they fit both trim loops; what they compare with
// arrives through the untyped pointer and must have the same character type as the text.
template <typename C>
bool PredSpace(C c, const void*) {
  return IsSpace(c);
}
template <typename C>
bool PredChar(C c, const void* arg) {
  return c == *static_cast<const C*>(arg);
}
template <typename C>
bool PredSet(C c, const void* arg) {
  return InSet(c, static_cast<const C*>(arg));
}
template <typename C>
bool PredDigit(C c, const void*) {
  return c >= '0' && c <= '9';
}

template <typename C>
C* TrimRightSet(C* text, const C* set) {
  if (!set || !*set) return text;
  return TrimRightIf<C>(text, PredSet<C>, set);
}

// Unlike the other right trims, this returns the text itself whether or not digits were removed:
// "name12" becomes "name".
template <typename C>
C* TrimRightDigit(C* text) {
  TrimRightIf<C>(text, PredDigit<C>, nullptr);
  return text;
}

}  // namespace

LPWSTR QVWcsncpy(LPWSTR buffer, LPCWSTR source, int size) { return Copy(buffer, source, size); }
LPSTR QVStrncpy(LPSTR buffer, LPCSTR source, int size) { return Copy(buffer, source, size); }

BOOL QVIsEmptyString(LPCWSTR text) { return !text || !*text; }
BOOL QVIsEmptyString(LPCSTR text) { return !text || !*text; }

BOOL QVIsNumericW(LPCWSTR text) { return IsNumeric(text); }
BOOL QVIsNumericA(LPCSTR text) { return IsNumeric(text); }

int QVStrReplaceW(LPWSTR d, LPCWSTR s, LPCWSTR p, LPCWSTR r) { return Replace(d, s, p, r); }
int QVStrReplaceA(LPSTR d, LPCSTR s, LPCSTR p, LPCSTR r) { return Replace(d, s, p, r); }

LPCWSTR QVFindSubString(LPCWSTR text, LPCWSTR pattern, BOOL caseSensitive) {
  return Search(text, pattern, caseSensitive, nullptr, nullptr);
}

LPCWSTR QVFindSpecifiedWord(LPCWSTR text, LPCWSTR word, BOOL caseSensitive, LPCWSTR lead, LPCWSTR trail) {
  return Search(text, word, caseSensitive, lead, trail);
}

// Both outputs are cleared first, so they are null whenever 0 is returned. With null separators
// the whole text is one word.
int QVFindNextWord(LPCWSTR text, LPCWSTR* wordStart, LPCWSTR* wordEnd, LPCWSTR separators) {
  if (wordStart) *wordStart = nullptr;
  if (wordEnd) *wordEnd = nullptr;
  if (!text) return 0;
  while (*text && InSet(*text, separators)) ++text;
  if (!*text) return 0;
  LPCWSTR end = text;
  while (end[1] && !InSet(end[1], separators)) ++end;
  if (wordStart) *wordStart = text;
  if (wordEnd) *wordEnd = end;
  return 1;
}

LPWSTR QVTrimLeftW(LPWSTR text) { return TrimLeftIf<WCHAR>(text, PredSpace<WCHAR>, nullptr); }
// The predicate reads ch through its address, which stays valid because the trim finishes before
// this function returns.
LPWSTR QVTrimLeftW(LPWSTR text, WCHAR ch) { return TrimLeftIf<WCHAR>(text, PredChar<WCHAR>, &ch); }
LPWSTR QVTrimLeftW(LPWSTR text, LPCWSTR set) {
  if (!set || !*set) return text;
  return TrimLeftIf<WCHAR>(text, PredSet<WCHAR>, set);
}
LPSTR QVTrimLeftA(LPSTR text) { return TrimLeftIf<CHAR>(text, PredSpace<CHAR>, nullptr); }
LPSTR QVTrimLeftA(LPSTR text, CHAR ch) { return TrimLeftIf<CHAR>(text, PredChar<CHAR>, &ch); }
LPSTR QVTrimLeftA(LPSTR text, LPCSTR set) {
  if (!set || !*set) return text;
  return TrimLeftIf<CHAR>(text, PredSet<CHAR>, set);
}

LPWSTR QVTrimRightW(LPWSTR text) { return TrimRightIf<WCHAR>(text, PredSpace<WCHAR>, nullptr); }
LPWSTR QVTrimRightW(LPWSTR text, WCHAR ch) { return TrimRightIf<WCHAR>(text, PredChar<WCHAR>, &ch); }
LPWSTR QVTrimRightW(LPWSTR text, LPCWSTR set) { return TrimRightSet(text, set); }
LPSTR QVTrimRightA(LPSTR text) { return TrimRightIf<CHAR>(text, PredSpace<CHAR>, nullptr); }
LPSTR QVTrimRightA(LPSTR text, CHAR ch) { return TrimRightIf<CHAR>(text, PredChar<CHAR>, &ch); }
LPSTR QVTrimRightA(LPSTR text, LPCSTR set) { return TrimRightSet(text, set); }

LPWSTR QVTrimRightDigitW(LPWSTR text) { return TrimRightDigit(text); }
LPSTR QVTrimRightDigitA(LPSTR text) { return TrimRightDigit(text); }
