// CString: the MFC string class over std::basic_string.
//
// CString (CStringW) holds wide text, CStringA 8-bit text in the ANSI code
// page; constructing one from the other converts through that code page.
// Positions and lengths are in characters of the string's own type and follow
// MFC's clamping rules; out-of-range access reads 0 and writes nothing.
//
// Format/AppendFormat follow the Windows printf rules (win/format.h) and take
// CStrings directly: Format(L"%s", str) passes the text, not the object.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/win/format.h"
#include "platform/win/types.h"

template <class T>
class CStringT {
 public:
  typedef T XCHAR;
  typedef T* PXSTR;
  typedef const T* PCXSTR;
  // The other character type, converted through the ANSI code page.
  typedef std::conditional_t<std::is_same_v<T, wchar_t>, char, wchar_t> YCHAR;
  typedef const YCHAR* PCYSTR;

  CStringT() = default;
  CStringT(const CStringT&) = default;
  CStringT(CStringT&&) noexcept = default;
  CStringT(std::nullptr_t) {}
  CStringT(PCXSTR text) {
    if (text != nullptr) m_str = text;
  }
  CStringT(PCXSTR text, int length) {
    if (text != nullptr && length > 0) m_str.assign(text, static_cast<size_t>(length));
  }
  CStringT(PCYSTR text);
  CStringT(PCYSTR text, int length);
  // Explicit: implicit conversions both ways would make mixed comparisons ambiguous.
  explicit CStringT(const CStringT<YCHAR>& other);
  // Explicit so that a stray integer does not silently become a one-character string.
  explicit CStringT(T ch, int repeat = 1) {
    if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
  }
  explicit CStringT(std::basic_string_view<T> text) : m_str(text) {}

  CStringT& operator=(const CStringT&) = default;
  CStringT& operator=(CStringT&&) noexcept = default;
  CStringT& operator=(PCXSTR text) {
    if (text == nullptr) {
      m_str.clear();
    } else {
      m_str = text;  // safe when `text` points into this string
    }
    return *this;
  }
  CStringT& operator=(PCYSTR text);
  CStringT& operator=(const CStringT<YCHAR>& other);
  CStringT& operator=(T ch) {
    m_str.assign(1, ch);
    return *this;
  }

