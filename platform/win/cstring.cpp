// CString operations with MFC's semantics.
#include "platform/win/cstring.h"

#include <algorithm>
#include <cstdarg>
#include <cwctype>

#include "platform/win/codepage.h"
#include "platform/win/tchar.h"

namespace {

// The unnamed third argument is never read. Callers pass static_cast<T*>(nullptr) so that the
// overload chosen is the one returning the string's own type; length counts source characters and
// need not equal the length of the result.
std::wstring Convert(const char* text, size_t length, wchar_t*) {
  return win::FromAnsi(std::string_view(text, length));
}
std::string Convert(const wchar_t* text, size_t length, char*) {
  return win::ToAnsi(std::wstring_view(text, length));
}

bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }
// Only these six ASCII characters count as space in narrow text, whatever the locale, so a byte of
// a double-byte character is not trimmed as a space. The wide overload asks iswspace instead.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

wchar_t ToUpper(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }
wchar_t ToLower(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }
// Maps ASCII letters only, by the fixed distance of 32: 'q' (113) becomes 'Q' (81). Other bytes
// come back unchanged.
char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

int CompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int CompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }

// Applies `fn` to every single-byte character of ANSI text, leaving the
// trail bytes of double-byte characters alone (GBK trail bytes include
// ASCII letters, which case mapping must not touch).
template <class Fn>
void ForEachChar(std::string& s, Fn fn) {
  for (size_t i = 0; i < s.size(); ++i) {
    // A lead byte at the very end has no trail byte to skip, so it goes to fn like a single-byte
    // character.
    if (win::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    s[i] = fn(s[i]);
  }
}
template <class Fn>
void ForEachChar(std::wstring& s, Fn fn) {
  for (auto& c : s) c = fn(c);
}

void Reverse(std::wstring& s) { std::reverse(s.begin(), s.end()); }
// Keeps double-byte characters whole: swap their two bytes first so the
// full reversal puts them back in order.
void Reverse(std::string& s) {
  // With L and T as lead and trail byte, A L T B becomes A T L B here and B L T A after the full
  // reversal. The i + 1 bound leaves a lone lead byte at the end where it is.
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (win::IsLeadByte(static_cast<unsigned char>(s[i]))) {
      std::swap(s[i], s[i + 1]);
      ++i;
    }
  }
  std::reverse(s.begin(), s.end());
}

// The set ends at its zero terminator, so a zero character is never found in it.
template <class T>
bool InSet(T c, const T* set) {
  for (; *set != T(0); ++set) {
    if (*set == c) return true;
  }
  return false;
}

template <class T>
size_t SpanIn(const T* s, const T* set) {
  size_t n = 0;
  while (s[n] != T(0) && InSet(s[n], set)) ++n;
  return n;
}

// Counterpart of SpanIn: counts the characters before the first one in set. Both stop at the first
// zero in s, so text behind an embedded zero is not scanned.
template <class T>
size_t SpanOut(const T* s, const T* set) {
  size_t n = 0;
  while (s[n] != T(0) && !InSet(s[n], set)) ++n;
  return n;
}

// Finds the whole run before erasing, so the remaining text is moved once. It goes by size(), not
// by a terminator, so pred also sees embedded zeros.
template <class T, class Pred>
void EraseLeading(std::basic_string<T>& s, Pred pred) {
  size_t n = 0;
  while (n < s.size() && pred(s[n])) ++n;
  s.erase(0, n);
}

template <class T, class Pred>
void EraseTrailing(std::basic_string<T>& s, Pred pred) {
  size_t n = s.size();
  while (n > 0 && pred(s[n - 1])) --n;
  s.resize(n);
}

}  // namespace

template <class T>
CStringT<T>::CStringT(PCYSTR text) {
  if (text != nullptr) m_str = Convert(text, std::char_traits<YCHAR>::length(text), static_cast<T*>(nullptr));
}

template <class T>
CStringT<T>::CStringT(PCYSTR text, int length) {
  if (text != nullptr && length > 0)
    m_str = Convert(text, static_cast<size_t>(length), static_cast<T*>(nullptr));
}

template <class T>
CStringT<T>::CStringT(const CStringT<YCHAR>& other)
    : m_str(Convert(other.GetString(), static_cast<size_t>(other.GetLength()), static_cast<T*>(nullptr))) {}

