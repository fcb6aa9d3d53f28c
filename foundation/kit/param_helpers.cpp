/*
 * Picks key/value parameters out of text and splits separated lists. QVGetNextParam walks the
 * pairs one call at a time, its return value being the position for the next call. QVGetParamValue
 * searches for a single key and yields pointers into the caller's text, which the string and
 * integer variants copy or parse. The two array functions cut at one separator character and keep
 * empty fields.
 */
#include "foundation/kit/param_helpers.h"

#include <cwchar>
#include <new>
#include <string>

#include "foundation/kit/string_helpers.h"

namespace {

bool IsBlank(WCHAR c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// wcschr also finds the terminator of the set, so a zero character has to be excluded first.
bool InSet(WCHAR c, LPCWSTR set) { return set && c && std::wcschr(set, c) != nullptr; }

// Characters of the set that end a pair: not white space, not the key/value separator.
bool IsPairSeparator(WCHAR c, LPCWSTR set, WCHAR kv) { return c != kv && !IsBlank(c) && InSet(c, set); }

// Bounds of [begin, end) without leading and trailing white space.
void TrimBlank(LPCWSTR& begin, LPCWSTR& end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
}

// The range is copied so that wcstol stops at its end and cannot run on into the next field. The
// fallback serves an empty range alone; text without digits gives 0.
int ReadInt(LPCWSTR begin, LPCWSTR end, int fallback) {
  std::wstring s(begin, end);
  if (s.empty()) return fallback;
  return static_cast<int>(std::wcstol(s.c_str(), nullptr, 10));
}

}  // namespace

LPCWSTR QVGetNextParam(LPCWSTR position, CString& key, CString& value, LPCWSTR separators,
                       WCHAR keyValueSeparator) {
  if (!position) return nullptr;
  for (;;) {
    while (*position && (IsBlank(*position) || IsPairSeparator(*position, separators, keyValueSeparator)))
      ++position;
    if (!*position) return nullptr;
    // White space does not end a pair, so "a=x y&b=2" gives the value "x y".
    LPCWSTR pairEnd = position;
    while (*pairEnd && !IsPairSeparator(*pairEnd, separators, keyValueSeparator)) ++pairEnd;
    // Splits at the first key/value separator, so "a=b=c" gives key "a" and value "b=c". Without
    // one, split reaches pairEnd and the value is empty.
    LPCWSTR split = position;
    while (split < pairEnd && *split != keyValueSeparator) ++split;
    LPCWSTR keyBegin = position, keyEnd = split;
    TrimBlank(keyBegin, keyEnd);
    LPCWSTR valueBegin = split < pairEnd ? split + 1 : pairEnd, valueEnd = pairEnd;
    TrimBlank(valueBegin, valueEnd);
    if (keyBegin == keyEnd && valueBegin == valueEnd) {
      position = pairEnd;  // a lone "=": nothing to report
      continue;
    }
    key = CString(keyBegin, static_cast<int>(keyEnd - keyBegin));
    value = CString(valueBegin, static_cast<int>(valueEnd - valueBegin));
    // The position returned is on the pair separator or the terminator; the next call skips the
    // former and returns null at the latter.
    return pairEnd;
  }
}

void QVGetParamValue(LPCWSTR text, LPCWSTR key, LPCWSTR* valueStart, LPCWSTR* valueEnd, BOOL caseSensitive,
                     WCHAR separator) {
  LPCWSTR start = nullptr, end = nullptr;
  // The characters that may stand between a key and its value. The separator is a parameter, so
  // the set is built for each call.
  const WCHAR trail[] = {L' ', L'\t', L'\r', L'\n', separator, 0};
  size_t keyLen = key ? std::wcslen(key) : 0;
  LPCWSTR from = text;
  while (from && keyLen) {
    LPCWSTR found = QVFindSpecifiedWord(from, key, caseSensitive, L" \t\r\n;,&", trail);
    if (!found) break;
    LPCWSTR p = found + keyLen;
    while (IsBlank(*p)) ++p;
    if (*p != separator) {
      // The word stands here without a separator after it, so the search goes on one character
      // later. In "name; name=x" the first "name" is passed over this way.
      from = found + 1;
      continue;
    }
    ++p;
    while (IsBlank(*p)) ++p;
    // A quoted value may contain white space. If the closing quote is missing, it runs to the end
    // of the text.
    if (*p == L'"' || *p == L'\'') {
      WCHAR quote = *p++;
      LPCWSTR q = p;
      while (*q && *q != quote) ++q;
      start = p;
      end = q;
    } else {
      LPCWSTR q = p;
      while (*q && !IsBlank(*q) && *q != L'"' && *q != L'\'') ++q;
      start = p;
      end = q;
    }
    break;
  }
  // An empty value, such as one written as "", is reported like a missing key. Otherwise both
  // pointers lead into text and last as long as it does.
  if (start == end) start = end = nullptr;
  if (valueStart) *valueStart = start;
  if (valueEnd) *valueEnd = end;
}

CString QVGetParamValueStr(LPCWSTR text, LPCWSTR key, BOOL caseSensitive, WCHAR separator) {
  LPCWSTR b = nullptr, e = nullptr;
  QVGetParamValue(text, key, &b, &e, caseSensitive, separator);
  if (!b) return CString();
  return CString(b, static_cast<int>(e - b));
}

int QVGetParamValueInt(LPCWSTR text, LPCWSTR key, int defaultValue, BOOL caseSensitive, WCHAR separator) {
  LPCWSTR b = nullptr, e = nullptr;
  QVGetParamValue(text, key, &b, &e, caseSensitive, separator);
  if (!b) return defaultValue;
  // The default covers a missing or empty value; "n=12px" gives 12 and "n=abc" gives 0.
  return ReadInt(b, e, defaultValue);
}

int QVConvertStringToInt32Array(LPCWSTR text, WCHAR separator, int* values, int capacity) {
  if (!text || !values) return 0;
  int count = 0;
  LPCWSTR field = text;
  while (count < capacity) {
    LPCWSTR end = field;
    while (*end && *end != separator) ++end;
    // Empty fields are stored as 0, so positions are kept: "1,,3" becomes 1, 0, 3.
    values[count++] = ReadInt(field, end, 0);
    if (!*end) break;
    field = end + 1;
  }
  return count;
}

int QVConvertStringToStrArray(LPCWSTR text, WCHAR separator, LPWSTR* texts, int capacity, int skip) {
  if (!text || !texts) return 0;
  int count = 0;
  int index = 0;
  LPCWSTR field = text;
  while (count < capacity) {
    LPCWSTR end = field;
    while (*end && *end != separator) ++end;
    // Skipped fields are counted by index but take no capacity: "a,b,c" with skip 1 and capacity 2
    // stores "b" and "c".
    if (index++ >= skip) {
      size_t n = static_cast<size_t>(end - field);
      LPWSTR copy = new (std::nothrow) WCHAR[n + 1];
      // When memory runs out, the texts stored so far are still counted and remain the caller's to
      // release.
      if (!copy) break;
      std::wmemcpy(copy, field, n);
      copy[n] = 0;
      texts[count++] = copy;
    }
    if (!*end) break;
    field = end + 1;
  }
  return count;
}