  operator PCXSTR() const { return m_str.c_str(); }
  PCXSTR GetString() const { return m_str.c_str(); }
  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }

  T GetAt(int index) const { return InRange(index) ? m_str[static_cast<size_t>(index)] : T(0); }
  T operator[](int index) const { return GetAt(index); }
  void SetAt(int index, T ch) {
    if (InRange(index)) m_str[static_cast<size_t>(index)] = ch;
  }

  CStringT& operator+=(const CStringT& s) {
    m_str += s.m_str;
    return *this;
  }
  CStringT& operator+=(PCXSTR s) {
    if (s != nullptr) m_str += s;
    return *this;
  }
  CStringT& operator+=(PCYSTR s);
  CStringT& operator+=(T ch) {
    m_str.push_back(ch);
    return *this;
  }
  void Append(PCXSTR s) { *this += s; }
  void Append(PCXSTR s, int length) {
    if (s != nullptr && length > 0) m_str.append(s, static_cast<size_t>(length));
  }
  void Append(const CStringT& s) { m_str += s.m_str; }
  void AppendChar(T ch) { m_str.push_back(ch); }

  // Ordinal comparison, as _tcscmp; CompareNoCase as _tcsicmp.
  int Compare(PCXSTR s) const;
  int CompareNoCase(PCXSTR s) const;
  bool operator==(const CStringT& s) const { return m_str == s.m_str; }
  bool operator==(PCXSTR s) const { return Compare(s) == 0; }
  bool operator<(const CStringT& s) const { return m_str < s.m_str; }
  bool operator<(PCXSTR s) const { return Compare(s) < 0; }
  bool operator>(const CStringT& s) const { return m_str > s.m_str; }
  bool operator>(PCXSTR s) const { return Compare(s) > 0; }
  bool operator<=(const CStringT& s) const { return m_str <= s.m_str; }
  bool operator>=(const CStringT& s) const { return m_str >= s.m_str; }

  template <class... A>
  void Format(PCXSTR fmt, const A&... args) {
    FormatImpl(fmt, win::detail::FormatArg(args)...);
  }
  template <class... A>
  void AppendFormat(PCXSTR fmt, const A&... args) {
    AppendFormatImpl(fmt, win::detail::FormatArg(args)...);
  }
  void FormatV(PCXSTR fmt, va_list args);
  void AppendFormatV(PCXSTR fmt, va_list args);

  CStringT Left(int count) const;
  CStringT Mid(int first) const;
  CStringT Mid(int first, int count) const;
  CStringT Right(int count) const;
  CStringT SpanIncluding(PCXSTR set) const;
  CStringT SpanExcluding(PCXSTR set) const;

  int Find(T ch, int start = 0) const;
  int Find(PCXSTR sub, int start = 0) const;
  int ReverseFind(T ch) const;
  int FindOneOf(PCXSTR set) const;

  int Replace(T oldCh, T newCh);
  int Replace(PCXSTR oldText, PCXSTR newText);
  int Remove(T ch);
  int Insert(int index, T ch);
  int Insert(int index, PCXSTR text);
  int Delete(int index, int count = 1);

  CStringT& Trim();
  CStringT& Trim(T ch);
  CStringT& Trim(PCXSTR set);
  CStringT& TrimLeft();
  CStringT& TrimLeft(T ch);
  CStringT& TrimLeft(PCXSTR set);
  CStringT& TrimRight();
  CStringT& TrimRight(T ch);
  CStringT& TrimRight(PCXSTR set);

  CStringT& MakeUpper();
  CStringT& MakeLower();
  CStringT& MakeReverse();

  // The next token after `start`, skipping leading delimiters; at the end an
  // empty string with `start` set to -1.
  CStringT Tokenize(PCXSTR delims, int& start) const;

  // Direct access to the characters. After writing, ReleaseBuffer sets the
  // length: -1 takes it from the terminator written into the buffer.
  PXSTR GetBuffer();
  PXSTR GetBuffer(int minLength);
  PXSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  void Preallocate(int length) {
    if (length > 0) m_str.reserve(static_cast<size_t>(length));
  }
  void FreeExtra() { m_str.shrink_to_fit(); }
  void SetString(PCXSTR text) { *this = text; }
  void SetString(PCXSTR text, int length) { *this = CStringT(text, length); }

  const std::basic_string<T>& str() const { return m_str; }
  std::basic_string_view<T> view() const { return m_str; }

  friend CStringT operator+(const CStringT& a, const CStringT& b) {
    CStringT r(a);
    r.m_str += b.m_str;
    return r;
  }
  friend CStringT operator+(const CStringT& a, PCXSTR b) {
    CStringT r(a);
    r += b;
    return r;
  }
  friend CStringT operator+(PCXSTR a, const CStringT& b) {
    CStringT r(a);
    r.m_str += b.m_str;
    return r;
  }
  friend CStringT operator+(const CStringT& a, T b) {
    CStringT r(a);
    r.m_str.push_back(b);
    return r;
  }
  friend CStringT operator+(T a, const CStringT& b) {
    CStringT r(a, 1);
    r.m_str += b.m_str;
    return r;
  }
  friend CStringT operator+(CStringT&& a, const CStringT& b) {
    a.m_str += b.m_str;
    return std::move(a);
  }
  friend CStringT operator+(CStringT&& a, PCXSTR b) {
    a += b;
    return std::move(a);
  }
  friend CStringT operator+(CStringT&& a, T b) {
    a.m_str.push_back(b);
    return std::move(a);
  }

 private:
  bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < m_str.size(); }
  void FormatImpl(PCXSTR fmt, ...);
  void AppendFormatImpl(PCXSTR fmt, ...);

  std::basic_string<T> m_str;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringW CString;

template <class T>
struct std::hash<CStringT<T>> {
  size_t operator()(const CStringT<T>& s) const noexcept {
    return std::hash<std::basic_string_view<T>>()(s.view());
  }
};