// The converted temporary is complete before this string is replaced. Null text makes the string
// empty, because the constructor turns null into an empty string.
template <class T>
CStringT<T>& CStringT<T>::operator=(PCYSTR text) {
  *this = CStringT(text);
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::operator=(const CStringT<YCHAR>& other) {
  *this = CStringT(other);
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::operator+=(PCYSTR s) {
  // Null appends nothing, whereas assigning null empties the string.
  if (s != nullptr) m_str += Convert(s, std::char_traits<YCHAR>::length(s), static_cast<T*>(nullptr));
  return *this;
}

template <class T>
int CStringT<T>::Compare(PCXSTR s) const {
  // Going through c_str() ends the comparison at the first zero, as _tcscmp does. A string holding
  // 'a', 0, 'b' therefore compares equal to "a" here, while operator== on two CStringT objects
  // compares their full lengths.
  const std::basic_string_view<T> mine(m_str.c_str());
  const int r = mine.compare(s != nullptr ? std::basic_string_view<T>(s) : std::basic_string_view<T>());
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

template <class T>
int CStringT<T>::CompareNoCase(PCXSTR s) const {
  static const T kEmpty[1] = {T(0)};
  // The leading :: reaches the overloads at the top; without it the name would find this member
  // function. Null compares as the empty string, as in Compare.
  return ::CompareNoCase(m_str.c_str(), s != nullptr ? s : kEmpty);
}

template <class T>
void CStringT<T>::FormatV(PCXSTR fmt, va_list args) {
  // Format into a fresh string: an argument may point into this one.
  std::basic_string<T> text;
  win::vformat(text, fmt, args);
  m_str.swap(text);
}

template <class T>
void CStringT<T>::AppendFormatV(PCXSTR fmt, va_list args) {
  // Arguments may point into m_str, which appending can reallocate, so the text is formatted
  // completely before m_str is touched.
  std::basic_string<T> text;
  win::vformat(text, fmt, args);
  m_str += text;
}

// Receives what Format has already passed through FormatArg, so a CString arrives here as
// something a C variadic call can carry.
template <class T>
void CStringT<T>::FormatImpl(PCXSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}

template <class T>
void CStringT<T>::AppendFormatImpl(PCXSTR fmt, ...) {
  va_list args;
  va_start(args, fmt);
  AppendFormatV(fmt, args);
  va_end(args);
}

template <class T>
CStringT<T> CStringT<T>::Left(int count) const {
  // The sign has to be tested first: cast to size_t, a negative count would look huge and return
  // the whole string.
  if (count <= 0) return CStringT();
  if (static_cast<size_t>(count) >= m_str.size()) return *this;
  return CStringT(m_str.data(), count);
}

template <class T>
CStringT<T> CStringT<T>::Mid(int first) const {
  // Clamping first keeps the subtraction from overflowing for a very negative value. A first
  // beyond the end yields a negative count, which the other overload turns into an empty result.
  return Mid(first, GetLength() - std::max(first, 0));
}

template <class T>
CStringT<T> CStringT<T>::Mid(int first, int count) const {
  // The sums are done in long long because from + n can exceed int. Mid(2, INT_MAX) on "hello"
  // gives n = 5 - 2 = 3 and returns "llo".
  const long long length = GetLength();
  long long from = std::max(first, 0);
  long long n = std::max(count, 0);
  if (from > length) return CStringT();
  if (from + n > length) n = length - from;
  if (from == 0 && n == length) return *this;
  return CStringT(m_str.data() + from, static_cast<int>(n));
}

template <class T>
CStringT<T> CStringT<T>::Right(int count) const {
  if (count <= 0) return CStringT();
  if (static_cast<size_t>(count) >= m_str.size()) return *this;
  return CStringT(m_str.data() + m_str.size() - static_cast<size_t>(count), count);
}

template <class T>
CStringT<T> CStringT<T>::SpanIncluding(PCXSTR set) const {
  if (set == nullptr) return CStringT();
  return Left(static_cast<int>(SpanIn(m_str.c_str(), set)));
}

template <class T>
CStringT<T> CStringT<T>::SpanExcluding(PCXSTR set) const {
  // A null set excludes nothing, so the whole string qualifies; in SpanIncluding a null set
  // includes nothing and the result is empty.
  if (set == nullptr) return *this;
  return Left(static_cast<int>(SpanOut(m_str.c_str(), set)));
}

template <class T>
int CStringT<T>::Find(T ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  const size_t pos = m_str.find(ch, static_cast<size_t>(start));
  return pos == std::basic_string<T>::npos ? -1 : static_cast<int>(pos);
}

template <class T>
int CStringT<T>::Find(PCXSTR sub, int start) const {
  // Unlike the single-character overload, start may equal the length: an empty sub is found there,
  // so searching "abc" for "" from 3 returns 3.
  if (sub == nullptr || start < 0 || start > GetLength()) return -1;
  const size_t pos = m_str.find(sub, static_cast<size_t>(start));
  return pos == std::basic_string<T>::npos ? -1 : static_cast<int>(pos);
}

template <class T>
int CStringT<T>::ReverseFind(T ch) const {
  const size_t pos = m_str.rfind(ch);
  return pos == std::basic_string<T>::npos ? -1 : static_cast<int>(pos);
}

template <class T>
int CStringT<T>::FindOneOf(PCXSTR set) const {
  if (set == nullptr) return -1;
  const size_t pos = m_str.find_first_of(set);
  return pos == std::basic_string<T>::npos ? -1 : static_cast<int>(pos);
}

template <class T>
int CStringT<T>::Replace(T oldCh, T newCh) {
  // Equal characters report 0 replacements even when the character occurs.
  if (oldCh == newCh) return 0;
  int count = 0;
  for (auto& c : m_str) {
    if (c == oldCh) {
      c = newCh;
      ++count;
    }
  }
  return count;
}

template <class T>
int CStringT<T>::Replace(PCXSTR oldText, PCXSTR newText) {
  // An empty oldText would match at every position without moving done forward, and the loop below
  // would never end.
  if (oldText == nullptr || *oldText == T(0)) return 0;
  const std::basic_string_view<T> from(oldText);
  const std::basic_string_view<T> to =
      newText != nullptr ? std::basic_string_view<T>(newText) : std::basic_string_view<T>();
  size_t pos = m_str.find(from);
  if (pos == std::basic_string<T>::npos) return 0;
  // Build anew: `newText` may point into this string.
  std::basic_string<T> result;
  result.reserve(m_str.size());
  size_t done = 0;
  int count = 0;
  // The search resumes behind each match in the old text, so inserted text is never searched
  // again. Replacing "aa" by "b" in "aaa" matches at 0, sets done to 2, finds no more and copies
  // the last "a": "ba", count 1.
  for (; pos != std::basic_string<T>::npos; pos = m_str.find(from, done)) {
    result.append(m_str, done, pos - done);
    result.append(to);
    done = pos + from.size();
    ++count;
  }
  result.append(m_str, done, std::basic_string<T>::npos);
  m_str.swap(result);
  return count;
}

template <class T>
int CStringT<T>::Remove(T ch) {
  const size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

template <class T>
int CStringT<T>::Insert(int index, T ch) {
  // A negative index inserts at the front and one past the end appends.
  index = std::clamp(index, 0, GetLength());
  m_str.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

template <class T>
int CStringT<T>::Insert(int index, PCXSTR text) {
  if (text == nullptr) return GetLength();
  index = std::clamp(index, 0, GetLength());
  const std::basic_string<T> copy(text);  // `text` may point into this string
  m_str.insert(static_cast<size_t>(index), copy);
  return GetLength();
}

template <class T>
int CStringT<T>::Delete(int index, int count) {
  const long long length = GetLength();
  // Delete(4, 3) on "hello" cuts n to 1 and leaves "hell". With index 9, n becomes 5 - 9 = -4 and
  // nothing is erased. The return value is the new length.
  const long long from = std::max(index, 0);
  long long n = std::max(count, 0);
  if (from + n > length) n = length - from;
  if (n > 0) m_str.erase(static_cast<size_t>(from), static_cast<size_t>(n));
  return GetLength();
}

template <class T>
CStringT<T>& CStringT<T>::TrimLeft() {
  EraseLeading(m_str, [](T c) { return IsSpace(c); });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::TrimLeft(T ch) {
  EraseLeading(m_str, [ch](T c) { return c == ch; });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::TrimLeft(PCXSTR set) {
  // A null or empty set trims nothing; it does not fall back to trimming spaces.
  if (set != nullptr && *set != T(0)) EraseLeading(m_str, [set](T c) { return InSet(c, set); });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::TrimRight() {
  EraseTrailing(m_str, [](T c) { return IsSpace(c); });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::TrimRight(T ch) {
  EraseTrailing(m_str, [ch](T c) { return c == ch; });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::TrimRight(PCXSTR set) {
  if (set != nullptr && *set != T(0)) EraseTrailing(m_str, [set](T c) { return InSet(c, set); });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::Trim() {
  // The tail goes first, so the erase at the front has fewer characters to move.
  return TrimRight().TrimLeft();
}
template <class T>
CStringT<T>& CStringT<T>::Trim(T ch) {
  return TrimRight(ch).TrimLeft(ch);
}
template <class T>
CStringT<T>& CStringT<T>::Trim(PCXSTR set) {
  return TrimRight(set).TrimLeft(set);
}

template <class T>
CStringT<T>& CStringT<T>::MakeUpper() {
  ForEachChar(m_str, [](T c) { return ToUpper(c); });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::MakeLower() {
  ForEachChar(m_str, [](T c) { return ToLower(c); });
  return *this;
}

template <class T>
CStringT<T>& CStringT<T>::MakeReverse() {
  Reverse(m_str);
  return *this;
}

template <class T>
CStringT<T> CStringT<T>::Tokenize(PCXSTR delims, int& start) const {
  const int length = GetLength();
  // A start of -1 from an earlier call ends up here again, so calling on after the end keeps
  // giving an empty string and -1.
  if (start < 0 || start >= length) {
    start = -1;
    return CStringT();
  }
  if (delims == nullptr || *delims == T(0)) {
    // No delimiters: the rest is the last token. Move past it so a loop
    // waiting for -1 ends.
    CStringT rest = Mid(start);
    start = length;
    return rest;
  }
  // For "a,,b" with "," the first call returns "a" and sets start to 2. The second skips one
  // comma, returns "b" and sets start to 3 + 1 + 1 = 5. The third finds 5 >= 4 and sets -1.
  const T* place = m_str.c_str() + start;
  const int skip = static_cast<int>(SpanIn(place, delims));
  // Only delimiters were left, so there is no further token, not an empty one.
  if (start + skip >= length) {
    start = -1;
    return CStringT();
  }
  const int from = start + skip;
  const int n = static_cast<int>(SpanOut(m_str.c_str() + from, delims));
  start = from + n + 1;
  return Mid(from, n);
}

template <class T>
typename CStringT<T>::PXSTR CStringT<T>::GetBuffer() {
  return m_str.data();
}

template <class T>
typename CStringT<T>::PXSTR CStringT<T>::GetBuffer(int minLength) {
  // Grows only, never shortens. The added characters are zeros and count in GetLength until
  // ReleaseBuffer cuts them off again.
  if (minLength > GetLength()) m_str.resize(static_cast<size_t>(minLength));
  return m_str.data();
}

template <class T>
typename CStringT<T>::PXSTR CStringT<T>::GetBufferSetLength(int length) {
  m_str.resize(static_cast<size_t>(std::max(length, 0)));
  return m_str.data();
}

template <class T>
void CStringT<T>::ReleaseBuffer(int newLength) {
  // Can only shorten: a newLength beyond the current size keeps the size. With -1, "abc" written
  // with its terminator into a buffer of 10 gives length 3; if no zero is found, the full size
  // stays.
  size_t n = m_str.size();
  if (newLength < 0) {
    const size_t nul = m_str.find(T(0));
    if (nul != std::basic_string<T>::npos) n = nul;
  } else if (static_cast<size_t>(newLength) < n) {
    n = static_cast<size_t>(newLength);
  }
  m_str.resize(n);
}

// The member templates are defined in this .cpp, so both character types named by the header's
// extern template lines must be instantiated here, or users fail to link.
template class CStringT<wchar_t>;
template class CStringT<char>;
